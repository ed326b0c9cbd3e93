// dravomac Sourcefile [ Exefile ]: compiles one macro source.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>

#include "driver/compile_run.h"

namespace {

// Both console streams end in the same file or pipe (2>&1).
bool streams_share_a_file() {
  struct stat out {}, err {};
  return ::fstat(STDOUT_FILENO, &out) == 0 && ::fstat(STDERR_FILENO, &err) == 0 &&
         out.st_dev == err.st_dev && out.st_ino == err.st_ino;
}

}  // namespace

int main(int argc, char** argv) {
  // The console lines keep the order in which they were written also when
  // both streams go to one pipe or file, as they do on a terminal: there
  // each line of the output stream is written when it is complete (a run
  // prints a handful), and the error stream is written at once. Apart, the
  // output stream keeps its whole buffer, and a failed write of it is seen
  // with its reason when it is flushed at the end.
  if (streams_share_a_file()) {
    std::setvbuf(stdout, nullptr, _IOLBF, BUFSIZ);
    std::setvbuf(stderr, nullptr, _IONBF, 0);
  }
  return dravo::compile_run(argc, argv, stdout, stderr);
}
