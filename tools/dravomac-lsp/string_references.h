// The "@n" references to the strings of the string-definition header: the
// one under the cursor and the header line that defines it.
#pragma once

#include <string_view>

#include "protocol.h"

namespace korvlsp {

// The reference whose "@n" lies at the position; nullptr when none does.
const dravo::StringReference* string_reference_at(const dravo::CompileResult& compiled, const SourcePosition& at);

// The header line that defines the string (line from 1), without the
// blanks around it; empty when there is none.
std::string_view definition_text(const LineIndex& lines, int32_t line);

}  // namespace korvlsp
