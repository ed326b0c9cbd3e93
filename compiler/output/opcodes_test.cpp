/*
 * Checks that an instruction's size follows from its opcode's range alone, at both ends of each
 * range and just outside, and that listing names and the INTEGER-variant offset agree with the
 * opcode table.
 */
#include "output/opcodes.h"

#include <gtest/gtest.h>

#include <string>

namespace dravo {
namespace {

TEST(Opcodes, RangeDecidesInstructionSize) {
  const struct {
    int32_t opcode;
    int64_t bytes;
  } cases[] = {
      {-1, 4},  {0, 4},   {520, 4},  {600, 4},  {601, 8},  {699, 8},  {700, 12},
      {799, 12}, {800, 16}, {899, 16}, {900, 16}, {949, 16}, {950, 12}, {959, 12},
      {960, 20}, {969, 20}, {970, 28}, {979, 28}, {980, 36}, {989, 36}, {990, 40},
      {999, 40}, {1000, 4}, {3000, 4}, {49000, 4},
  };
  for (const auto& c : cases) EXPECT_EQ(instruction_bytes(c.opcode), c.bytes) << c.opcode;
  // SETSTR with 127 code units: 4 for the opcode, 8 for varnr and leng, and 254 text bytes make
  // 266.
  EXPECT_EQ(instruction_bytes(op::SETSTR, 127), 266);
  // A negative leng adds no text bytes, so only opcode, varnr and leng remain: 12.
  EXPECT_EQ(instruction_bytes(op::SETSTR, -3), 12);
}

TEST(Opcodes, NamesAndMenue) {
  EXPECT_STREQ(listing_name(op::DLGSET2DFONT), "DLGSET2DFONT");
  EXPECT_STREQ(listing_name(op::ANDI), "ANDI");
  EXPECT_EQ(op::ANDI, op::AND + op::integer_variant_offset);
  EXPECT_EQ(op::DIVI, op::DIV + op::integer_variant_offset);
  for (int32_t unnamed : {op::ABS_DBL, op::ABS_INT, op::ACOS, op::ASIN, op::ATAN, op::COS, op::SIN, op::TAN,
                          op::MENU_END, 722, 3000}) {
    EXPECT_STREQ(listing_name(unnamed), "Menue") << unnamed;
  }
}

}  // namespace
}  // namespace dravo
