#include "unit/diagnostic_recorder.h"

#include <cstdlib>
#include <cstring>
#include <string_view>

#include "lex/tokens.h"
#include "parse/error_numbers.h"

namespace dravo {

namespace {

// The lines of a console text without their leading and trailing blanks,
// joined by one blank.
std::string plain_text(std::string_view printed) {
  std::string text;
  std::size_t from = 0;
  while (from < printed.size()) {
    std::size_t to = printed.find('\n', from);
    if (to == std::string_view::npos) to = printed.size();
    std::string_view line = printed.substr(from, to - from);
    while (!line.empty() && line.front() == ' ') line.remove_prefix(1);
    while (!line.empty() && line.back() == ' ') line.remove_suffix(1);
    if (!line.empty()) {
      if (!text.empty()) text += ' ';
      text += line;
    }
    from = to + 1;
  }
  return text;
}

// Where a message of the preparation starts in printed, from at on.
std::size_t next_message(const std::string& printed, std::size_t at) {
  std::size_t first = std::string::npos;
  for (const char* start : {"Zeile ", "Zu viele Strings!", "StringTab: "}) {
    const std::size_t found = printed.find(start, at);
    if (found < first) first = found;
  }
  return first;
}

DiagnosticKind kind_of(DiagnosticObserver::Event event) {
  switch (event) {
    case DiagnosticObserver::Event::numbered_error: return DiagnosticKind::numbered_error;
    case DiagnosticObserver::Event::syntax_error: return DiagnosticKind::syntax_error;
    default: return DiagnosticKind::fatal;
  }
}

bool is_name(int32_t code) { return code == tok::IDENT || code == tok::STRNAME || code == tok::LABELNAME; }

// Whether a token is the one a numbered error concerns: a name never
// declared (which the scanner hands out as an IDENT without symbol), a
// name, a label, a menu, a parameter, or the keyword of a section that
// opens too late. Errors of the tables' sizes and of the line's length
// concern no token.
bool concerns(int32_t number, int32_t code, int32_t value) {
  switch (number) {
    case err::unknown_type:
    case err::not_declared: return code == tok::IDENT && value == 0;
    case err::declared_twice:
    case err::not_integer:
    case err::not_numeric:
    case err::not_double:
    case err::not_point:
    case err::label_not_found:
    case err::type_does_not_fit_format: return is_name(code);
    case err::label_twice: return code == tok::LABELNAME;
    case err::unknown_menu:
    case err::menu_change:
    case err::menu_begin:
    case err::menu_end: return code == tok::MENUNAME;
    case err::text_outside_text_menu:
    case err::unknown_parameter:
    case err::text_parameter:
    case err::numeric_parameter: return code == tok::PARAMNAME;
    case err::integer_section: return code == tok::INTEGER;
    case err::double_section: return code == tok::DOUBLE;
    case err::point_section: return code == tok::PUNKT;
    case err::string_section: return code == tok::CHARACTER;
    case err::label_section: return code == tok::MARKE;
    default: return false;
  }
}

}  // namespace

void DiagnosticRecorder::token_taken(int32_t code, const Scanner& scanner) {
  recent_[taken_count_ % kept_tokens] = {code, scanner.token_value(), diag_.line(), scanner.token_start(),
                                         scanner.token_end()};
  ++taken_count_;
  if (next_ != nullptr) next_->token_taken(code, scanner);
}

// The statement is the tokens since the last line end; when the newest
// token is that line end, the statement is the line it ended.
const DiagnosticRecorder::Taken* DiagnosticRecorder::concerned_token(int32_t number) const {
  const std::size_t kept = taken_count_ < kept_tokens ? taken_count_ : kept_tokens;
  for (std::size_t back = 0; back < kept; ++back) {
    const Taken& t = recent_[(taken_count_ - 1 - back) % kept_tokens];
    if (t.code == tok::EOL) {
      if (back == 0) continue;
      return nullptr;
    }
    if (concerns(number, t.code, t.value)) return &t;
  }
  return nullptr;
}

void DiagnosticRecorder::reporting(Event event, int32_t number, std::string_view detail) {
  const std::size_t offset = err_.size();
  if (event == Event::numbered_error) {
    if (const Taken* t = concerned_token(number)) {
      marks_.push_back({event, number, diag_.line(), t->line, t->start, t->end, offset, {}});
      return;
    }
  }
  // The scanner's token is on the reported line unless it was the line's
  // end (then the line counter has moved on, or nothing was read yet).
  const char* line = scanner_.line_text();
  const int start = scanner_.token_start();
  const bool at_line_end = line[start] == '\0' || line[start] == '\n' ||
                           (line[start] == '/' && line[start + 1] == '/');
  marks_.push_back({event, number, diag_.line(), diag_.line(), at_line_end ? -1 : start,
                    at_line_end ? -1 : scanner_.token_end(), offset, std::string(detail)});
}

std::vector<Diagnostic> preparation_messages(const std::string& printed) {
  std::vector<Diagnostic> messages;
  std::size_t at = next_message(printed, 0);
  while (at != std::string::npos) {
    const std::size_t next = next_message(printed, at + 1);
    const std::string console = printed.substr(at, next == std::string::npos ? std::string::npos : next - at);
    Diagnostic d;
    d.kind = DiagnosticKind::string_header;
    d.console = console;
    d.text = plain_text(console);
    if (console.rfind("Zeile ", 0) == 0) {
      d.where.line = static_cast<int32_t>(std::strtol(console.c_str() + 6, nullptr, 10));
      const std::size_t colon = d.text.find(": ");
      if (colon != std::string::npos) d.text.erase(0, colon + 2);
    }
    d.printed_line = d.where.line;
    messages.push_back(std::move(d));
    at = next;
  }
  return messages;
}

std::vector<Diagnostic> DiagnosticRecorder::diagnostics(const std::string& console,
                                                        const ColumnMap& columns, bool ended) const {
  std::vector<Diagnostic> found = preparation_messages(console.substr(0, preparation_end_));
  for (std::size_t i = 0; i < marks_.size(); ++i) {
    const Mark& m = marks_[i];
    const std::size_t to = i + 1 < marks_.size() ? marks_[i + 1].offset : console.size();
    Diagnostic d;
    d.kind = kind_of(m.event);
    d.number = m.number;
    d.where = m.start < 0 ? SourceSpan{m.line, -1, 0} : columns.span(m.line, m.start, m.end);
    d.printed_line = m.printed_line;
    d.console = console.substr(m.offset, to - m.offset);
    if (m.event == Event::numbered_error) {
      const char* text = error_text(m.number);
      d.text = text != nullptr ? text : "";
    } else if (m.event == Event::syntax_error) {
      d.expected = m.expected;
    } else {
      d.text = plain_text(d.console);
      d.where = {};
      d.printed_line = 0;
    }
    found.push_back(std::move(d));
  }
  if (ended && !found.empty()) found.back().ends_compilation = true;
  return found;
}

}  // namespace dravo
