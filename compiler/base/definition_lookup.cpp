#include "base/definition_lookup.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "base/diagnostics.h"
#include "base/run_end.h"
#include "terminal_text.h"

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

bool something_stands_at(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0;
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

std::optional<std::string> first_existing_place(const std::vector<std::string>& places) {
  for (const std::string& place : places) {
    if (something_stands_at(place)) return place;
  }
  return std::nullopt;
}

std::string searched_places_text(const std::vector<std::string>& places, const LookupEnvironment* env) {
  // The places come from the environment: their controls are shown, not obeyed.
  std::string searched = " Gesucht in:\n";
  std::size_t first = 0;
  if (env != nullptr && env->korv2d_bef && !env->korv2d_bef->empty()) {
    searched += "   $KORV2D_BEF = " + korv::terminal_text(*env->korv2d_bef) + "\n";
    first = 1;  // the variable's value is the first place
  } else if (env != nullptr) {
    searched += "   $KORV2D_BEF (nicht gesetzt)\n";
  }
  for (std::size_t i = first; i < places.size(); ++i) searched += "   " + korv::terminal_text(places[i]) + "\n";
  searched +=
      " Eine Definitionsdatei entsteht aus einer lesbaren Liste mit:\n"
      "   korvbef build LISTE KORV2D.BEF\n";
  return searched;
}

std::string locate_definition_file(const std::string& program_directory,
                                   const LookupEnvironment& env, Diagnostics& diag) {
  const std::vector<std::string> places = definition_file_places(program_directory, env);
  if (std::optional<std::string> found = first_existing_place(places)) return *found;
  const std::string searched = searched_places_text(places, &env);
  errno = ENOENT;
  try {
    diag.fatal_io_error(file_name);
  } catch (const RunEnd&) {
    // The places and the hint follow the fatal line before the run ends.
    std::fputs(searched.c_str(), diag.stream());
    std::fflush(diag.stream());
    throw;
  }
}

}  // namespace dravo
