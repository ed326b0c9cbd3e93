// Number fields of the listing, written by hand into a character buffer:
// each gives the characters printf would print for its conversion.
#pragma once

#include <cstdint>

namespace dravo {

// " %6ld": a blank, then the decimal right-aligned in six places (wider
// when it needs more). out must have room for 12 characters; returns the
// end of the field.
char* put_number_field(char* out, int32_t value);

// "%f": fixed notation with six decimals, "inf" and "nan" with their sign.
// Returns the end of what was written (at most 317 characters).
char* put_fixed(char* out, double value);

}  // namespace dravo
