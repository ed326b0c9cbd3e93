// What dravomac says about itself: the help behind --help and the version
// behind --version. Neither opens, locks or writes any file.
#pragma once

#include <cstdio>
#include <optional>
#include <string_view>

namespace dravo {

// When argument asks for the help or the version, prints it to out and
// returns the exit status (1 when out could not be written); nullopt for any
// other argument. Only a run with this one argument asks: "dravomac --help X"
// compiles.
std::optional<int> print_program_info(std::string_view argument, std::FILE* out);

}  // namespace dravo
