#include "declaration_place.h"

#include <vector>

#include "lex/tokens.h"

namespace korvlsp {

namespace {

// The scanner's codes of the declaring words run in the order of the
// sections: INTEGER, DOUBLE, PUNKT, CHARACTER, MARKE.
int32_t section_of(int32_t code) {
  return code >= dravo::tok::INTEGER && code <= dravo::tok::MARKE ? code - dravo::tok::INTEGER + 1 : 0;
}

int32_t section_of(dravo::NameKind kind) {
  switch (kind) {
    case dravo::NameKind::integer: return section_of(dravo::tok::INTEGER);
    case dravo::NameKind::double_: return section_of(dravo::tok::DOUBLE);
    case dravo::NameKind::point: return section_of(dravo::tok::PUNKT);
    case dravo::NameKind::character: return section_of(dravo::tok::CHARACTER);
    case dravo::NameKind::label: return section_of(dravo::tok::MARKE);
    default: return 0;
  }
}

struct TokenLine {
  int32_t line;
  int32_t first_code;
  int32_t second_code;  // 0 when the line has one token
};

// The lines that hold tokens (comments and string definitions are none),
// with their first two tokens.
std::vector<TokenLine> token_lines(const dravo::SourceIndex& index) {
  std::vector<TokenLine> lines;
  for (const dravo::SourceToken& t : index.tokens) {
    if (t.token_class == dravo::TokenClass::comment || t.token_class == dravo::TokenClass::string_definition)
      continue;
    if (!lines.empty() && lines.back().line == t.span.line) {
      if (lines.back().second_code == 0) lines.back().second_code = t.code;
      continue;
    }
    lines.push_back({t.span.line, t.code, 0});
  }
  return lines;
}

}  // namespace

int32_t declaration_place(const dravo::SourceIndex& index, dravo::NameKind kind) {
  const std::vector<TokenLine> lines = token_lines(index);
  std::size_t i = 0;
  while (i < lines.size() && !(lines[i].first_code == dravo::tok::BEGIN && lines[i].second_code == dravo::tok::MAKRO))
    ++i;
  if (i == lines.size()) return 0;
  int32_t after = lines[i++].line;
  if (i < lines.size() && lines[i].first_code == dravo::tok::MWTITEL) after = lines[i++].line;
  const int32_t wanted = section_of(kind);
  for (; i < lines.size(); ++i) {
    const int32_t section = section_of(lines[i].first_code);
    // The first statement closes the declaration part; a later section
    // must stay after the new line.
    if (section == 0 || section > wanted) break;
    after = lines[i].line;
  }
  return after;
}

}  // namespace korvlsp
