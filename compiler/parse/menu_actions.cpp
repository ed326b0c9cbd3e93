// The macro frame and the menu lines: header, title, trailer, menu blocks,
// TEXT lines and layer lines.
#include "parse/code_gen.h"

#include "parse/compilation.h"
#include "lex/keywords.h"
#include "lex/tokens.h"
#include "output/opcodes.h"
#include "parse/error_numbers.h"

namespace dravo {

namespace {

// The header's Version word.
constexpr int32_t macro_file_version = 8;

constexpr int32_t no_menu = 0;

// The two layer menus: a layer line naming one writes its instruction.
struct LayerMenu {
  int32_t menu;
  int32_t opcode;
};
constexpr LayerMenu layer_menus[] = {{15000, op::EBEIN}, {16000, op::EBAUS}};

// The instruction of a layer line naming menu; 0 for any other menu.
constexpr int32_t layer_opcode(int32_t menu) {
  for (const LayerMenu& layer : layer_menus) {
    if (layer.menu == menu) return layer.opcode;
  }
  return 0;
}

// A menu name that the definition file does not know arrives as 0.
bool known_menu(Diagnostics& diag, int32_t menu) {
  if (menu >= 1) return true;
  diag.report_error(err::unknown_menu);
  return false;
}

// Whether a menu line names the open block's own menu; error otherwise.
bool names_open_menu(Diagnostics& diag, int32_t menu, int32_t current_menu, int32_t error) {
  if (!known_menu(diag, menu)) return false;
  if (menu == current_menu) return true;
  diag.report_error(error);
  return false;
}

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
void CodeGen::title(TokenText text) {
  c_.writer.emit_string(op::TITEL, 0, text.length, text.text);
}

// title_line: %empty   RULE 9
void CodeGen::no_title() { c_.writer.emit3(op::TITEL, 0, 0); }

// macro_trailer: ENDE trailer_close MAKRO EOL   RULE 11
void CodeGen::trailer_line() { c_.writer.emit1(op::MAKEND); }

// macro_trailer: %empty   RULE 12
// The declarations stay open here, unlike before the trailer line.
void CodeGen::no_trailer() { c_.writer.emit1(op::MAKEND); }

// menu_line: MENUNAME EOL   RULE 41
// A bare menu line may only repeat the open block's own menu.
void CodeGen::menu_repeat(int32_t menu) {
  if (names_open_menu(c_.diag, menu, current_menu_, err::menu_change)) c_.writer.emit1(menu);
}

// menu_line: BEGIN MENUNAME EOL   RULE 42
// Menu blocks do not nest. The menu number is an instruction of its own.
void CodeGen::menu_begin(int32_t menu) {
  if (!known_menu(c_.diag, menu)) return;
  close_declarations();
  if (current_menu_ != no_menu) {
    report(err::menu_begin);
    return;
  }
  current_menu_ = menu;
  c_.writer.emit1(menu);
}

// menu_line: MENU_F1 EOL   RULE 43
// Whatever menu is open.
void CodeGen::menu_f1() { c_.writer.emit1(op::F1); }

// menu_line: ENDE MENUNAME EOL   RULE 44
// A wrong end leaves the open block open.
void CodeGen::menu_end(int32_t menu) {
  if (!names_open_menu(c_.diag, menu, current_menu_, err::menu_end)) return;
  c_.writer.emit1(op::MENU_END);
  current_menu_ = no_menu;
}

// menu_line: TEXT '=' string_expr   RULE 45
void CodeGen::text_line(int32_t s) {
  c_.writer.emit2(op::TEXT, s);
  c_.symbols.reset_temps();
}

// menu_line: MENUNAME '(' int_expr ';' int_expr ')' EOL   RULE 46
// A layer line names one of the two layer menus and stands inside a block of
// one of them; the temporaries go back whatever became of it.
void CodeGen::layer_line(int32_t menu, int32_t a, int32_t b) {
  if (known_menu(c_.diag, menu)) {
    const int32_t opcode = layer_opcode(menu);
    if (opcode == 0 || layer_opcode(current_menu_) == 0) {
      report(err::menu_change);
    } else {
      c_.writer.emit3(opcode, a, b);
    }
  }
  c_.symbols.reset_temps();
}

// A TEXT line or a layer line that comes before the declaration part is
// closed closes it first, as a menu beginning does, so that its temporaries
// are numbered after the final layout. The token after TEXT, or the '(' after
// a menu name, is read only once that word is shifted, that is once every
// action before the line has run (the title line among them).
void CodeGen::token_taken(int32_t code) {
  const int32_t previous = previous_token_;
  previous_token_ = code;
  if (previous == tok::TEXT || (code == '(' && previous == tok::MENUNAME)) close_declarations();
}

}  // namespace dravo
