// The value of a real literal as the scanner delimits it: digits, an
// optional "." with digits, an optional exponent with its digits.
#pragma once

namespace dravo {

// The value strtod gives for the length characters at text.
double real_literal_value(const char* text, int length);

}  // namespace dravo
