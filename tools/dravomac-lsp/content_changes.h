// A didChange's contentChanges applied to a document's text: a change
// without a range is the whole new text, one with a range replaces that
// range (lines from 0, columns in UTF-16 units), each on the text the
// changes before it made.
#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace korvlsp {

// The text after all changes; nullopt when a change does not fit the text
// (a position past a line's end, between the halves of a UTF-16 surrogate
// pair or outside the document, an end before its start, a field of the
// wrong type), with the reason in German in why. The end of the text may
// also be given as the line after the last, character 0.
std::optional<std::string> apply_content_changes(std::string text, const nlohmann::json& changes,
                                                 std::string& why);

}  // namespace korvlsp
