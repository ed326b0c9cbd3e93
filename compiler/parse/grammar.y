/* The grammar of the macro language. Rules are written in the order of the
   language's own rule numbers 2 to 207 (rule 1 is Bison's $accept), so that
   the rule numbers of Bison's report are ours minus one and those of the
   generated tables (yyn) are ours. Every action is one call into CodeGen;
   what the rules compile to lives in the *_actions.cpp files. */

%code requires {
#include "parse/parser_context.h"
}

%code {
#include <cstdio>
#include <string_view>
#include <vector>

#include "parse/code_gen.h"
#include "parse/token_handover.h"
#include "output/opcodes.h"
#include "lex/symbol_table.h"

// The stacks hold 200 entries and never grow: filling the last one reports a
// syntax error and the parse returns 2.
#define YYINITDEPTH 200
#define YYMAXDEPTH 200
// The trace goes where set_parse_trace() says, not to stderr.
#define YYFPRINTF(stream, ...) dravo::parse_trace_print(__VA_ARGS__)

static int dravo_yylex(DRAVO_YYSTYPE* value, dravo::ParserContext& ctx);
static void dravo_yyerror(dravo::ParserContext& ctx, const char* message);
static bool error_reports_resume(int lookahead);

}

/* C skeleton compiled as C++: its stacks can be fixed in size. */
%skeleton "yacc.c"
/* Reentrant: all parser state lives in one call of the parser. */
%define api.pure full
/* Our names, so that the generated ones clash with nothing. */
%define api.prefix {dravo_yy}
/* Token enumerators TOK_EOL, ...; the plain names are taken by C++ and us. */
%define api.token.prefix {TOK_}
/* Every stack entry is one ParseValue. */
%define api.value.type {dravo::ParseValue}
/* No lookahead correction (parse.lac): a state whose default reduction is
   an empty rule reduces it before an error in the lookahead is seen. That
   keeps "after the header" a recovery point (title_line is reduced first),
   and every empty rule reduced that way (close_simple, title_line,
   trailer_close) has an effect that cannot happen twice. */
/* Bison's trace of shifts and reductions, switched on by set_parse_trace(). */
%define parse.trace
/* A syntax error hands the tokens the current state expects (from the
   tables, see yyreport_syntax_error) to the diagnostics as data; the printed
   line stays the same. A full stack still reports through yyerror. */
%define parse.error custom
/* Every conflict is one of the operator conflicts that precedence decides. */
%expect 0

%parse-param {dravo::ParserContext& ctx}
%lex-param {dravo::ParserContext& ctx}

/* Token codes are the scanner's; the parser checks they agree with lex/tokens.h. */
%token EOL 258 BEGIN 259 MAKRO 260 ENDE 261 MENU_F1 262
%token INTEGER 263 DOUBLE 264 PUNKT 265 CHARACTER 266 MARKE 267
%token DOT_X 268 DOT_Y 269 DOT_Z 270 MENUNAME 271 RESERVED_272 272 RESERVED_273 273
%token PARAMNAME 274 TEXT 275 VARTEXT 276 INTFORMAT 277 REALFORMAT 278 STRING 279
%token GETSTRING 280 ZOOM 281 ZOOMVER 282 CMREL 283 CMABS 284 CURSOR 285
%token CSDOPP 286 CSHALB 287 F3 288 F4 289 F5 290 F6 291 SF10 292 BACKSPACE 293
%token CF3 294 CF4 295 CSF3 296 CSF5 297 CSF6 298 S_F1 299 S_F7 300 BNEU 301
%token EINTEXT 302 EINPARAM 303 EINPUNKT 304 EINVAR 305 SETPUNKT 306 CPUNKT 307
%token WURZEL 308 POT 309 DBLE 310 INT 311 DISTANZ 312 TEILEN 313 WINKEL 314
%token REALNUM 315 INTNUM 316 IDENT 317 STRNAME 318 GOTO 319 LABELNAME 320
%token FOR 321 TO 322 STEP 323 ENDFOR 324 WHILE 325 ENDWHILE 326 REPEAT 327
%token UNTIL 328 IF 329 THEN 330 ELSE 331 ENDIF 332 RELOP 333 TRUE 334 FALSE 335
%token ABS 336 ACOS 337 ASIN 338 ATAN 339 COS 340 SIN 341 TAN 342 EINWIN 343
%token MWTITEL 344 MWZEILE 345 LOADINIT 346 GETINIT 347 PUTINIT 348
%token GETBLOCVAR 349 GETBLOCSTRING 350 GETBLOCPKT 351 PUTBLOCVAR 352
%token PUTBLOCSTRING 353 PUTBLOCPKT 354 SAVEPARAMS 355 DISTPG 356 IRECHTS 357
%token CUTGG 358 CUTSG 359 CUTSS 360 CUTGK 361 CUTSK 362 CUTKK 363
%token FONTNUMMER 364 STRCPY 365 STRCAT 366 STRCMP 367 STRLEN 368 TEXTLAENGE 369
%token LTYPNUMMER 370 GETFONTNAME 371 GETLTYPNAME 372 SETVER 373 GETVERINFO 374
%token DLGINIT 375 DLGSETINT 376 DLGSETDBL 377 DLGSETSTRING 378 DLGSETCOL 379
%token DLGSETLTP 380 DLGSET2DFONT 381 DLGSETCHECK 382 DLGSETRADIO 383
%token DLGSETTOGGLE 384 DLGSETSTATIC 385 DLGSETSUBDLG 386 DLGSHOW 387
%token EINPUNKTEX 388 OR 389 AND 390 NOT 391 UMINUS 392

/* Lowest first. */
%left OR
%left AND
%precedence NOT
%left '+' '-'
%left '*' '/'
%precedence UMINUS

%start macro_file

%%

/*   2 */ macro_file: blank_lines macro_header statements macro_trailer ;
/*   3 */ macro_file: %empty ;
/*   4 */ blank_lines: blank_lines EOL ;
/*   5 */ blank_lines: %empty ;
/*   6 */ header_done: %empty { ctx.gen.header_done(); } ;
/*   7 */ macro_header: BEGIN MAKRO IDENT EOL header_done title_line ;
/*   8 */ title_line: MWTITEL '=' STRING EOL { ctx.gen.title(ctx.texts.text($3)); } ;
/*   9 */ title_line: %empty { ctx.gen.no_title(); } ;
/*  10 */ trailer_close: %empty { ctx.gen.close_declarations(); } ;
/*  11 */ macro_trailer: ENDE trailer_close MAKRO EOL { ctx.gen.trailer_line(); } ;
/*  12 */ macro_trailer: %empty { ctx.gen.no_trailer(); } ;
/*  13 */ statements: statements line ;
/*  14 */ statements: %empty ;
/*  15 */ statements: error { if (error_reports_resume(yychar)) yyerrok; yyclearin; } ;
/*  16 */ line: declaration ;
/*  17 */ line: statement ;
/*  18 */ line: label_definition statement ;
/*  19 */ line: label_definition EOL ;
/*  20 */ line: EOL ;
/*  21 */ int_section: %empty { ctx.gen.open_section(dravo::kind::INTEGER); } ;
/*  22 */ declaration: INTEGER int_section name_list EOL ;
/*  23 */ double_section: %empty { ctx.gen.open_section(dravo::kind::DOUBLE); } ;
/*  24 */ declaration: DOUBLE double_section name_list EOL ;
/*  25 */ point_section: %empty { ctx.gen.open_section(dravo::kind::PUNKT); } ;
/*  26 */ declaration: PUNKT point_section name_list EOL ;
/*  27 */ string_section: %empty { ctx.gen.open_section(dravo::kind::STRING); } ;
/*  28 */ declaration: CHARACTER string_section name_list EOL ;
/*  29 */ label_section: %empty { ctx.gen.open_section(dravo::kind::MARKE); } ;
/*  30 */ declaration: MARKE label_section name_list EOL ;
/*  31 */ name_list: name_list IDENT { ctx.gen.declare_name($2.value, dravo::scanned_word(ctx)); } ;
/*  32 */ name_list: name_list ',' IDENT { ctx.gen.declare_name($3.value, dravo::scanned_word(ctx)); } ;
/*  33 */ name_list: %empty ;
/*  34 */ statement: menu_line ;
/*  35 */ close_simple: %empty { ctx.gen.close_declarations(); } ;
/*  36 */ statement: close_simple simple_statement EOL ;
/*  37 */ close_zoom: %empty { ctx.gen.close_declarations(); } ;
/*  38 */ statement: close_zoom zoom_statement ;
/*  39 */ close_control: %empty { ctx.gen.close_declarations(); } ;
/*  40 */ statement: close_control control_statement EOL ;
/*  41 */ menu_line: MENUNAME EOL { ctx.gen.menu_repeat($1.value); } ;
/*  42 */ menu_line: BEGIN MENUNAME EOL { ctx.gen.menu_begin($2.value); } ;
/*  43 */ menu_line: MENU_F1 EOL { ctx.gen.menu_f1(); } ;
/*  44 */ menu_line: ENDE MENUNAME EOL { ctx.gen.menu_end($2.value); } ;
/*  45 */ menu_line: TEXT '=' string_expr { ctx.gen.text_line($3.value); } ;
/*  46 */ menu_line: MENUNAME '(' int_expr ';' int_expr ')' EOL { ctx.gen.layer_line($1.value, $3.value, $5.value); } ;
/*  47 */ number_format: INTFORMAT { ctx.gen.int_format(); } ;
/*  48 */ number_format: REALFORMAT { ctx.gen.real_format(); } ;
/*  49 */ simple_statement: num_var '=' expr { ctx.gen.assign_number($1.value, $3.value); } ;
/*  50 */ simple_statement: string_var '=' string_expr { ctx.gen.assign_string($1.value, $3.value); } ;
/*  51 */ simple_statement: string_var '=' PARAMNAME { ctx.gen.assign_text_parameter($1.value, $3.value); } ;
/*  52 */ simple_statement: point_x '=' real_expr { ctx.gen.assign_component($1.value, 1, $3.value); } ;
/*  53 */ simple_statement: point_y '=' real_expr { ctx.gen.assign_component($1.value, 2, $3.value); } ;
/*  54 */ simple_statement: point_z '=' real_expr { ctx.gen.assign_component($1.value, 3, $3.value); } ;
/*  55 */ simple_statement: PARAMNAME '=' real_expr { ctx.gen.set_parameter($1.value, $3.value); } ;
/*  56 */ simple_statement: PARAMNAME '=' string_expr { ctx.gen.set_text_parameter($1.value, $3.value); } ;
/*  57 */ simple_statement: CURSOR '(' real_expr ',' real_expr ')' { ctx.gen.cursor_move($1.value, $3.value, $5.value); } ;
/*  58 */ simple_statement: CURSOR { ctx.gen.cursor_key($1.value); } ;
/*  59 */ simple_statement: CSDOPP { ctx.gen.key(dravo::op::CSDOPP); } ;
/*  60 */ simple_statement: CSHALB { ctx.gen.key(dravo::op::CSHALB); } ;
/*  61 */ simple_statement: F3 { ctx.gen.key(dravo::op::SNPKT); } ;
/*  62 */ simple_statement: F4 { ctx.gen.key(dravo::op::SNSPKT); } ;
/*  63 */ simple_statement: F5 { ctx.gen.key(dravo::op::SNFIGNM); } ;
/*  64 */ simple_statement: F6 { ctx.gen.key(dravo::op::SNFIGMI); } ;
/*  65 */ simple_statement: BACKSPACE { ctx.gen.key(dravo::op::BACKSPACE); } ;
/*  66 */ simple_statement: SF10 { ctx.gen.key(dravo::op::SF10); } ;
/*  67 */ simple_statement: CF3 { ctx.gen.key(dravo::op::CF3); } ;
/*  68 */ simple_statement: CF4 { ctx.gen.key(dravo::op::CF4); } ;
/*  69 */ simple_statement: CSF3 { ctx.gen.key(dravo::op::CSF3); } ;
/*  70 */ simple_statement: CSF5 { ctx.gen.key(dravo::op::CSF5); } ;
/*  71 */ simple_statement: CSF6 { ctx.gen.key(dravo::op::CSF6); } ;
/*  72 */ simple_statement: S_F1 { ctx.gen.key(dravo::op::CSHOME); } ;
/*  73 */ simple_statement: S_F7 { ctx.gen.key(dravo::op::CSDREH); } ;
/*  74 */ simple_statement: CMREL '(' real_expr ',' real_expr ')' { ctx.gen.cursor_relative($3.value, $5.value); } ;
/*  75 */ simple_statement: CMABS '(' real_expr ',' real_expr ')' { ctx.gen.cursor_absolute($3.value, $5.value); } ;
/*  76 */ simple_statement: TEILEN '(' point_var ',' point_var ',' real_expr ')' { ctx.gen.divide_points($3.value, $5.value, $7.value); } ;
/*  77 */ simple_statement: command ;
/*  78 */ simple_statement: input_window ;
/*  79 */ simple_statement: window_line ;
/*  80 */ zoom_mark_1: %empty { ctx.gen.zoom_mark_1(); } ;
/*  81 */ zoom_mark_2: %empty { ctx.gen.zoom_mark_2(); } ;
/*  82 */ zoom_statement: ZOOM EOL zoom_mark_1 zoom_lines ZOOM EOL zoom_mark_2 zoom_lines ZOOM EOL { ctx.gen.zoom_block(); } ;
/*  83 */ zoom_statement: BNEU { ctx.gen.bneu(); } ;
/*  84 */ zoom_statement: ZOOMVER { ctx.gen.zoomver(); } ;
/*  85 */ command: EINPARAM '(' PARAMNAME ')' { ctx.gen.einparam($3.value); } ;
/*  86 */ command: EINVAR '(' STRING ',' num_var ')' { ctx.gen.einvar(ctx.texts.text($3), $5.value); } ;
/*  87 */ command: EINPUNKT '(' STRING ',' point_var ')' { ctx.gen.einpunkt(ctx.texts.text($3), $5.value); } ;
/*  88 */ command: SETPUNKT '(' point_var ')' { ctx.gen.setpunkt($3.value); } ;
/*  89 */ command: CPUNKT '(' point_var ')' { ctx.gen.cpunkt($3.value); } ;
/*  90 */ command: LOADINIT '(' STRING ',' num_var ')' { ctx.gen.loadinit(ctx.texts.text($3), $5.value); } ;
/*  91 */ command: GETINIT '(' STRING ',' num_var ')' { ctx.gen.getinit_variable(ctx.texts.text($3), $5.value); } ;
/*  92 */ command: GETINIT '(' STRING ',' PARAMNAME ')' { ctx.gen.getinit_parameter(ctx.texts.text($3), $5.value); } ;
/*  93 */ command: GETINIT '(' STRING ',' string_var ')' { ctx.gen.getinit_string(ctx.texts.text($3), $5.value); } ;
/*  94 */ command: PUTINIT '(' STRING ',' num_var ')' { ctx.gen.putinit_variable(ctx.texts.text($3), $5.value); } ;
/*  95 */ command: PUTINIT '(' STRING ',' PARAMNAME ')' { ctx.gen.putinit_parameter(ctx.texts.text($3), $5.value); } ;
/*  96 */ command: PUTINIT '(' STRING ',' string_var ')' { ctx.gen.putinit_string(ctx.texts.text($3), $5.value); } ;
/*  97 */ command: SAVEPARAMS { ctx.gen.saveparams(); } ;
/*  98 */ command: CUTGG '(' point_var ',' point_var ',' point_var ',' point_var ',' point_var ',' num_var ')' { ctx.gen.cut(dravo::op::CUTGG, {$3.value, $5.value, $7.value, $9.value, $11.value}, $13.value); } ;
/*  99 */ command: CUTSG '(' point_var ',' point_var ',' point_var ',' point_var ',' point_var ',' num_var ')' { ctx.gen.cut(dravo::op::CUTSG, {$3.value, $5.value, $7.value, $9.value, $11.value}, $13.value); } ;
/* 100 */ command: CUTSS '(' point_var ',' point_var ',' point_var ',' point_var ',' point_var ',' num_var ')' { ctx.gen.cut(dravo::op::CUTSS, {$3.value, $5.value, $7.value, $9.value, $11.value}, $13.value); } ;
/* 101 */ command: CUTGK '(' point_var ',' point_var ',' point_var ',' point_var ',' point_var ',' point_var ',' point_var ',' num_var ')' { ctx.gen.cut(dravo::op::CUTGK, {$3.value, $5.value, $7.value, $9.value, $11.value, $13.value, $15.value}, $17.value); } ;
/* 102 */ command: CUTSK '(' point_var ',' point_var ',' point_var ',' point_var ',' point_var ',' point_var ',' point_var ',' num_var ')' { ctx.gen.cut(dravo::op::CUTSK, {$3.value, $5.value, $7.value, $9.value, $11.value, $13.value, $15.value}, $17.value); } ;
/* 103 */ command: CUTKK '(' point_var ',' point_var ',' point_var ',' point_var ',' point_var ',' point_var ',' point_var ',' point_var ',' num_var ')' { ctx.gen.cut(dravo::op::CUTKK, {$3.value, $5.value, $7.value, $9.value, $11.value, $13.value, $15.value, $17.value}, $19.value); } ;
/* 104 */ command: STRCPY '(' string_var ',' string_expr ')' { ctx.gen.string_copy($3.value, $5.value); } ;
/* 105 */ command: STRCAT '(' string_var ',' string_expr ')' { ctx.gen.string_append($3.value, $5.value); } ;
/* 106 */ command: GETBLOCVAR '(' int_expr ',' num_var ')' { ctx.gen.getblocvar($3.value, $5.value); } ;
/* 107 */ command: GETBLOCSTRING '(' int_expr ',' string_var ')' { ctx.gen.getblocstring($3.value, $5.value); } ;
/* 108 */ command: GETBLOCPKT '(' int_expr ',' point_var ')' { ctx.gen.getblocpkt($3.value, $5.value); } ;
/* 109 */ command: PUTBLOCVAR '(' int_expr ',' num_var ')' { ctx.gen.putblocvar($3.value, $5.value); } ;
/* 110 */ command: PUTBLOCSTRING '(' int_expr ',' string_var ')' { ctx.gen.putblocstring($3.value, $5.value); } ;
/* 111 */ command: PUTBLOCPKT '(' int_expr ',' point_var ')' { ctx.gen.putblocpkt($3.value, $5.value); } ;
/* 112 */ setver_first: %empty { ctx.gen.setver_first(dravo::scanned_int(ctx)); } ;
/* 113 */ command: SETVER '(' INTNUM ',' setver_first INTNUM ')' { ctx.gen.setver(dravo::scanned_int(ctx)); } ;
/* 114 */ command: GETVERINFO '(' int_var ',' int_var ')' { ctx.gen.getverinfo($3.value, $5.value); } ;
/* 115 */ command: DLGINIT '(' ')' { ctx.gen.dlginit(); } ;
/* 116 */ command: DLGSETINT '(' int_expr ',' int_var ',' int_expr ',' int_expr ')' { ctx.gen.dialog_call(dravo::op::DLGSETINT, {$3.value, $5.value, $7.value, $9.value}); } ;
/* 117 */ command: DLGSETDBL '(' int_expr ',' double_var ',' real_expr ',' real_expr ',' int_expr ')' { ctx.gen.dialog_call(dravo::op::DLGSETDBL, {$3.value, $5.value, $7.value, $9.value, $11.value}); } ;
/* 118 */ command: DLGSETSTRING '(' int_expr ',' string_var ',' int_expr ')' { ctx.gen.dialog_call(dravo::op::DLGSETSTRING, {$3.value, $5.value, $7.value}); } ;
/* 119 */ command: DLGSETCOL '(' int_expr ',' int_var ',' int_expr ',' int_expr ',' int_expr ')' { ctx.gen.dialog_call(dravo::op::DLGSETCOL, {$3.value, $5.value, $7.value, $9.value, $11.value}); } ;
/* 120 */ command: DLGSETLTP '(' int_expr ',' int_var ',' int_expr ',' int_expr ',' int_expr ')' { ctx.gen.dialog_call(dravo::op::DLGSETLTP, {$3.value, $5.value, $7.value, $9.value, $11.value}); } ;
/* 121 */ command: DLGSET2DFONT '(' int_expr ',' int_var ')' { ctx.gen.dialog_call(dravo::op::DLGSET2DFONT, {$3.value, $5.value}); } ;
/* 122 */ command: DLGSETCHECK '(' int_expr ',' int_var ')' { ctx.gen.dialog_call(dravo::op::DLGSETCHECK, {$3.value, $5.value}); } ;
/* 123 */ command: DLGSETRADIO '(' int_expr ',' int_var ')' { ctx.gen.dialog_call(dravo::op::DLGSETRADIO, {$3.value, $5.value}); } ;
/* 124 */ command: DLGSETTOGGLE '(' int_expr ',' int_var ',' string_expr ')' { ctx.gen.dialog_call(dravo::op::DLGSETTOGGLE, {$3.value, $5.value, $7.value}); } ;
/* 125 */ command: DLGSETSTATIC '(' int_expr ',' string_expr ')' { ctx.gen.dialog_call(dravo::op::DLGSETSTATIC, {$3.value, $5.value}); } ;
/* 126 */ command: DLGSETSUBDLG '(' int_expr ',' int_expr ')' { ctx.gen.dialog_call(dravo::op::DLGSETSUBDLG, {$3.value, $5.value}); } ;
/* 127 */ command: DLGSHOW '(' int_expr ',' int_var ')' { ctx.gen.dialog_call(dravo::op::DLGSHOW, {$3.value, $5.value}); } ;
/* 128 */ command: EINPUNKTEX '(' string_expr ',' point_var ',' int_var ')' { ctx.gen.dialog_call(dravo::op::EINPUNKTEX, {$3.value, $5.value, $7.value}); } ;
/* 129 */ command: GETFONTNAME '(' int_expr ',' string_var ')' { ctx.gen.getfontname($3.value, $5.value); } ;
/* 130 */ command: GETLTYPNAME '(' int_expr ',' string_var ')' { ctx.gen.getltypname($3.value, $5.value); } ;
/* 131 */ zoom_lines: zoom_lines simple_statement EOL ;
/* 132 */ zoom_lines: blank_lines ;
/* 133 */ function_call: WURZEL '(' real_expr ')' { $$.value = ctx.gen.real_function(dravo::op::SQRT, $3.value); } ;
/* 134 */ function_call: POT '(' real_expr ',' real_expr ')' { $$.value = ctx.gen.power($3.value, $5.value); } ;
/* 135 */ function_call: DBLE '(' expr ')' { $$.value = ctx.gen.dble($3.value); } ;
/* 136 */ function_call: INT '(' expr ')' { $$.value = ctx.gen.int_part($3.value); } ;
/* 137 */ function_call: DISTANZ '(' point_var ',' point_var ')' { $$.value = ctx.gen.two_point_function(dravo::op::DIST, $3.value, $5.value); } ;
/* 138 */ function_call: WINKEL '(' point_var ',' point_var ')' { $$.value = ctx.gen.two_point_function(dravo::op::WINK, $3.value, $5.value); } ;
/* 139 */ function_call: ABS '(' expr ')' { $$.value = ctx.gen.absolute($3.value); } ;
/* 140 */ function_call: ACOS '(' real_expr ')' { $$.value = ctx.gen.real_function(dravo::op::ACOS, $3.value); } ;
/* 141 */ function_call: ASIN '(' real_expr ')' { $$.value = ctx.gen.real_function(dravo::op::ASIN, $3.value); } ;
/* 142 */ function_call: ATAN '(' real_expr ')' { $$.value = ctx.gen.real_function(dravo::op::ATAN, $3.value); } ;
/* 143 */ function_call: COS '(' real_expr ')' { $$.value = ctx.gen.real_function(dravo::op::COS, $3.value); } ;
/* 144 */ function_call: SIN '(' real_expr ')' { $$.value = ctx.gen.real_function(dravo::op::SIN, $3.value); } ;
/* 145 */ function_call: TAN '(' real_expr ')' { $$.value = ctx.gen.real_function(dravo::op::TAN, $3.value); } ;
/* 146 */ function_call: DISTPG '(' point_var ',' point_var ',' point_var ')' { $$.value = ctx.gen.three_point_function(dravo::op::DISTPG, dravo::kind::DOUBLE, $3.value, $5.value, $7.value); } ;
/* 147 */ function_call: IRECHTS '(' point_var ',' point_var ',' point_var ')' { $$.value = ctx.gen.three_point_function(dravo::op::IRECHTS, dravo::kind::INTEGER, $3.value, $5.value, $7.value); } ;
/* 148 */ function_call: FONTNUMMER '(' string_expr ')' { $$.value = ctx.gen.string_function(dravo::op::FONTNUMMER, dravo::kind::INTEGER, $3.value); } ;
/* 149 */ function_call: LTYPNUMMER '(' string_expr ')' { $$.value = ctx.gen.string_function(dravo::op::LTYPNUMMER, dravo::kind::INTEGER, $3.value); } ;
/* 150 */ function_call: STRCMP '(' string_expr ',' string_expr ')' { $$.value = ctx.gen.string_compare($3.value, $5.value); } ;
/* 151 */ function_call: STRLEN '(' string_expr ')' { $$.value = ctx.gen.string_function(dravo::op::STRLEN, dravo::kind::INTEGER, $3.value); } ;
/* 152 */ function_call: TEXTLAENGE '(' string_expr ')' { $$.value = ctx.gen.string_function(dravo::op::TEXTLAENGE, dravo::kind::DOUBLE, $3.value); } ;
/* 153 */ control_statement: GOTO LABELNAME { ctx.gen.goto_label($2.value); } ;
/* 154 */ control_statement: GOTO num_var { ctx.gen.goto_non_label(); } ;
/* 155 */ control_statement: IF condition THEN EOL statements block_end ENDIF ;
/* 156 */ control_statement: IF condition THEN EOL statements ELSE EOL else_part statements block_end label_pop ENDIF ;
/* 157 */ control_statement: loop_start WHILE condition EOL statements loop_back block_end label_pop ENDWHILE ;
/* 158 */ control_statement: loop_start REPEAT EOL statements UNTIL until_condition loop_back block_end label_pop ;
/* 159 */ loop_start: %empty { ctx.gen.loop_start(); } ;
/* 160 */ block_end: %empty { ctx.gen.block_end(); } ;
/* 161 */ else_part: %empty { ctx.gen.else_part(); } ;
/* 162 */ loop_back: %empty { ctx.gen.loop_back(); } ;
/* 163 */ label_pop: %empty { ctx.gen.label_pop(); } ;
/* 164 */ label_definition: close_label LABELNAME ':' { ctx.gen.define_label($2.value); } ;
/* 165 */ close_label: %empty { ctx.gen.close_declarations(); } ;
/* 166 */ condition: '(' bool_expr ')' { $$.value = ctx.gen.condition($2.value); } ;
/* 167 */ until_condition: '(' bool_expr ')' { $$.value = ctx.gen.until_condition($2.value); } ;
/* 168 */ bool_expr: bool_expr OR bool_expr { $$.value = ctx.gen.binary_op(dravo::op::OR, $1.value, $3.value); } ;
/* 169 */ bool_expr: bool_expr AND bool_expr { $$.value = ctx.gen.binary_op(dravo::op::AND, $1.value, $3.value); } ;
/* 170 */ bool_expr: NOT bool_expr { $$.value = ctx.gen.logical_not($2.value); } ;
/* 171 */ bool_expr: '(' bool_expr ')' { $$.value = $2.value; } ;
/* 172 */ bool_expr: expr RELOP expr { $$.value = ctx.gen.binary_op($2.value, $1.value, $3.value); } ;
/* 173 */ bool_expr: TRUE { $$.value = ctx.gen.logical_constant(0); } ;
/* 174 */ bool_expr: FALSE { $$.value = ctx.gen.logical_constant(1); } ;
/* 175 */ int_expr: expr { $$.value = ctx.gen.int_operand($1.value); } ;
/* 176 */ real_expr: expr { $$.value = ctx.gen.real_operand($1.value); } ;
/* 177 */ expr: expr '+' expr { $$.value = ctx.gen.binary_op(dravo::op::ADD, $1.value, $3.value); } ;
/* 178 */ expr: expr '-' expr { $$.value = ctx.gen.binary_op(dravo::op::SUB, $1.value, $3.value); } ;
/* 179 */ expr: expr '*' expr { $$.value = ctx.gen.binary_op(dravo::op::MUL, $1.value, $3.value); } ;
/* 180 */ expr: expr '/' expr { $$.value = ctx.gen.binary_op(dravo::op::DIV, $1.value, $3.value); } ;
/* 181 */ expr: '(' expr ')' { $$.value = $2.value; } ;
/* 182 */ expr: '-' expr %prec UMINUS { $$.value = ctx.gen.negate($2.value); } ;
/* 183 */ expr: REALNUM { $$.value = ctx.gen.real_literal(dravo::scanned_real(ctx)); } ;
/* 184 */ expr: INTNUM { $$.value = ctx.gen.int_literal(dravo::scanned_int(ctx)); } ;
/* 185 */ expr: function_call ;
/* 186 */ expr: num_var ;
/* 187 */ expr: point_x { $$.value = ctx.gen.point_component($1.value, 1); } ;
/* 188 */ expr: point_y { $$.value = ctx.gen.point_component($1.value, 2); } ;
/* 189 */ expr: point_z { $$.value = ctx.gen.point_component($1.value, 3); } ;
/* 190 */ expr: PARAMNAME { $$.value = ctx.gen.parameter_value($1.value); } ;
/* 191 */ point_x: point_var DOT_X { $$.value = $1.value; } ;
/* 192 */ point_y: point_var DOT_Y { $$.value = $1.value; } ;
/* 193 */ point_z: point_var DOT_Z { $$.value = $1.value; } ;
/* 194 */ point_var: IDENT { $$.value = ctx.gen.point_variable($1.value); } ;
/* 195 */ string_expr: string_var { $$.value = $1.value; } ;
/* 196 */ string_expr: GETSTRING '(' PARAMNAME ')' { $$.value = ctx.gen.getstring($3.value); } ;
/* 197 */ string_expr: STRING { $$.value = ctx.gen.string_literal(ctx.texts.text($1)); } ;
/* 198 */ string_expr: VARTEXT '(' real_expr ',' number_format ')' { $$.value = ctx.gen.vartext($3.value, ctx.texts.text($5)); } ;
/* 199 */ string_expr: EINTEXT '(' STRING ')' { $$.value = ctx.gen.eintext(ctx.texts.text($3)); } ;
/* 200 */ string_var: STRNAME { $$.value = $1.value; } ;
/* 201 */ double_var: IDENT { $$.value = ctx.gen.double_variable($1.value); } ;
/* 202 */ int_var: IDENT { $$.value = ctx.gen.int_variable($1.value); } ;
/* 203 */ num_var: IDENT { $$.value = ctx.gen.num_variable($1.value); } ;
/* 204 */ input_window: EINWIN '(' STRING ',' int_expr ',' int_expr ',' int_expr ')' { ctx.gen.input_window(ctx.texts.text($3), $5.value, $7.value, $9.value); } ;
/* 205 */ window_line: MWZEILE '[' int_expr ']' '=' STRING ',' num_var ',' int_expr ',' int_expr { ctx.gen.window_line_double($3.value, ctx.texts.text($6), $8.value, $10.value, $12.value); } ;
/* 206 */ window_line: MWZEILE '[' int_expr ']' '=' STRING ',' num_var ',' int_expr { ctx.gen.window_line_int($3.value, ctx.texts.text($6), $8.value, $10.value); } ;
/* 207 */ window_line: MWZEILE '[' int_expr ']' '=' STRING ',' string_var ',' int_expr { ctx.gen.window_line_string($3.value, ctx.texts.text($6), $8.value, $10.value); } ;

%%

static int dravo_yylex(DRAVO_YYSTYPE* value, dravo::ParserContext& ctx) {
  return dravo::next_token(ctx, *value);
}

static void dravo_yyerror(dravo::ParserContext& ctx, const char* /*message*/) {
  dravo::report_syntax_error(ctx, {});
}

// The names of the tokens the state at the error accepts, as the tables
// give them (a character token in single quotes, end of input as Bison
// names it).
static int yyreport_syntax_error(const yypcontext_t* context, dravo::ParserContext& ctx) {
  yysymbol_kind_t expected[YYNTOKENS];
  const int count = yypcontext_expected_tokens(context, expected, YYNTOKENS);
  std::vector<std::string_view> names;
  for (int i = 0; i < count; ++i) names.push_back(yysymbol_name(expected[i]));
  dravo::report_syntax_error(ctx, names);
  return 0;
}

// Rule 15 ends a recovery by dropping the token that caused the error. After
// any other token the next error is reported again at once. After end of
// input the recovery stays pending: if end of input fails once more, nothing
// has been consumed since, and the parser gives up quietly instead of
// reporting the same error forever.
static bool error_reports_resume(int lookahead) { return lookahead != TOK_YYEOF; }

