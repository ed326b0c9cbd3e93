// What the parser expected at a syntax error, in words: the names of the
// tokens its tables accept in the state of the error, put as the message
// of a syntax error ends: "ENDIF oder ELSE".
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace dravo {

// More alternatives than this say nothing an author can act on: the text
// is then empty, as it is for none.
constexpr std::size_t max_expected_alternatives = 4;

// token_names as the parser's tables name the tokens ("ENDIF", "'('",
// "EOL", "\"end of file\""); the text names each once, in their order, the
// tokens that stand for a class of words by that class ("Name",
// "Zeilenende"), the last one after "oder".
std::string expected_text(const std::vector<std::string_view>& token_names);

}  // namespace dravo
