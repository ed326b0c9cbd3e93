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

// "000" to "999" (and a pad byte): the last three digits of a wider field.
struct DigitGroups {
  char text[1000][4];
};
extern const DigitGroups digit_groups;

char* put_other_number_field(char* out, int32_t value);

}  // namespace decimal_detail

// " %6ld": a blank, then the decimal right-aligned in six places (wider
// when it needs more). out must have room for 12 characters; returns the
// end of the field. Most fields of a listing are small and come from a
// table, without a call; so do the addresses of up to six digits, from
// two of them.
inline char* put_number_field(char* out, int32_t value) {
  const auto v = static_cast<uint32_t>(value);
  if (v < 1000u) {
    std::memcpy(out, decimal_detail::small_number_fields.text[v], 8);
    return out + 7;
  }
  if (v < 1000000u) {
    // the thousands right-aligned in the field's first four places
    std::memcpy(out, decimal_detail::small_number_fields.text[v / 1000u] + 3, 4);
    std::memcpy(out + 4, decimal_detail::digit_groups.text[v % 1000u], 4);
    return out + 7;
  }
  return decimal_detail::put_other_number_field(out, value);
}

// "%f": fixed notation with six decimals, "inf" and "nan" with their sign.
// Returns the end of what was written (at most 317 characters).
char* put_fixed(char* out, double value);

}  // namespace dravo
