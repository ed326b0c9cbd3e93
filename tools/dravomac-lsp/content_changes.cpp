#include "content_changes.h"

#include "text_positions.h"

namespace korvlsp {

namespace {

using nlohmann::json;

// The byte offset of a client position in the text, or nullopt when it is
// none of the text's places.
std::optional<std::size_t> offset_of(const LineIndex& lines, std::size_t text_size, const json& position) {
  if (!position.is_object() || !position.contains("line") || !position.contains("character")) return std::nullopt;
  const json& line = position["line"];
  const json& character = position["character"];
  if (!line.is_number_integer() || !character.is_number_integer()) return std::nullopt;
  const int64_t l = line.get<int64_t>();
  const int64_t c = character.get<int64_t>();
  if (l == lines.line_count() && c == 0) return text_size;
  if (l < 0 || l >= lines.line_count() || c < 0 || c > lines.utf16_length(static_cast<int32_t>(l)))
    return std::nullopt;
  const int32_t row = static_cast<int32_t>(l);
  const int32_t byte = lines.byte_column(row, static_cast<int32_t>(c));
  if (lines.utf16_column(row, byte) != c) return std::nullopt;  // inside a surrogate pair
  return lines.offset(row, byte);
}

std::string describe(const json& range) {
  return range.dump(-1, ' ', false, json::error_handler_t::replace).substr(0, 200);
}

}  // namespace

std::optional<std::string> apply_content_changes(std::string text, const json& changes, std::string& why) {
  if (!changes.is_array()) {
    why = "contentChanges ist keine Liste.";
    return std::nullopt;
  }
  for (const json& change : changes) {
    if (!change.is_object() || !change.contains("text") || !change["text"].is_string()) {
      why = "Eine Änderung ohne Text.";
      return std::nullopt;
    }
    const std::string& new_text = change["text"].get_ref<const std::string&>();
    if (!change.contains("range")) {
      text = new_text;
      continue;
    }
    const json& range = change["range"];
    const LineIndex lines(text);
    const auto start = range.is_object() && range.contains("start")
                           ? offset_of(lines, text.size(), range["start"]) : std::nullopt;
    const auto end = range.is_object() && range.contains("end")
                         ? offset_of(lines, text.size(), range["end"]) : std::nullopt;
    if (!start || !end || *end < *start) {
      why = "Der Bereich " + describe(range) + " liegt nicht im Dokument.";
      return std::nullopt;
    }
    text.replace(*start, *end - *start, new_text);
  }
  return text;
}

}  // namespace korvlsp
