#include "definitions.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "base/run_end.h"

namespace korvlsp {

namespace {

constexpr const char* definition_name = "KORV2D.BEF";

std::string server_directory() {
  std::error_code ec;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) return {};
  return self.parent_path().string() + "/";
}

// The places as dravomac lists them, and what the server does without.
std::string not_found_message(const std::vector<std::string>& places,
                              const dravo::LookupEnvironment* searched) {
  return "Keine Definitionsdatei KORV2D.BEF gefunden.\n" + dravo::searched_places_text(places, searched) +
         " Ohne sie werden die Makros nicht übersetzt; Navigation, Hervorhebung und Formatierung "
         "arbeiten weiter.";
}

}  // namespace

DefinitionSearch DefinitionSearch::of_process() {
  return {server_directory(), dravo::LookupEnvironment::of_process()};
}

std::vector<std::string> definition_places(const std::string& client_choice,
                                           const DefinitionSearch& search) {
  if (!client_choice.empty()) return {client_choice};
  return dravo::definition_file_places(search.program_directory, search.environment);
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

Definitions::Definitions(const std::vector<std::string>& places, const dravo::LookupEnvironment* searched)
    : diag_(report_.stream != nullptr ? report_.stream : stderr),
      file_(std::make_unique<dravo::DefinitionFile>(diag_)) {
  // The first place where something stands is used: a file there that
  // cannot be used is reported, not passed over for the next one.
  const std::optional<std::string> found = dravo::first_existing_place(places);
  const std::string chosen = found ? *found : places.empty() ? definition_name : places.back();
  try {
    file_->load(chosen);
    loaded_ = true;
    path_ = chosen;
  } catch (const dravo::RunEnd&) {
    failure_ = report_.text();
    if (failure_.empty()) failure_ = "ERROR: " + chosen;
    user_message_ = found ? "Die Definitionsdatei " + chosen + " ist nicht brauchbar:\n" + failure_
                          : not_found_message(places, searched);
    file_ = std::make_unique<dravo::DefinitionFile>(diag_);
  }
}

}  // namespace korvlsp
