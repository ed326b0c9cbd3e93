// The macro frame and the menu lines: header, title, trailer, menu blocks,
// TEXT lines and layer lines.
#include "parse/code_gen.h"

#include "driver/compilation.h"
#include "lex/keywords.h"
#include "output/opcodes.h"

namespace dravo {

namespace {

// The header's Version word.
constexpr int32_t macro_file_version = 8;

}  // namespace

// header_done: %empty   RULE 6
// Reduced before the next token is read, so that the line after the header
// already knows every keyword. The rest of the header: Version, then zeros
// for Bildpointer, the two Dlgpointer words, Kennung1 and Kennung2.
void CodeGen::header_done() {
  register_keywords(c_.symbols);
  c_.writer.emit4(macro_file_version, 0, 0, 0);
  c_.writer.emit2(0, 0);
}

// title_line: MWTITEL '=' STRING EOL   RULE 8
void CodeGen::title(const ParseValue& text) {
  c_.writer.emit_string(op::TITEL, 0, text.value, text.text);
}

// title_line: %empty   RULE 9
void CodeGen::no_title() { c_.writer.emit3(op::TITEL, 0, 0); }

// macro_trailer: ENDE trailer_close MAKRO EOL   RULE 11
void CodeGen::trailer_line() { c_.writer.emit1(op::MAKEND); }

// macro_trailer: %empty   RULE 12
// The declarations stay open here, unlike before the trailer line.
void CodeGen::no_trailer() { c_.writer.emit1(op::MAKEND); }

// menu_line: MENUNAME EOL   RULE 41
void CodeGen::menu_repeat(int32_t) {}

// menu_line: BEGIN MENUNAME EOL   RULE 42
void CodeGen::menu_begin(int32_t) {}

// menu_line: MENU_F1 EOL   RULE 43
void CodeGen::menu_f1() {}

// menu_line: ENDE MENUNAME EOL   RULE 44
void CodeGen::menu_end(int32_t) {}

// menu_line: TEXT '=' string_expr   RULE 45
void CodeGen::text_line(int32_t) {}

// menu_line: MENUNAME '(' int_expr ';' int_expr ')' EOL   RULE 46
void CodeGen::layer_line(int32_t, int32_t, int32_t) {}

}  // namespace dravo
