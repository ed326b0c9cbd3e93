// Fixed facts of the compiled macro file that its writer, its listing and the
// driver's finish share.
#pragma once

#include <cstdint>

namespace dravo {

// The identification at offset 0 of the ".M2E" and the ".MBE" variant.
inline constexpr char kennung_m2e[4] = {'M', '2', 'E', ' '};
inline constexpr char kennung_mbe[4] = {'M', '2', 'E', 'B'};

inline constexpr int32_t header_bytes = 28;
inline constexpr int32_t dlgpointer_offset = 12;  // offset long, then size long
inline constexpr int32_t kennung1_offset = 20;    // Kennung1, then Kennung2

// A text operand holds at most this many UTF-16 code units.
inline constexpr int32_t max_text_units = 127;

}  // namespace dravo
