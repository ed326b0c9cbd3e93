// Number fields of the listing, written by hand into a character buffer:
// each gives the characters printf would print for its conversion.
#pragma once

#include <cstdint>
#include <cstring>

namespace dravo {

namespace decimal_detail {

// " %6ld" of 0 to 999 (the opcodes, the variables, most literals), seven
// characters and a blank each.
struct SmallFields {
  char text[1000][8];
};
extern const SmallFields small_number_fields;

char* put_other_number_field(char* out, int32_t value);

}  // namespace decimal_detail

// " %6ld": a blank, then the decimal right-aligned in six places (wider
// when it needs more). out must have room for 12 characters; returns the
// end of the field. Most fields of a listing are small and come from a
// table, without a call.
inline char* put_number_field(char* out, int32_t value) {
  if (static_cast<uint32_t>(value) < 1000u) {
    std::memcpy(out, decimal_detail::small_number_fields.text[value], 8);
    return out + 7;
  }
  return decimal_detail::put_other_number_field(out, value);
}

// "%f": fixed notation with six decimals, "inf" and "nan" with their sign.
// Returns the end of what was written (at most 317 characters).
char* put_fixed(char* out, double value);

}  // namespace dravo
