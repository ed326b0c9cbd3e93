// The places of the definition file on Windows: %KORV2D_BEF%, KORV2D.BEF
// beside the program (the folder of the running .exe, however it was
// started, as KORV2D's own programs look), then
// %APPDATA%\korv2d\KORV2D.BEF.
#include <windows.h>

#include "base/definition_lookup.h"

namespace dravo {

namespace {

constexpr const char* file_name = "KORV2D.BEF";

// The variable's value as the program's code page has it; nullopt when it
// is not set or empty.
std::optional<std::string> environment(const char* name) {
  const DWORD size = GetEnvironmentVariableA(name, nullptr, 0);
  if (size <= 1) return std::nullopt;
  std::string value(size, '\0');
  const DWORD length = GetEnvironmentVariableA(name, value.data(), size);
  if (length == 0 || length >= size) return std::nullopt;
  value.resize(length);
  return value;
}

// The folder of the running program, with its separator; the given one
// when the system does not say.
std::string running_program_folder(const std::string& given) {
  char path[MAX_PATH + 1];
  const DWORD length = GetModuleFileNameA(nullptr, path, MAX_PATH + 1);
  if (length == 0 || length > MAX_PATH) return given;
  const std::string program(path, length);
  return program.substr(0, program.find_last_of("/\\") + 1);
}

}  // namespace

LookupEnvironment LookupEnvironment::of_process() {
  LookupEnvironment env;
  env.korv2d_bef = environment("KORV2D_BEF");
  env.home = environment("APPDATA");
  return env;
}

std::vector<std::string> definition_file_places(const std::string& program_directory,
                                                const LookupEnvironment& env) {
  std::vector<std::string> places;
  if (env.korv2d_bef && !env.korv2d_bef->empty()) places.push_back(*env.korv2d_bef);
  places.push_back(running_program_folder(program_directory) + file_name);
  if (env.home && !env.home->empty()) places.push_back(*env.home + "\\korv2d\\" + file_name);
  return places;
}

}  // namespace dravo
