#include "definitions.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "base/run_end.h"

namespace korvlsp {

namespace {

constexpr const char* definition_name = "KORV2D.BEF";

std::string program_directory() {
  std::error_code ec;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) return {};
  return self.parent_path().string() + "/";
}

}  // namespace

std::vector<std::string> definition_candidates(const std::string& client_choice) {
  std::vector<std::string> candidates;
  // The file the editor names is the one meant: when it is missing, that is
  // what the user is told, not that another one was taken.
  if (!client_choice.empty()) return {client_choice};
  if (const char* env = std::getenv("KORV2D_BEF"); env != nullptr && *env != '\0')
    candidates.emplace_back(env);
  candidates.push_back(program_directory() + definition_name);
  return candidates;
}

Definitions::Report::Report() { stream = open_memstream(&data, &size); }

Definitions::Report::~Report() {
  if (stream != nullptr) std::fclose(stream);
  std::free(data);
}

// What the loader printed, without its line ends.
std::string Definitions::Report::text() {
  if (stream == nullptr) return {};
  std::fflush(stream);
  std::string line(data, size);
  while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
  while (!line.empty() && line.front() == '\n') line.erase(0, 1);
  return line;
}

Definitions::Definitions(const std::vector<std::string>& candidates)
    : diag_(report_.stream != nullptr ? report_.stream : stderr),
      file_(std::make_unique<dravo::DefinitionFile>(diag_)) {
  // The first candidate that exists is used; a file that exists but cannot
  // be used is reported, not passed over for the next one.
  std::string chosen = candidates.empty() ? definition_name : candidates.back();
  for (const std::string& candidate : candidates) {
    if (::access(candidate.c_str(), F_OK) == 0) {
      chosen = candidate;
      break;
    }
  }
  try {
    file_->load(chosen);
    loaded_ = true;
    path_ = chosen;
  } catch (const dravo::RunEnd&) {
    failure_ = report_.text();
    if (failure_.empty()) failure_ = "ERROR: " + chosen;
    file_ = std::make_unique<dravo::DefinitionFile>(diag_);
  }
}

}  // namespace korvlsp
