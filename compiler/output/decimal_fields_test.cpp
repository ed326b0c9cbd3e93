/*
 * Checks put_number_field against snprintf's " %6ld" and put_fixed against "%f" by formatting each
 * value both ways and requiring equal strings. Inputs are hand-picked edge values, dense ranges
 * and pseudo-random values from fixed seeds, so any failure repeats on the next run. Each helper
 * fills a stack buffer and builds the string from its start up to the end pointer the formatter
 * returns.
 */
#include "output/decimal_fields.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace dravo {
namespace {

// Sixteen characters hold the widest field, a blank plus the eleven characters of INT32_MIN.
std::string number_field(int32_t value) {
  char text[16];
  return std::string(text, put_number_field(text, value));
}

std::string fixed(double value) {
  // The widest "%f" text here is -DBL_MAX: a sign, 309 integer digits, the point and six decimals,
  // which is 317 characters, so 400 leaves room.
  char text[400];
  return std::string(text, put_fixed(text, value));
}

// The length comes from snprintf's return value, which equals the written text only while it fits
// in 400 characters, as every value used here does.
std::string printed(const char* format, auto value) {
  char text[400];
  const int n = std::snprintf(text, sizeof text, format, value);
  return std::string(text, static_cast<std::size_t>(n));
}

TEST(NumberField, AsPrintfPrintsIt) {
  const int32_t values[] = {0,      1,       -1,      9,        10,        99999,      100000,
                            999999, 1000000, -99999,  -100000,  1234567,   INT32_MAX,  INT32_MIN,
                            -5,     606,     49000,   -2147483, 21474836,  -999999,    123};
  for (const int32_t v : values) {
    // The cast to long matches "%ld" on hosts where long is wider than int32_t.
    EXPECT_EQ(number_field(v), printed(" %6ld", static_cast<long>(v))) << v;
  }
  // Steps by 1 from -1100 to 1999, covering every width from one to five characters with and
  // without a sign, then by 97 up to about 1.1 million, crossing the point where seven digits
  // overflow the six-column field.
  for (int32_t v = -1100; v <= 1100000; v += v < 2000 ? 1 : 97) {
    ASSERT_EQ(number_field(v), printed(" %6ld", static_cast<long>(v))) << v;
  }
  std::mt19937 random(7);
  for (int i = 0; i < 100000; ++i) {
    // The cast makes half of the 32-bit outputs negative, so both signs get the full range.
    const auto v = static_cast<int32_t>(random());
    ASSERT_EQ(number_field(v), printed(" %6ld", static_cast<long>(v))) << v;
  }
}

TEST(FixedField, EdgeValuesAsPrintfPrintsThem) {
  const double values[] = {0.0,
                           -0.0,
                           2.5,
                           80.1,
                           -36.2,
                           0.5e-6,   // ties at the sixth decimal round to even
                           1.5e-6,
                           2.5e-6,
                           0.0000005000000001,
                           0.9999995,
                           -0.0000004,
                           1e15,
                           123456789.123456789,
                           DBL_MAX,
                           -DBL_MAX,
                           DBL_MIN,
                           DBL_TRUE_MIN,
                           -DBL_TRUE_MIN,
                           1e300,
                           9007199254740993.0,
                           std::numeric_limits<double>::infinity(),
                           -std::numeric_limits<double>::infinity(),
                           std::numeric_limits<double>::quiet_NaN(),
                           -std::numeric_limits<double>::quiet_NaN()};
  for (const double v : values) {
    // A mismatch is reported with "%a", which shows the double's exact bits.
    EXPECT_EQ(fixed(v), printed("%f", v)) << printed("%a", v);
  }
}

// Around the limits of the integer rounding: 2^43 and 2^-48 and their
// neighbours, and values that lie exactly halfway between two results.
TEST(FixedField, LimitsOfTheIntegerRounding) {
  for (const int exponent : {-49, -48, -47, -20, 0, 20, 42, 43, 44, 52, 53}) {
    const double power = std::ldexp(1.0, exponent);
    // Each power of two is taken with its neighbour toward zero, its neighbour above and its
    // negative.
    for (const double v : {power, std::nextafter(power, 0.0), std::nextafter(power, 1e300), -power}) {
      EXPECT_EQ(fixed(v), printed("%f", v)) << printed("%a", v);
    }
  }
  for (int k = 0; k < 2000; ++k) {
    const double tie = (2 * k + 1) * std::ldexp(1.0, -21);  // odd multiples of 2^-21 ...
    // v is (2k+1)·10^6·2^-41, exact in binary because each step stays below 2^53 and the last one
    // divides by a power of two. For k = 0 it is about 4.5e-7.
    const double v = tie * 1000000.0 / 1048576.0;            // ... at ties of the sixth decimal
    EXPECT_EQ(fixed(v), printed("%f", v)) << printed("%a", v);
    // A whole number plus a half in the sixth decimal, written as a decimal literal, is stored
    // slightly off that half, so the rounding follows the stored bits.
    EXPECT_EQ(fixed(k + 0.0000005), printed("%f", k + 0.0000005));
    EXPECT_EQ(fixed(k + 0.0000015), printed("%f", k + 0.0000015));
  }
}

TEST(FixedField, RandomValuesAsPrintfPrintsThem) {
  std::mt19937_64 random(11);
  std::uniform_real_distribution<double> small(-1000.0, 1000.0);
  for (int i = 0; i < 100000; ++i) {
    // Odd steps draw uniformly from ±1000. Even steps reinterpret 64 random bits as a double,
    // which can reach any exponent, subnormals, infinities and NaNs.
    const double v = i % 2 ? small(random) : std::bit_cast<double>(random());
    ASSERT_EQ(fixed(v), printed("%f", v)) << printed("%a", v);
  }
  for (int i = 0; i < 20000; ++i) {
    // Values with one decimal, as source literals give them, lie just off their decimal value in
    // binary.
    const double v = std::round(small(random) * 10.0) / 10.0;  // literals like 80.1
    ASSERT_EQ(fixed(v), printed("%f", v)) << printed("%a", v);
  }
  std::uniform_int_distribution<int> exponents(-60, 50);
  for (int i = 0; i < 200000; ++i) {
    // A 53-bit random integer scaled by 2^(e-53) with e in -60..50 gives a full-precision value
    // below 2^e. Odd steps list it and even steps list its negative.
    const double v = std::ldexp(static_cast<double>(random() >> 11), exponents(random) - 53);
    ASSERT_EQ(fixed(i % 2 ? v : -v), printed("%f", i % 2 ? v : -v)) << printed("%a", v);
  }
}

}  // namespace
}  // namespace dravo
