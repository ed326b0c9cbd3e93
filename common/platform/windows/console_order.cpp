// Windows side of console_order.h. Its C library takes a line buffer for a
// full one, so a shared output stream is written at once, like the error
// stream.
#include "console_order.h"

#include "same_file.h"

namespace korv {

void keep_console_order(std::FILE* out, std::FILE* err) {
  if (!descriptors_share_a_file(_fileno(out), _fileno(err))) return;
  std::setvbuf(out, nullptr, _IONBF, 0);
  std::setvbuf(err, nullptr, _IONBF, 0);
}

}  // namespace korv
