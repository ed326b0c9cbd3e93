// The macros every law about whole compilations is checked on: the bundled
// examples, the compiler's fuzzing corpus and the listing law's macros, all
// compiled with the examples' definition file.
#pragma once

#include <string>
#include <vector>

namespace korvtest {

struct LawSource {
  std::string base;   // the name dravomac is given (the file name without ".M2S")
  std::string bytes;  // the source
};

std::vector<LawSource> law_sources();

// KORV2D.BEF made from the examples' definition list.
std::string law_definitions();

}  // namespace korvtest
