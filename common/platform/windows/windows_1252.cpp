// Windows side of windows_1252.h: the system's table of code page 1252.
// It maps the five unassigned bytes to their own values where iconv has
// none for them; either way they get their own value.
#include "windows_1252.h"

#include <windows.h>

#include <cstddef>

namespace korv {

std::array<char16_t, 256> asked_windows_1252_units() {
  std::array<char16_t, 256> units{};
  for (std::size_t byte = 0; byte < units.size(); ++byte) {
    const char in = static_cast<char>(byte);
    wchar_t unit = 0;
    const bool known = MultiByteToWideChar(1252, MB_ERR_INVALID_CHARS, &in, 1, &unit, 1) == 1;
    units[byte] = known ? static_cast<char16_t>(unit) : static_cast<char16_t>(byte);
  }
  return units;
}

}  // namespace korv
