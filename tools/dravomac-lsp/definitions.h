// The definition file the server compiles against: KORV2D.BEF, found the
// way dravomac finds it or named by the client, loaded once. When there is
// none, the compiler's fatal line tells why, and compilations that only
// feed the editor's index run against empty tables.
#pragma once

#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/definition_file.h"
#include "base/diagnostics.h"

namespace korvlsp {

// Where to look for KORV2D.BEF, in this order: the client's choice, the
// KORV2D_BEF environment variable, beside the server program.
std::vector<std::string> definition_candidates(const std::string& client_choice);

class Definitions {
 public:
  // Loads the first existing candidate; with none, or when it cannot be
  // read, failure() holds the compiler's fatal line.
  explicit Definitions(const std::vector<std::string>& candidates);
  Definitions(const Definitions&) = delete;
  Definitions& operator=(const Definitions&) = delete;

  bool loaded() const { return loaded_; }
  const std::string& path() const { return path_; }
  // The line dravomac prints when it cannot use the file, without line end.
  const std::string& failure() const { return failure_; }
  // The loaded tables, or empty ones.
  const dravo::DefinitionFile& file() const { return *file_; }
  // The same tables for the lookups of single names, which keep a mark of
  // their own that no compilation reads (each copies the tables).
  dravo::DefinitionFile& lookup_tables() const { return *file_; }

 private:
  // The loader reports into memory; the stream stays open as long as the
  // tables, which keep the reporter.
  struct Report {
    Report();
    ~Report();
    std::string text();
    char* data = nullptr;
    std::size_t size = 0;
    std::FILE* stream = nullptr;
  };
  Report report_;
  dravo::Diagnostics diag_;
  std::unique_ptr<dravo::DefinitionFile> file_;
  bool loaded_ = false;
  std::string path_;
  std::string failure_;
};

}  // namespace korvlsp
