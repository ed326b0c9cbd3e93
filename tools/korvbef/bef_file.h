// The binary form of a definition file.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "definitions.h"

namespace korvbef {

std::string encode_definitions(const Definitions& defs);

// nullopt, with the reason in error, when the bytes are not a whole
// definition file.
std::optional<Definitions> decode_definitions(std::string_view bytes, std::string& error);

}  // namespace korvbef
