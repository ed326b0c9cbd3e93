#include "bef_file.h"

#include <gtest/gtest.h>

#include <string>

namespace korvbef {
namespace {

TEST(BefFile, RecordsAreLittleEndianAndPadded) {
  Definitions defs;
  defs.menus.push_back({3000, padded_name("ZEICHNEN"), 1});
  defs.parameters.push_back({-2, padded_name("P"), 1004});
  const std::string bytes = encode_definitions(defs);
  const std::string expected = std::string("\x02\0\0\0\x01\0\0\0\x78\x05\0\0\0\0\0\0\0\0\0\0", 20) +
                               std::string("\xB8\x0B\0\0ZEICHNEN    \x01\0\0\0", 20) +
                               std::string("\xFE\xFF\xFF\xFFP           \xEC\x03\0\0", 20);
  EXPECT_EQ(bytes, expected);
  std::string error;
  const auto back = decode_definitions(bytes, error);
  ASSERT_TRUE(back) << error;
  EXPECT_EQ(encode_definitions(*back), bytes);
}

TEST(BefFile, RefusesWhatIsNotAWholeFile) {
  const std::string header = std::string("\x01\0\0\0\x01\0\0\0\x78\x05\0\0\0\0\0\0\0\0\0\0", 20);
  const struct {
    std::string bytes;
    std::string error;
  } cases[] = {
      {header.substr(0, 19), "shorter than its header record"},
      {header, "shorter than its record counts promise"},
      {header + std::string(19, ' '), "shorter than its record counts promise"},
      {std::string("\0\0\0\0", 4) + header.substr(4), "record counts 0 and 1 are impossible"},
      {std::string("\x01\0\0\0\xFF\xFF\xFF\xFF", 8) + header.substr(8), "record counts 1 and -1 are impossible"},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_FALSE(decode_definitions(c.bytes, error));
    EXPECT_EQ(error, c.error);
  }
}

}  // namespace
}  // namespace korvbef
