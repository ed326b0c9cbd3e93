// dravomac Sourcefile [ Exefile ]: compiles one macro source.
#include <cstdio>

#include "driver/compile_run.h"

int main(int argc, char** argv) {
  // The console lines keep the order in which they were written also when
  // both streams go to one pipe or file, as they do on a terminal: each
  // line of the output stream is written when it is complete (a run prints
  // a handful), and the error stream is written at once.
  std::setvbuf(stdout, nullptr, _IOLBF, BUFSIZ);
  std::setvbuf(stderr, nullptr, _IONBF, 0);
  return dravo::compile_run(argc, argv, stdout, stderr);
}
