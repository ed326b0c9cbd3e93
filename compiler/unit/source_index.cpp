#include "unit/source_index.h"

#include <algorithm>
#include <cstring>
#include <unordered_map>

#include "lex/symbol_table.h"
#include "lex/tokens.h"

namespace dravo {

namespace {

// A recorded EOL is the "//" of a comment (plain line ends are not kept).
constexpr int32_t comment_code = tok::EOL;

bool is_name_code(int32_t code) {
  return code == tok::IDENT || code == tok::STRNAME || code == tok::LABELNAME;
}

bool is_declaration_keyword(int32_t code) { return code >= tok::INTEGER && code <= tok::MARKE; }

TokenClass class_of_code(int32_t code) {
  switch (code) {
    case tok::INTNUM:
    case tok::REALNUM: return TokenClass::number;
    case tok::STRING: return TokenClass::string;
    case tok::INTFORMAT:
    case tok::REALFORMAT: return TokenClass::format;
    case comment_code: return TokenClass::comment;
    case tok::MENUNAME:
    case tok::MENU_F1: return TokenClass::menu_name;
    case tok::PARAMNAME: return TokenClass::parameter_name;
    case tok::RELOP:
    case tok::DOT_X:
    case tok::DOT_Y:
    case tok::DOT_Z: return TokenClass::operator_;
    default: return code < 256 ? TokenClass::operator_ : TokenClass::keyword;
  }
}

NameKind kind_of_symbol(int32_t symbol_kind) {
  switch (symbol_kind) {
    case kind::INTEGER: return NameKind::integer;
    case kind::DOUBLE: return NameKind::double_;
    case kind::PUNKT: return NameKind::point;
    case kind::STRING: return NameKind::character;
    case kind::MARKE: return NameKind::label;
    default: return NameKind::undeclared;
  }
}

TokenClass class_of_name(NameKind name_kind) {
  switch (name_kind) {
    case NameKind::macro: return TokenClass::macro_name;
    case NameKind::integer: return TokenClass::integer_variable;
    case NameKind::double_: return TokenClass::double_variable;
    case NameKind::point: return TokenClass::point_variable;
    case NameKind::character: return TokenClass::character_variable;
    case NameKind::label: return TokenClass::label;
    case NameKind::undeclared: break;
  }
  return TokenClass::undeclared_name;
}

// The blocks, opened and closed by their keywords as they come; a block
// whose end is missing stays open (last_line 0), and so does every block
// opened inside it when an outer one's end closes it.
class BlockTracker {
 public:
  void take(int32_t code, int32_t previous_code, int32_t line) {
    switch (code) {
      case tok::MAKRO:
        if (previous_code == tok::BEGIN) open(BlockKind::macro, line);
        if (previous_code == tok::ENDE) close(BlockKind::macro, line);
        break;
      case tok::MENUNAME:
        if (previous_code == tok::BEGIN) open(BlockKind::menu, line);
        if (previous_code == tok::ENDE) close(BlockKind::menu, line);
        break;
      case tok::IF: open(BlockKind::if_block, line); break;
      case tok::ELSE:
        if (SourceBlock* block = innermost(BlockKind::if_block)) block->else_line = line;
        break;
      case tok::ENDIF: close(BlockKind::if_block, line); break;
      case tok::WHILE: open(BlockKind::while_block, line); break;
      case tok::ENDWHILE: close(BlockKind::while_block, line); break;
      case tok::REPEAT: open(BlockKind::repeat_block, line); break;
      case tok::UNTIL: close(BlockKind::repeat_block, line); break;
      default: break;
    }
  }
  std::vector<SourceBlock>& blocks() { return blocks_; }

 private:
  void open(BlockKind kind, int32_t line) {
    open_.push_back(blocks_.size());
    blocks_.push_back({kind, line, 0, 0});
  }
  std::vector<std::size_t>::iterator innermost_open(BlockKind kind) {
    auto found = std::find_if(open_.rbegin(), open_.rend(),
                              [&](std::size_t i) { return blocks_[i].kind == kind; });
    return found == open_.rend() ? open_.end() : std::prev(found.base());
  }
  SourceBlock* innermost(BlockKind kind) {
    const auto found = innermost_open(kind);
    return found == open_.end() ? nullptr : &blocks_[*found];
  }
  void close(BlockKind kind, int32_t line) {
    const auto found = innermost_open(kind);
    if (found == open_.end()) return;
    blocks_[*found].last_line = line;
    open_.erase(found, open_.end());
  }

  std::vector<SourceBlock> blocks_;
  std::vector<std::size_t> open_;  // indices into blocks_, innermost last
};

// The names in order of first appearance; a macro's name is kept apart from
// a variable of the same spelling.
class NameCollector {
 public:
  explicit NameCollector(SymbolTable& symbols) : symbols_(symbols) {}

  DeclaredName& name(const std::string& text, bool macro) {
    const std::string key = macro ? "\n" + text : text;
    const auto [found, added] = by_key_.try_emplace(key, names_.size());
    if (added) names_.push_back({text, macro ? NameKind::macro : kind_of(text), {}, {}, {}});
    return names_[found->second];
  }
  std::vector<DeclaredName>& names() { return names_; }

 private:
  NameKind kind_of(const std::string& text) {
    std::vector<char> spelled(text.begin(), text.end());
    spelled.push_back('\0');
    const int32_t number = symbols_.sym_lookup(spelled.data());
    return number == 0 ? NameKind::undeclared : kind_of_symbol(symbols_.sym_kind(number));
  }

  SymbolTable& symbols_;
  std::unordered_map<std::string, std::size_t> by_key_;
  std::vector<DeclaredName> names_;
};

}  // namespace

void IndexRecorder::token_taken(int32_t code, const Scanner& scanner) {
  if (code == tok::END) return;
  const char* line = scanner.line_text();
  const int start = scanner.token_start();
  if (code == tok::EOL) {
    // The scanner has counted the line already.
    if (line[start] != '/') return;
    taken_.push_back({comment_code, diag_.line() - 1, start,
                      static_cast<int>(std::strlen(line + start)) + start, {}});
    return;
  }
  taken_.push_back({code, diag_.line(), start, scanner.token_end(),
                    is_name_code(code) ? std::string(scanner.word_text()) : std::string()});
}

SourceIndex IndexRecorder::build(SymbolTable& symbols, const ColumnMap& columns) const {
  SourceIndex index;
  BlockTracker blocks;
  NameCollector names(symbols);
  const auto& header = columns.header_lines();
  if (!header.empty()) {
    blocks.blocks().push_back({BlockKind::string_header, header.front().line, header.back().line, 0});
  }
  auto header_line = header.begin();
  int32_t line = 0;
  int32_t first_code = 0;     // of the current line
  int32_t previous_code = 0;  // on the current line, 0 at its start
  for (std::size_t i = 0; i < taken_.size(); ++i) {
    const Taken& t = taken_[i];
    if (t.line != line) {
      line = t.line;
      first_code = t.code;
      previous_code = 0;
    }
    while (header_line != header.end() && header_line->line < t.line) ++header_line;
    if (header_line != header.end() && header_line->line == t.line) {
      // A header line is one comment to the scanner: it is indexed whole (a
      // blank one not at all).
      if (header_line->length > 0) {
        index.tokens.push_back({{t.line, 0, header_line->length}, TokenClass::string_definition, t.code});
      }
      continue;
    }
    const SourceSpan span = columns.span(t.line, t.start, t.end);
    TokenClass token_class = class_of_code(t.code);
    if (is_name_code(t.code)) {
      const bool macro = first_code == tok::BEGIN && previous_code == tok::MAKRO;
      DeclaredName& name = names.name(t.name, macro);
      token_class = class_of_name(name.kind);
      const bool placed = t.code == tok::LABELNAME && previous_code == 0 && i + 1 < taken_.size() &&
                          taken_[i + 1].line == t.line && taken_[i + 1].code == ':';
      if (name.declaration.line == 0 && (macro || is_declaration_keyword(first_code))) {
        name.declaration = span;
      } else if (placed && name.placement.line == 0) {
        name.placement = span;
      } else {
        name.references.push_back(span);
      }
    }
    index.tokens.push_back({span, token_class, t.code});
    blocks.take(t.code, previous_code, t.line);
    previous_code = t.code;
  }
  index.names = std::move(names.names());
  index.blocks = std::move(blocks.blocks());
  std::stable_sort(index.blocks.begin(), index.blocks.end(),
                   [](const SourceBlock& a, const SourceBlock& b) { return a.first_line < b.first_line; });
  return index;
}

}  // namespace dravo
