// The server over a pair of descriptors (standard input and output in the
// program): reads messages as they come, publishes the diagnostics of what
// changed as soon as no further message waits (or when a long burst reaches
// the server's bound), and ends at exit or at the end of input.
#pragma once

namespace korvlsp {

// Returns the process exit status: the server's after "exit", 0 at the end
// of input, 1 when the input ends within a message (or a run of bytes that
// is none) or the output fails.
int serve(int in_fd, int out_fd);

}  // namespace korvlsp
