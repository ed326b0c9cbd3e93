#include "lex/real_literal.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <cstdlib>
#include <random>
#include <string>

namespace dravo {
namespace {

void expect_as_strtod(const std::string& text) {
  const double expected = std::strtod(text.c_str(), nullptr);
  const double value = real_literal_value(text.data(), static_cast<int>(text.size()));
  EXPECT_EQ(std::bit_cast<uint64_t>(value), std::bit_cast<uint64_t>(expected)) << text;
}

TEST(RealLiteral, EdgeLiteralsAsStrtodReadsThem) {
  const char* const literals[] = {
      "0.0",   "1.",    "80.1",  "0.1",   "2.5",   "17.5",  "123456789012345.",
      "1234567890123456.7",    "0.000000000000001",  "0.0000000000000001", "9007199254740993.0",
      "1e5",   "1E5",   "1e+5",  "1e-5",  "2.5e22", "2.5e23", "1e-22", "1e-23", "7e308", "1e309",
      "4.9e-324", "1e-400", "1e0005", "00000000000000000001.5", "3.14159265358979323846",
      "0.30000000000000004", "123.456e-10", "5e-1"};
  for (const char* text : literals) expect_as_strtod(text);
}

TEST(RealLiteral, RandomLiteralsAsStrtodReadsThem) {
  std::mt19937_64 random(3);
  std::uniform_int_distribution<int> lengths(1, 18), exponents(-30, 30), kinds(0, 2);
  for (int n = 0; n < 200000; ++n) {
    std::string text;
    const int whole = lengths(random) % 9 + 1;
    for (int i = 0; i < whole; ++i) text += static_cast<char>('0' + random() % 10);
    text += '.';
    const int fraction = lengths(random) % 12;
    for (int i = 0; i < fraction; ++i) text += static_cast<char>('0' + random() % 10);
    if (kinds(random) == 0) {
      text += random() % 2 ? 'e' : 'E';
      text += std::to_string(exponents(random));
    }
    expect_as_strtod(text);
    if (HasFailure()) return;
  }
}

}  // namespace
}  // namespace dravo
