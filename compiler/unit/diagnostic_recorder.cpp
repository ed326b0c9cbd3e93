#include "unit/diagnostic_recorder.h"

#include <cstdlib>
#include <cstring>
#include <string_view>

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

}  // namespace

void DiagnosticRecorder::reporting(Event event, int32_t number) {
  // The scanner's token is on the reported line unless it was the line's
  // end (then the line counter has moved on, or nothing was read yet).
  const char* line = scanner_.line_text();
  const int start = scanner_.token_start();
  const bool at_line_end = line[start] == '\0' || line[start] == '\n' ||
                           (line[start] == '/' && line[start + 1] == '/');
  marks_.push_back({event, number, diag_.line(), at_line_end ? -1 : start,
                    at_line_end ? -1 : scanner_.token_end(), err_.size()});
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
    d.console = console.substr(m.offset, to - m.offset);
    if (m.event == Event::numbered_error) {
      const char* text = error_text(m.number);
      d.text = text != nullptr ? text : "";
    } else if (m.event != Event::syntax_error) {
      d.text = plain_text(d.console);
      d.where = {};
    }
    found.push_back(std::move(d));
  }
  if (ended && !found.empty()) found.back().ends_compilation = true;
  return found;
}

}  // namespace dravo
