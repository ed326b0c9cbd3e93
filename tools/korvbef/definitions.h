// The contents of a definition file KORV2D.BEF as korvbef holds them: the
// menu table and the parameter table, record by record in file order.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

namespace korvbef {

inline constexpr int32_t current_version = 1400;
inline constexpr std::size_t name_bytes = 12;
// What the compiler's tables hold.
inline constexpr std::size_t max_menus = 400;
inline constexpr std::size_t max_parameters = 1000;

using Name = std::array<char, name_bytes>;  // padded with blanks, no terminator

// text padded with blanks; only its first name_bytes characters are kept.
inline Name padded_name(std::string_view text) {
  Name name;
  name.fill(' ');
  text.copy(name.data(), name_bytes);
  return name;
}

struct MenuRecord {
  int32_t number = 0;
  Name name{};
  int32_t flags = 0;  // 1: using the menu makes the output an ".MBE"
};

struct ParameterRecord {
  int32_t code = 0;
  Name name{};
  int32_t type = 0;  // type modulo 1000; above 1000 also makes an ".MBE"
};

struct Definitions {
  int32_t version = current_version;
  std::vector<MenuRecord> menus;
  std::vector<ParameterRecord> parameters;
};

}  // namespace korvbef
