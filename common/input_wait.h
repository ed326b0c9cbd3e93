// Whether input is waiting on a descriptor (a pipe, a file or a terminal),
// so a server can tell when its client has paused.
#pragma once

namespace korv {

// 1 when a read of fd would not wait (bytes there, or the input ended), 0
// when nothing came within milliseconds (< 0: no limit), -1 on failure.
int wait_for_input(int fd, int milliseconds);

}  // namespace korv
