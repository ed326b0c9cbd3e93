// dravomac Sourcefile [ Exefile ]: compiles one macro source.
#include "driver/compile_run.h"

int main(int argc, char** argv) { return dravo::compile_run(argc, argv); }
