#include "output/decimal_fields.h"

#include <charconv>
#include <cstring>

namespace dravo {

char* put_number_field(char* out, int32_t value) {
  char digits[11];
  char* first = digits + sizeof digits;
  const bool negative = value < 0;
  auto magnitude = negative ? 0u - static_cast<uint32_t>(value) : static_cast<uint32_t>(value);
  do {
    *--first = static_cast<char>('0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude != 0);
  if (negative) *--first = '-';
  const auto width = static_cast<int>(digits + sizeof digits - first);
  *out++ = ' ';
  for (int pad = width; pad < 6; ++pad) *out++ = ' ';
  std::memcpy(out, first, static_cast<std::size_t>(width));
  return out + width;
}

char* put_fixed(char* out, double value) {
  // 309 digits of the largest double, a sign, the point and six decimals
  constexpr int longest = 317;
  return std::to_chars(out, out + longest, value, std::chars_format::fixed, 6).ptr;
}

}  // namespace dravo
