// The definition file the server compiles against: KORV2D.BEF, named by the
// client or found where dravomac finds it, loaded once. When there is none,
// the compiler's fatal line tells why, the user is told where it was looked
// for, and compilations that only feed the editor's index run against empty
// tables.
#pragma once

#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/definition_file.h"
#include "base/definition_lookup.h"
#include "base/diagnostics.h"

namespace korvlsp {

// What the places depend on: the server program's folder and the
// environment, given apart from the process so that tests can point them
// elsewhere.
struct DefinitionSearch {
  std::string program_directory;  // ends with its separator
  dravo::LookupEnvironment environment;

  static DefinitionSearch of_process();
};

// Where to look for KORV2D.BEF: the file the client names alone (when it is
// missing, that is what the user is told, not that another one was taken),
// else the places dravomac looks at, in its order.
std::vector<std::string> definition_places(const std::string& client_choice,
                                           const DefinitionSearch& search);

class Definitions {
 public:
  // Loads the first place where a file stands; with none, or when it
  // cannot be read, failure() holds the compiler's fatal line.
  // searched: the environment the places come from, when they are
  // dravomac's (the message then names $KORV2D_BEF as dravomac does).
  explicit Definitions(const std::vector<std::string>& places,
                       const dravo::LookupEnvironment* searched = nullptr);
  Definitions(const Definitions&) = delete;
  Definitions& operator=(const Definitions&) = delete;

  bool loaded() const { return loaded_; }
  const std::string& path() const { return path_; }
  // The line dravomac prints when it cannot use the file, without line end.
  const std::string& failure() const { return failure_; }
  // What the user is told when no file could be used (empty when one was):
  // in German, the places looked at as dravomac lists them, or the file
  // that could not be read and why.
  const std::string& user_message() const { return user_message_; }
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
  std::string user_message_;
};

}  // namespace korvlsp
