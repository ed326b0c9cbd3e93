// Where dravomac (and the language server) finds its definition file KORV2D.BEF: the file named by
// KORV2D_BEF, the program's own directory, the user's configuration folder,
// the system's configuration folder; the first that exists is used.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace dravo {

class Diagnostics;

// What the lookup takes from the process environment, given apart from it
// so that every place can be pointed elsewhere.
struct LookupEnvironment {
  std::optional<std::string> korv2d_bef;       // $KORV2D_BEF
  std::optional<std::string> xdg_config_home;  // $XDG_CONFIG_HOME
  std::optional<std::string> home;             // $HOME
  std::string system_folder = "/etc/korv2d/";

  static LookupEnvironment of_process();
};

// The places looked at, in order. program_directory ends with its separator
// (or is empty for the current directory).
std::vector<std::string> definition_file_places(const std::string& program_directory,
                                                const LookupEnvironment& env);

// The first of the places where something stands (a folder or a FIFO of
// that name too, so that it is refused with what is wrong with it rather
// than passed over), if any.
std::optional<std::string> first_existing_place(const std::vector<std::string>& places);

// What follows the fatal line when no place holds a file: every place
// searched and how to make a definition file, each line starting with a
// blank and ending with a line end. With env (the places are the ones
// env gives) $KORV2D_BEF is named first, with its value or as "(nicht
// gesetzt)", so that the user learns of it.
std::string searched_places_text(const std::vector<std::string>& places,
                                 const LookupEnvironment* env = nullptr);

// The first place that holds a file; when none does, the fatal line
// "KORV2D.BEF" followed by every place searched and how to make a
// definition file ends the run.
std::string locate_definition_file(const std::string& program_directory,
                                   const LookupEnvironment& env, Diagnostics& diag);

}  // namespace dravo
