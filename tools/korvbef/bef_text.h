// The readable form of a definition file, one record a line:
//
//   # a comment: from a '#' that starts a word to the end of the line
//   version 1400                 optional, at most once; 1400 when left out
//   menu 3000 ZEICHNEN           menu number and name, flags 0
//   menu 4000 BEMASSUNG mbe      flags 1: the menu makes the output an ".MBE"
//   menu 4100 SONDER 7           any other flags value
//   param 12 LAYER 1             parameter code, name and type
//   param 20 TEXT1 1004          (type 1004: a text parameter, ".MBE")
//
// Words are separated by blanks or tabs; blank lines are ignored; numbers are
// decimal 32-bit longs. A name has 1 to 12 characters and is padded with
// blanks in the file. Characters other than printable ASCII, and '\' and
// '#', are written \xHH (hexadecimal) in a name, '\' also as \\; a name that
// is all blanks is written \x20. Menus and parameters keep their order.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "definitions.h"

namespace korvbef {

// Far more than a list of every menu and parameter the tables hold, with
// comments, takes; a longer input is no list.
inline constexpr std::size_t max_text_bytes = std::size_t{1} << 20;

struct TextError {
  std::size_t line = 0;
  std::string message;
};

std::optional<Definitions> parse_definitions_text(std::string_view text, TextError& error);

std::string format_definitions_text(const Definitions& defs);

}  // namespace korvbef
