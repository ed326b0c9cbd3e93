// POSIX side of windows_1252.h: iconv asked for every byte.
#include "windows_1252.h"

#include <iconv.h>

#include <cstddef>

namespace korv {

namespace {

const iconv_t no_converter = reinterpret_cast<iconv_t>(-1);

// The byte's code unit, or its own value when the converter refuses it.
char16_t converted(iconv_t cd, unsigned char byte) {
  char in = static_cast<char>(byte);
  char* in_ptr = &in;
  std::size_t in_left = 1;
  unsigned char out[4] = {};
  char* out_ptr = reinterpret_cast<char*>(out);
  std::size_t out_left = sizeof out;
  iconv(cd, nullptr, nullptr, nullptr, nullptr);
  if (iconv(cd, &in_ptr, &in_left, &out_ptr, &out_left) == static_cast<std::size_t>(-1) ||
      sizeof out - out_left != 2) {
    return byte;
  }
  return static_cast<char16_t>(out[0] | (out[1] << 8));
}

}  // namespace

std::array<char16_t, 256> asked_windows_1252_units() {
  std::array<char16_t, 256> units{};
  const iconv_t cd = iconv_open("UTF-16LE", "WINDOWS-1252");
  for (std::size_t byte = 0; byte < units.size(); ++byte) {
    const auto value = static_cast<unsigned char>(byte);
    units[byte] = cd != no_converter ? converted(cd, value) : value;
  }
  if (cd != no_converter) iconv_close(cd);
  return units;
}

}  // namespace korv
