#include "console_order.h"

#include "same_file.h"

namespace korv {

void keep_console_order(std::FILE* out, std::FILE* err) {
  if (!descriptors_share_a_file(fileno(out), fileno(err))) return;
  std::setvbuf(out, nullptr, _IOLBF, BUFSIZ);
  std::setvbuf(err, nullptr, _IONBF, 0);
}

}  // namespace korv
