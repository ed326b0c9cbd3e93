// The places of the definition file on POSIX systems: $KORV2D_BEF, the
// program's directory, the user's and the system's configuration folders.
// (The Windows side is common/platform/windows/definition_places.cpp.)
#include <cstdlib>

#include "base/definition_lookup.h"

namespace dravo {

namespace {

constexpr const char* file_name = "KORV2D.BEF";

std::optional<std::string> variable(const char* name) {
  const char* value = std::getenv(name);
  if (value == nullptr || *value == '\0') return std::nullopt;
  return std::string(value);
}

// The user's configuration folder: $XDG_CONFIG_HOME when it is an absolute
// path (a relative one is to be ignored), else ~/.config.
std::optional<std::string> user_config_folder(const LookupEnvironment& env) {
  if (env.xdg_config_home && env.xdg_config_home->starts_with('/')) return *env.xdg_config_home;
  if (env.home && !env.home->empty()) return *env.home + "/.config";
  return std::nullopt;
}

}  // namespace

LookupEnvironment LookupEnvironment::of_process() {
  LookupEnvironment env;
  env.korv2d_bef = variable("KORV2D_BEF");
  env.xdg_config_home = variable("XDG_CONFIG_HOME");
  env.home = variable("HOME");
  return env;
}

std::vector<std::string> definition_file_places(const std::string& program_directory,
                                                const LookupEnvironment& env) {
  std::vector<std::string> places;
  if (env.korv2d_bef && !env.korv2d_bef->empty()) places.push_back(*env.korv2d_bef);
  places.push_back(program_directory + file_name);
  if (const std::optional<std::string> folder = user_config_folder(env)) {
    places.push_back(*folder + "/korv2d/" + file_name);
  }
  places.push_back(env.system_folder + file_name);
  return places;
}

}  // namespace dravo
