#include "output/decimal_fields.h"

#include <bit>
#include <charconv>
#include <cstddef>
#include <cstring>

namespace dravo {

namespace {

// "00" to "99": two digits per division.
constexpr char digit_pairs[] =
    "0001020304050607080910111213141516171819202122232425262728293031323334353637383940414243444546474849"
    "5051525354555657585960616263646566676869707172737475767778798081828384858687888990919293949596979899";

// The decimal digits of value, written backwards so that they end at last;
// returns where they begin.
template <typename Unsigned>
char* digits_before(char* last, Unsigned value) {
  while (value >= 100) {
    last -= 2;
    std::memcpy(last, digit_pairs + 2 * (value % 100), 2);
    value /= 100;
  }
  if (value >= 10) {
    last -= 2;
    std::memcpy(last, digit_pairs + 2 * value, 2);
  } else {
    *--last = static_cast<char>('0' + value);
  }
  return last;
}

constexpr decimal_detail::SmallFields make_small_fields() {
  decimal_detail::SmallFields fields{};
  for (int value = 0; value < 1000; ++value) {
    char* field = fields.text[value];
    for (int i = 0; i < 8; ++i) field[i] = ' ';
    for (int v = value, at = 6; at == 6 || v > 0; v /= 10, --at) field[at] = static_cast<char>('0' + v % 10);
  }
  return fields;
}

constexpr decimal_detail::DigitGroups make_digit_groups() {
  decimal_detail::DigitGroups groups{};
  for (int value = 0; value < 1000; ++value) {
    groups.text[value][0] = static_cast<char>('0' + value / 100);
    groups.text[value][1] = static_cast<char>('0' + value / 10 % 10);
    groups.text[value][2] = static_cast<char>('0' + value % 10);
    groups.text[value][3] = ' ';
  }
  return groups;
}

// The widest field: a blank, a sign and ten digits.
constexpr std::ptrdiff_t widest_number_field = 12;

// Negative values and those of seven digits or more.
char* put_signed_number_field(char* out, int32_t value) {
  char row[2 * widest_number_field];
  std::memset(row, ' ', sizeof row);
  char* const last = row + widest_number_field;
  const bool negative = value < 0;
  char* first = digits_before(
      last, negative ? 0u - static_cast<uint32_t>(value) : static_cast<uint32_t>(value));
  if (negative) *--first = '-';
  if (last - first <= 6) {
    std::memcpy(out, last - 7, 7);
    return out + 7;
  }
  std::memcpy(out, first - 1, widest_number_field);
  return out + 1 + (last - first);
}

// "%f" of value as m * 2^-shift (m below 2^53), rounded to six decimals
// exactly as printf rounds (to the nearest, ties to even). A shift from 10 to
// 100 keeps the value below 2^43, so its millionths fit 63 bits, and the
// scaled value with its rest fits 128.
char* put_fixed_exactly(char* out, bool negative, uint64_t m, int shift) {
  const unsigned __int128 scaled = static_cast<unsigned __int128>(m) * 1000000u;
  const unsigned __int128 one = 1;
  auto micros = static_cast<uint64_t>(scaled >> shift);
  if (shift > 0) {
    const unsigned __int128 rest = scaled & ((one << shift) - 1);
    const unsigned __int128 half = one << (shift - 1);
    if (rest > half || (rest == half && (micros & 1) != 0)) ++micros;
  }
  char row[32];
  char* const last = row + sizeof row;
  char* first = digits_before(last, micros % 1000000);
  while (first > last - 6) *--first = '0';
  *--first = '.';
  first = digits_before(first, micros / 1000000);
  if (negative) *--first = '-';
  const auto length = static_cast<std::size_t>(last - first);
  std::memcpy(out, first, length);
  return out + length;
}

}  // namespace

// Made by the compiler.
constexpr decimal_detail::SmallFields decimal_detail::small_number_fields = make_small_fields();
constexpr decimal_detail::DigitGroups decimal_detail::digit_groups = make_digit_groups();

// Fields of up to six digits are written in place behind eight blanks,
// those of seven to nine from groups of three; anything wider or negative
// goes through a row of its own.
char* decimal_detail::put_other_number_field(char* out, int32_t value) {
  const auto v = static_cast<uint32_t>(value);
  if (v >= 1000000u && v < 1000000000u) {
    // a blank and the millions' digits, then two groups of three
    const uint32_t millions = v / 1000000u;
    char* at = out;
    *at++ = ' ';
    if (millions >= 100u) *at++ = static_cast<char>('0' + millions / 100u);
    if (millions >= 10u) *at++ = static_cast<char>('0' + millions / 10u % 10u);
    *at++ = static_cast<char>('0' + millions % 10u);
    std::memcpy(at, digit_groups.text[v / 1000u % 1000u], 4);
    std::memcpy(at + 3, digit_groups.text[v % 1000u], 4);
    return at + 6;
  }
  if (v >= 1000000u) return put_signed_number_field(out, value);
  std::memcpy(out, "        ", 8);
  digits_before(out + 7, v);
  return out + 7;
}

// Normal values from about 2^-48 up to 2^43 are rounded with integers; the
// others (zero, the largest, the tiniest, inf, nan) go through to_chars,
// which gives the same characters.
char* put_fixed(char* out, double value) {
  const auto bits = std::bit_cast<uint64_t>(value);
  const auto exponent = static_cast<int>((bits >> 52) & 0x7FF);
  const uint64_t fraction = bits & ((uint64_t{1} << 52) - 1);
  const int shift = 1075 - exponent;
  if (exponent != 0 && shift >= 10 && shift <= 100) {
    return put_fixed_exactly(out, (bits >> 63) != 0, fraction | (uint64_t{1} << 52), shift);
  }
  // 309 digits of the largest double, a sign, the point and six decimals
  constexpr int longest = 317;
  return std::to_chars(out, out + longest, value, std::chars_format::fixed, 6).ptr;
}

}  // namespace dravo
