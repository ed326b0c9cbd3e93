// Workspace symbols: the macro names and labels of every ".M2S" in the
// workspace folders, read from the files themselves, also those the editor
// has not opened. The search is bounded: regular files only (no links
// followed), each of a limited size, a limited number of sources and of
// directory entries looked at; a file is read again only when its size or
// time changed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "definitions.h"

namespace korvlsp {

class Workspace {
 public:
  struct Limits {
    std::size_t files = 2000;      // sources read
    std::size_t entries = 50000;   // directory entries looked at
    std::uintmax_t file_bytes = 4 * 1024 * 1024;
  };
  Workspace();
  explicit Workspace(Limits limits) : limits_(limits) {}

  // The folders of the initialize request: its workspaceFolders, else its
  // rootUri; only "file:" URIs count.
  void take_folders(const nlohmann::json& initialize_params);

  // The symbols whose names contain the query (any case), as
  // SymbolInformation.
  nlohmann::json symbols(const std::string& query, const Definitions& definitions);

 private:
  struct Symbol {
    std::string name;  // UTF-8
    int kind;
    nlohmann::json range;
  };
  struct Source {
    std::uintmax_t size = 0;
    std::filesystem::file_time_type time;
    std::vector<Symbol> symbols;
  };
  std::vector<Symbol> symbols_of(const std::string& path, const Definitions& definitions) const;

  Limits limits_;
  std::vector<std::filesystem::path> folders_;
  std::map<std::string, Source> sources_;  // by path
};

// The path a "file:" URI names (percent-escapes decoded); empty for any
// other URI.
std::string path_of_uri(const std::string& uri);
// The "file:" URI of an absolute path.
std::string uri_of_path(const std::string& path);

}  // namespace korvlsp
