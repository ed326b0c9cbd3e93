/*
 * Derives the names of a run from its arguments, cutting each at its last '/' or '\' and refusing
 * overlong base names.
 */
#include "driver/run_names.h"

namespace dravo {

namespace {

std::size_t after_last_separator(const std::string& path) {
  const std::size_t sep = path.find_last_of("/\\");
  // One past the separator: 8 for "C:\V1.2\ANL"; 0 without one.
  return sep == std::string::npos ? 0 : sep + 1;
}

}  // namespace

std::string program_directory_of(const std::string& argument0) {
  return argument0.substr(0, after_last_separator(argument0));
}

std::string base_name_of(const std::string& argument) {
  const std::size_t dot = argument.find('.', after_last_separator(argument));
  return dot == std::string::npos ? argument : argument.substr(0, dot);
}

std::optional<RunNames> derive_run_names(const std::string& argument0, const std::string& source,
                                         const std::string* exefile, std::string& too_long) {
  RunNames names;
  names.program_directory = program_directory_of(argument0);
  names.source_base = base_name_of(source);
  names.output_base = base_name_of(exefile ? *exefile : source);
  // The source is checked first, so when both are too long, too_long names the source. Without an
  // exefile output_base equals source_base, so the second check fails only with one given.
  if (names.source_base.size() > max_base_length) {
    too_long = source;
    return std::nullopt;
  }
  if (names.output_base.size() > max_base_length) {
    too_long = *exefile;
    return std::nullopt;
  }
  names.dialog_file = names.source_base + ".DLL";
  return names;
}

}  // namespace dravo
