// Keys, cursor and zoom statements, and the commands with their operands.
#include "parse/code_gen.h"

#include "driver/compilation.h"

namespace dravo {

// simple_statement: CURSOR '(' real_expr ',' real_expr ')'   RULE 57
void CodeGen::cursor_move(int32_t, int32_t, int32_t) {}

// simple_statement: CURSOR   RULE 58
void CodeGen::cursor_key(int32_t) {}

// simple_statement: CSDOPP   RULE 59
// simple_statement: CSHALB   RULE 60
// simple_statement: F3   RULE 61
// simple_statement: F4   RULE 62
// simple_statement: F5   RULE 63
// simple_statement: F6   RULE 64
// simple_statement: BACKSPACE   RULE 65
// simple_statement: SF10   RULE 66
// simple_statement: CF3   RULE 67
// simple_statement: CF4   RULE 68
// simple_statement: CSF3   RULE 69
// simple_statement: CSF5   RULE 70
// simple_statement: CSF6   RULE 71
// simple_statement: S_F1   RULE 72
// simple_statement: S_F7   RULE 73
void CodeGen::key(int32_t) {}

// simple_statement: CMREL '(' real_expr ',' real_expr ')'   RULE 74
void CodeGen::cursor_relative(int32_t, int32_t) {}

// simple_statement: CMABS '(' real_expr ',' real_expr ')'   RULE 75
void CodeGen::cursor_absolute(int32_t, int32_t) {}

// simple_statement: TEILEN '(' point_var ',' point_var ',' real_expr ')'   RULE 76
void CodeGen::divide_points(int32_t, int32_t, int32_t) {}

// zoom_mark_1: %empty   RULE 80
void CodeGen::zoom_mark_1() {}

// zoom_mark_2: %empty   RULE 81
void CodeGen::zoom_mark_2() {}

// zoom_statement: ZOOM EOL zoom_mark_1 zoom_lines ZOOM EOL zoom_mark_2 zoom_lines ZOOM EOL   RULE 82
void CodeGen::zoom_block() {}

// zoom_statement: BNEU   RULE 83
void CodeGen::bneu() {}

// zoom_statement: ZOOMVER   RULE 84
void CodeGen::zoomver() {}

// command: EINPARAM '(' PARAMNAME ')'   RULE 85
void CodeGen::einparam(int32_t) {}

// command: EINVAR '(' STRING ',' num_var ')'   RULE 86
void CodeGen::einvar(const ParseValue&, int32_t) {}

// command: EINPUNKT '(' STRING ',' point_var ')'   RULE 87
void CodeGen::einpunkt(const ParseValue&, int32_t) {}

// command: SETPUNKT '(' point_var ')'   RULE 88
void CodeGen::setpunkt(int32_t) {}

// command: CPUNKT '(' point_var ')'   RULE 89
void CodeGen::cpunkt(int32_t) {}

// command: LOADINIT '(' STRING ',' num_var ')'   RULE 90
void CodeGen::loadinit(const ParseValue&, int32_t) {}

// command: GETINIT '(' STRING ',' num_var ')'   RULE 91
void CodeGen::getinit_variable(const ParseValue&, int32_t) {}

// command: GETINIT '(' STRING ',' PARAMNAME ')'   RULE 92
void CodeGen::getinit_parameter(const ParseValue&, int32_t) {}

// command: GETINIT '(' STRING ',' string_var ')'   RULE 93
void CodeGen::getinit_string(const ParseValue&, int32_t) {}

// command: PUTINIT '(' STRING ',' num_var ')'   RULE 94
void CodeGen::putinit_variable(const ParseValue&, int32_t) {}

// command: PUTINIT '(' STRING ',' PARAMNAME ')'   RULE 95
void CodeGen::putinit_parameter(const ParseValue&, int32_t) {}

// command: PUTINIT '(' STRING ',' string_var ')'   RULE 96
void CodeGen::putinit_string(const ParseValue&, int32_t) {}

// command: SAVEPARAMS   RULE 97
void CodeGen::saveparams() {}

// command: CUTGG '(' point_var ',' point_var ',' point_var ',' point_var ',' point_var ',' num_var ')'   RULE 98
// command: CUTSG '(' point_var ',' point_var ',' point_var ',' point_var ',' point_var ',' num_var ')'   RULE 99
// command: CUTSS '(' point_var ',' point_var ',' point_var ',' point_var ',' point_var ',' num_var ')'   RULE 100
// command: CUTGK '(' point_var ',' point_var ',' point_var ',' point_var ',' point_var ',' point_var ',' point_var ',' num_var ')'   RULE 101
// command: CUTSK '(' point_var ',' point_var ',' point_var ',' point_var ',' point_var ',' point_var ',' point_var ',' num_var ')'   RULE 102
// command: CUTKK '(' point_var ',' point_var ',' point_var ',' point_var ',' point_var ',' point_var ',' point_var ',' point_var ',' num_var ')'   RULE 103
void CodeGen::cut(int32_t, std::initializer_list<int32_t>, int32_t) {}

// command: STRCPY '(' string_var ',' string_expr ')'   RULE 104
void CodeGen::string_copy(int32_t, int32_t) {}

// command: STRCAT '(' string_var ',' string_expr ')'   RULE 105
void CodeGen::string_append(int32_t, int32_t) {}

// command: GETBLOCVAR '(' int_expr ',' num_var ')'   RULE 106
void CodeGen::getblocvar(int32_t, int32_t) {}

// command: GETBLOCSTRING '(' int_expr ',' string_var ')'   RULE 107
void CodeGen::getblocstring(int32_t, int32_t) {}

// command: GETBLOCPKT '(' int_expr ',' point_var ')'   RULE 108
void CodeGen::getblocpkt(int32_t, int32_t) {}

// command: PUTBLOCVAR '(' int_expr ',' num_var ')'   RULE 109
void CodeGen::putblocvar(int32_t, int32_t) {}

// command: PUTBLOCSTRING '(' int_expr ',' string_var ')'   RULE 110
void CodeGen::putblocstring(int32_t, int32_t) {}

// command: PUTBLOCPKT '(' int_expr ',' point_var ')'   RULE 111
void CodeGen::putblocpkt(int32_t, int32_t) {}

// setver_first: %empty   RULE 112
void CodeGen::setver_first(int32_t) {}

// command: SETVER '(' INTNUM ',' setver_first INTNUM ')'   RULE 113
void CodeGen::setver(int32_t) {}

// command: GETVERINFO '(' int_var ',' int_var ')'   RULE 114
void CodeGen::getverinfo(int32_t, int32_t) {}

// command: DLGINIT '(' ')'   RULE 115
void CodeGen::dlginit() {}

// command: DLGSETINT '(' int_expr ',' int_var ',' int_expr ',' int_expr ')'   RULE 116
// command: DLGSETDBL '(' int_expr ',' double_var ',' real_expr ',' real_expr ',' int_expr ')'   RULE 117
// command: DLGSETSTRING '(' int_expr ',' string_var ',' int_expr ')'   RULE 118
// command: DLGSETCOL '(' int_expr ',' int_var ',' int_expr ',' int_expr ',' int_expr ')'   RULE 119
// command: DLGSETLTP '(' int_expr ',' int_var ',' int_expr ',' int_expr ',' int_expr ')'   RULE 120
// command: DLGSET2DFONT '(' int_expr ',' int_var ')'   RULE 121
// command: DLGSETCHECK '(' int_expr ',' int_var ')'   RULE 122
// command: DLGSETRADIO '(' int_expr ',' int_var ')'   RULE 123
// command: DLGSETTOGGLE '(' int_expr ',' int_var ',' string_expr ')'   RULE 124
// command: DLGSETSTATIC '(' int_expr ',' string_expr ')'   RULE 125
// command: DLGSETSUBDLG '(' int_expr ',' int_expr ')'   RULE 126
// command: DLGSHOW '(' int_expr ',' int_var ')'   RULE 127
// command: EINPUNKTEX '(' string_expr ',' point_var ',' int_var ')'   RULE 128
void CodeGen::dialog_call(int32_t, std::initializer_list<int32_t>) {}

// command: GETFONTNAME '(' int_expr ',' string_var ')'   RULE 129
void CodeGen::getfontname(int32_t, int32_t) {}

// command: GETLTYPNAME '(' int_expr ',' string_var ')'   RULE 130
void CodeGen::getltypname(int32_t, int32_t) {}

// input_window: EINWIN '(' STRING ',' int_expr ',' int_expr ',' int_expr ')'   RULE 204
void CodeGen::input_window(const ParseValue&, int32_t, int32_t, int32_t) {}

// window_line: MWZEILE '[' int_expr ']' '=' STRING ',' num_var ',' int_expr ',' int_expr   RULE 205
void CodeGen::window_line_double(int32_t, const ParseValue&, int32_t, int32_t, int32_t) {}

// window_line: MWZEILE '[' int_expr ']' '=' STRING ',' num_var ',' int_expr   RULE 206
void CodeGen::window_line_int(int32_t, const ParseValue&, int32_t, int32_t) {}

// window_line: MWZEILE '[' int_expr ']' '=' STRING ',' string_var ',' int_expr   RULE 207
void CodeGen::window_line_string(int32_t, const ParseValue&, int32_t, int32_t) {}

}  // namespace dravo
