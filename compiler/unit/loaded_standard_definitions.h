// For the unit's tests: the standard definition file of the end-to-end
// tests, loaded once.
#pragma once

#include <cstdio>

#include "base/definition_file.h"
#include "base/diagnostics.h"
#include "support/macro_run.h"

namespace dravo {

inline const DefinitionFile& standard() {
  static Diagnostics diag(stderr);
  static DefinitionFile definitions = [] {
    DefinitionFile loaded(diag);
    korvtest::ScratchDir dir;
    dir.write("KORV2D.BEF", korvtest::standard_definitions());
    loaded.load(dir.path() + "/KORV2D.BEF");
    return loaded;
  }();
  return definitions;
}

}  // namespace dravo
