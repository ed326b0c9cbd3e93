// The binary form of a definition file.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "definitions.h"

namespace korvbef {

inline constexpr std::size_t record_bytes = 20;
// The header, the most menus and the most parameters the compiler's tables
// hold: no definition file it can use is longer.
inline constexpr std::size_t max_file_bytes = (1 + max_menus + max_parameters) * record_bytes;

std::string encode_definitions(const Definitions& defs);

// nullopt, with the reason in error, when the bytes are not a whole
// definition file.
std::optional<Definitions> decode_definitions(std::string_view bytes, std::string& error);

}  // namespace korvbef
