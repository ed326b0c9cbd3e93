// What every feature shares: the protocol's error codes, positions and
// ranges between the compiler's spans and the client's, and the context a
// request runs in.
#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

#include "compile_source.h"
#include "document.h"
#include "text_positions.h"

namespace korvlsp {

using nlohmann::json;

namespace error_code {
constexpr int parse_error = -32700;
constexpr int invalid_request = -32600;
constexpr int method_not_found = -32601;
constexpr int invalid_params = -32602;
constexpr int internal_error = -32603;
constexpr int server_not_initialized = -32002;
constexpr int request_failed = -32803;
constexpr int request_cancelled = -32800;
constexpr int content_modified = -32801;
}  // namespace error_code

// Thrown by a request's handler; answered as the request's error.
struct LspError : std::runtime_error {
  LspError(int code, const std::string& message) : std::runtime_error(message), code(code) {}
  int code;
};

// A position of the client's (line from 0, UTF-16 column) as the compiler
// counts it (line from 1, byte column).
struct SourcePosition {
  int32_t line = 1;
  int32_t column = 0;
};

json lsp_position(const LineIndex& lines, int32_t line, int32_t byte_column);
// The span's token, or its whole line when the column is unknown.
json lsp_range(const LineIndex& lines, const dravo::SourceSpan& span);
// The span's token as the text holds it; empty when the column is unknown
// or past the line's end.
std::string_view span_text(const LineIndex& lines, const dravo::SourceSpan& span);
SourcePosition source_position(const LineIndex& lines, const json& position);

// Whether the position lies on the span's token (its end included, so a
// cursor right after a name still means that name).
bool span_contains(const dravo::SourceSpan& span, const SourcePosition& at);

class Definitions;

// One request on one document.
struct RequestContext {
  Document& document;
  const Definitions& definitions;
  const json& params;
  const dravo::CompileResult& compiled() const { return document.compiled(definitions); }
  const LineIndex& lines() const { return document.lines(); }
};

// A request's result: its JSON value, or for a large one its JSON text,
// written directly (as nlohmann-json would write it) to spare the many
// values the text would otherwise be made from.
struct Answer {
  Answer(json value) : value(std::move(value)) {}
  static Answer of_text(std::string text) {
    Answer answer(nullptr);
    answer.text = std::move(text);
    return answer;
  }
  json value;
  std::string text;  // when not empty, the result instead of value
};

// The params member that must be there, else InvalidParams.
const json& required(const json& params, const char* name);

}  // namespace korvlsp
