// The file names of one run, derived from the command line before anything is
// opened.
#pragma once

#include <optional>
#include <string>

namespace dravo {

struct RunNames {
  std::string program_directory;  // up to and including the last separator
  std::string source_base;        // argument 1 without its extension
  std::string output_base;        // argument 2 (or 1) without its extension
  std::string dialog_file;        // source base + ".DLL"
};

// A base name may hold at most this many characters: ".M2S" and ".DLL" must
// still fit the 260-character names of the compiled macro's world.
constexpr std::size_t max_base_length = 255;

// The directory part of argument 0: up to and including its last '/' or '\'.
std::string program_directory_of(const std::string& argument0);

// Drops whatever follows the first "." of the last path component, so a
// "." in a directory name never cuts the path.
std::string base_name_of(const std::string& argument);

// Derives every name; nullopt with the offending argument in too_long when a
// base name exceeds max_base_length.
std::optional<RunNames> derive_run_names(const std::string& argument0, const std::string& source,
                                         const std::string* exefile, std::string& too_long);

}  // namespace dravo
