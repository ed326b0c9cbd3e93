#include "broken_pipe.h"

namespace korv {

// A write to a closed pipe fails there; nothing is raised.
void ignore_broken_pipe_signal() {}

}  // namespace korv
