// dravomac Sourcefile [ Exefile ]: compiles one macro source.
#include <cstdio>

#include "console_order.h"
#include "driver/compile_run.h"

int main(int argc, char** argv) {
  // A failed write of the output stream, kept in its buffer, is seen with
  // its reason when it is flushed at the end.
  korv::keep_console_order(stdout, stderr);
  return dravo::compile_run(argc, argv, stdout, stderr);
}
