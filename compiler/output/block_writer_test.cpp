#include "output/block_writer.h"

#include <gtest/gtest.h>

#include <string>

#include "output/output_test_support.h"

namespace dravo::test {
namespace {

std::string text_of(std::FILE* file) {
  const std::vector<uint8_t> bytes = file_bytes(file);
  return std::string(bytes.begin(), bytes.end());
}

TEST(BlockWriter, HandsOverOnlyFullBlocksUntilFlushed) {
  std::FILE* file = std::tmpfile();
  BlockWriter out(file, 4);
  out.put("abc", 3);
  EXPECT_EQ(text_of(file), "");
  out.put('d');
  EXPECT_EQ(text_of(file), "");
  out.put('e');
  EXPECT_EQ(text_of(file), "abcd");
  out.flush();
  EXPECT_EQ(text_of(file), "abcde");
  std::fclose(file);
}

TEST(BlockWriter, PiecesLargerThanTheBlock) {
  std::FILE* file = std::tmpfile();
  {
    BlockWriter out(file, 4);
    out.put('x');
    out.put("0123456789", 10);
    out.put("", 0);
    out.put('y');
  }
  EXPECT_EQ(text_of(file), "x0123456789y");
  std::fclose(file);
}

TEST(BlockWriter, RoomIsWrittenInPlace) {
  std::FILE* file = std::tmpfile();
  {
    BlockWriter out(file, 8);
    out.put("abcde", 5);
    char* p = out.room(4);  // does not fit behind "abcde": that goes out first
    EXPECT_EQ(text_of(file), "abcde");
    p[0] = 'f';
    p[1] = 'g';
    out.commit(p + 2);
    p = out.room(6);
    *p++ = 'h';
    out.commit(p);
  }
  EXPECT_EQ(text_of(file), "abcdefgh");
  std::fclose(file);
}

// Leaving the scope, as a run that ends early does, hands over the rest.
TEST(BlockWriter, WhatIsCollectedGoesOutAtTheEnd) {
  std::FILE* file = std::tmpfile();
  try {
    BlockWriter out(file);
    out.put("partial", 7);
    throw 1;
  } catch (int) {
  }
  EXPECT_EQ(text_of(file), "partial");
  std::fclose(file);
}

}  // namespace
}  // namespace dravo::test
