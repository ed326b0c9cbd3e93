// The UTF-16 code unit of each byte of Windows-1252, as the system's own
// converter has it (POSIX side: windows_1252.cpp, iconv; Windows:
// platform/windows/windows_1252.cpp, the system's code page 1252). A byte
// the converter has no character for (the five unassigned 0x81, 0x8D,
// 0x8F, 0x90 and 0x9D, or every byte when no converter can be had) gets
// the unit of its own value.
#pragma once

#include <array>

namespace korv {

// The converter asked for every byte (one side each).
std::array<char16_t, 256> asked_windows_1252_units();

// Asked once for the whole program.
inline const std::array<char16_t, 256>& windows_1252_units() {
  static const std::array<char16_t, 256> units = asked_windows_1252_units();
  return units;
}

}  // namespace korv
