#include "driver/compile_run.h"

#include <cstdio>

namespace dravo {

int compile_run(int argc, char** /*argv*/) {
  if (argc < 2) {
    std::fprintf(stderr, "\nVerwendung: %s Sourcefile [ Exefile ] !\n", "dravomac");
    return 1;
  }
  return 1;
}

}  // namespace dravo
