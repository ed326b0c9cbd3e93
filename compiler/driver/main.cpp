// dravomac Sourcefile [ Exefile ]: compiles one macro source.
#include <cstdio>

#include "driver/compile_run.h"

int main(int argc, char** argv) { return dravo::compile_run(argc, argv, stdout, stderr); }
