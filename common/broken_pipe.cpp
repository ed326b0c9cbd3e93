#include "broken_pipe.h"

#include <csignal>

namespace korv {

void ignore_broken_pipe_signal() { std::signal(SIGPIPE, SIG_IGN); }

}  // namespace korv
