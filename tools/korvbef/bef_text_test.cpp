#include "bef_text.h"

#include <gtest/gtest.h>

#include <string>

#include "bef_file.h"

namespace korvbef {
namespace {

TEST(BefText, ReadsEveryForm) {
  TextError error;
  const auto defs = parse_definitions_text(
      "# definitions\r\n"
      "version 1399\n"
      "\n"
      "  menu\t3000 ZEICHNEN   # drawing\n"
      "menu 4000 BEMASSUNG mbe\n"
      "param 20 TEXT1 1004\n"
      "menu -5 ABCDEFGHIJKL 7\n"
      "param 12 layer 1",
      error);
  ASSERT_TRUE(defs) << error.line << ": " << error.message;
  EXPECT_EQ(defs->version, 1399);
  ASSERT_EQ(defs->menus.size(), 3u);
  EXPECT_EQ(defs->menus[0].number, 3000);
  EXPECT_EQ(defs->menus[0].name, padded_name("ZEICHNEN"));
  EXPECT_EQ(defs->menus[0].flags, 0);
  EXPECT_EQ(defs->menus[1].flags, 1);
  EXPECT_EQ(defs->menus[2].number, -5);
  EXPECT_EQ(defs->menus[2].name, padded_name("ABCDEFGHIJKL"));
  EXPECT_EQ(defs->menus[2].flags, 7);
  ASSERT_EQ(defs->parameters.size(), 2u);
  EXPECT_EQ(defs->parameters[0].code, 20);
  EXPECT_EQ(defs->parameters[0].type, 1004);
  EXPECT_EQ(defs->parameters[1].name, padded_name("layer"));
}

TEST(BefText, BadLinesNameTheirLine) {
  const struct {
    std::string text;
    std::size_t line;
    std::string message;
  } cases[] = {
      {"menu 1 ABCDEFGHIJKLM\n", 1, "name 'ABCDEFGHIJKLM' is longer than 12 characters"},
      {"\n\nparam 1 X\n", 3, "param wants CODE NAME TYPE"},
      {"menu 1\n", 1, "menu wants NUMBER NAME [mbe|FLAGS]"},
      {"menu 1 A mbe extra\n", 1, "menu wants NUMBER NAME [mbe|FLAGS]"},
      {"menu 1 A MBE\n", 1, "'MBE' is not a 32-bit number"},
      {"param 3000000000 A 1\n", 1, "'3000000000' is not a 32-bit number"},
      {"param 1 A 1x\n", 1, "'1x' is not a 32-bit number"},
      {"menu 1 A\\q\n", 1, "bad escape in name 'A\\q' (use \\xHH or \\\\)"},
      {"menu 1 A\\x4\n", 1, "bad escape in name 'A\\x4' (use \\xHH or \\\\)"},
      {"menu 1 A\x01\n", 1, "control character in name"},
      {"version 1400\nversion 1400\n", 2, "version given twice"},
      {"Menu 1 A\n", 1, "unknown word 'Menu' (expected menu, param or version)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    TextError error;
    EXPECT_FALSE(parse_definitions_text(c.text, error));
    EXPECT_EQ(error.line, c.line);
    EXPECT_EQ(error.message, c.message);
  }
}

TEST(BefText, TablesStopAtTheCompilersLimits) {
  std::string text;
  for (int i = 0; i < 401; ++i) text += "menu " + std::to_string(i) + " M\n";
  TextError error;
  EXPECT_FALSE(parse_definitions_text(text, error));
  EXPECT_EQ(error.line, 401u);
  EXPECT_EQ(error.message, "more than 400 menus");
}

TEST(BefText, OddNamesSurviveTheRoundTrip) {
  Definitions defs;
  Name zero_padded{};
  std::string("ABC").copy(zero_padded.data(), 3);
  defs.menus.push_back({1, zero_padded, 0});
  defs.menus.push_back({2, padded_name(""), 1});
  defs.menus.push_back({3, padded_name("#A B\\\xE4"), -1});
  defs.parameters.push_back({4, padded_name("X"), 2});
  const std::string text = format_definitions_text(defs);
  EXPECT_EQ(text,
            "version 1400\n"
            "menu 1 ABC\\x00\\x00\\x00\\x00\\x00\\x00\\x00\\x00\\x00\n"
            "menu 2 \\x20 mbe\n"
            "menu 3 \\x23A\\x20B\\x5C\\xE4 -1\n"
            "param 4 X 2\n");
  TextError error;
  const auto again = parse_definitions_text(text, error);
  ASSERT_TRUE(again) << error.message;
  EXPECT_EQ(encode_definitions(*again), encode_definitions(defs));
}

}  // namespace
}  // namespace korvbef
