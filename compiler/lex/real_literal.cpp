#include "lex/real_literal.h"

#include <cstdint>
#include <cstdlib>
#include <string>

namespace dravo {

namespace {

// The powers of ten that a double holds exactly.
constexpr double exact_powers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                   1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                   1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
constexpr int largest_exact_power = 22;
constexpr int most_exact_digits = 15;  // any 15 digits stay below 2^53

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// A literal of at most 15 digits whose power of ten is exact: the digits
// and the power are exact doubles, so one multiplication or division rounds
// the value exactly as strtod does. False for any other.
bool exact_value(const char* text, int length, double& value) {
  uint64_t digits = 0;
  int count = 0;
  int power = 0;
  int i = 0;
  for (; i < length && is_digit(text[i]); ++i, ++count) digits = digits * 10 + static_cast<uint64_t>(text[i] - '0');
  if (i < length && text[i] == '.') {
    for (++i; i < length && is_digit(text[i]); ++i, ++count, --power) {
      digits = digits * 10 + static_cast<uint64_t>(text[i] - '0');
    }
  }
  if (count > most_exact_digits) return false;
  if (i < length) {  // the exponent: "e" or "E", a sign, up to three digits
    const bool negative = text[++i] == '-';
    if (text[i] == '+' || text[i] == '-') ++i;
    int exponent = 0;
    for (int taken = 0; i < length; ++i, ++taken) {
      if (taken == 3) return false;
      exponent = exponent * 10 + (text[i] - '0');
    }
    power += negative ? -exponent : exponent;
  }
  if (power < -largest_exact_power || power > largest_exact_power) return false;
  const auto mantissa = static_cast<double>(digits);
  value = power < 0 ? mantissa / exact_powers[-power] : mantissa * exact_powers[power];
  return true;
}

}  // namespace

double real_literal_value(const char* text, int length) {
  double value = 0.0;
  if (exact_value(text, length, value)) return value;
  return std::strtod(std::string(text, static_cast<std::size_t>(length)).c_str(), nullptr);
}

}  // namespace dravo
