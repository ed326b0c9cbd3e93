// Shared by the tests of the output layer: the bytes of a file and
// little-endian words to compare with. Streams that hold given bytes or
// collect what is printed come from lex/test_streams.h.
#pragma once

#include <cstdint>
#include <cstdio>
#include <initializer_list>
#include <vector>

#include "base/test_streams.h"
#include "base/little_endian.h"

namespace dravo::test {

using testing::BytesFile;
using testing::CapturedStream;

// Every byte of file; its position is left where it was.
inline std::vector<uint8_t> file_bytes(std::FILE* file) {
  std::fflush(file);
  const long resume = std::ftell(file);
  std::fseek(file, 0, SEEK_END);
  std::vector<uint8_t> bytes(static_cast<std::size_t>(std::ftell(file)));
  std::rewind(file);
  const std::size_t got = std::fread(bytes.data(), 1, bytes.size(), file);
  bytes.resize(got);
  std::fseek(file, resume, SEEK_SET);
  return bytes;
}

inline std::vector<uint8_t> le_words(std::initializer_list<int32_t> words) {
  std::vector<uint8_t> bytes(4 * words.size());
  std::size_t at = 0;
  for (int32_t word : words) {
    put_le32(bytes.data() + at, word);
    at += 4;
  }
  return bytes;
}

inline std::vector<uint8_t> operator+(std::vector<uint8_t> a, const std::vector<uint8_t>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

}  // namespace dravo::test
