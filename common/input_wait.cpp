#include "input_wait.h"

#include <poll.h>

#include <cerrno>

namespace korv {

int wait_for_input(int fd, int milliseconds) {
  for (;;) {
    pollfd input{fd, POLLIN, 0};
    const int ready = ::poll(&input, 1, milliseconds);
    if (ready >= 0) return ready;
    if (errno != EINTR) return -1;
  }
}

}  // namespace korv
