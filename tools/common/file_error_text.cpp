#include "file_error_text.h"

#include <cstring>

namespace korvtools {
namespace {

std::string verb_of(const std::string& operation) {
  static const struct {
    const char* operation;
    const char* verb;
  } verbs[] = {
      {"Anlegen", "create"}, {"Schreiben", "write"}, {"Umbenennen", "rename"},
      {"Lesen", "read"},     {"Kopieren", "copy"},
  };
  for (const auto& v : verbs) {
    if (operation == v.operation) return v.verb;
  }
  return operation;
}

}  // namespace

std::string describe_file_error(const korv::FileError& error) {
  return "cannot " + verb_of(error.operation) + " " + error.path + ": " + std::strerror(error.code);
}

}  // namespace korvtools
