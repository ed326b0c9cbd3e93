// A reader that goes away is noticed by a failed write, not by a signal
// that ends the program. (POSIX side: broken_pipe.cpp; Windows, which has
// no such signal: platform/windows/broken_pipe.cpp.)
#pragma once

namespace korv {

void ignore_broken_pipe_signal();

}  // namespace korv
