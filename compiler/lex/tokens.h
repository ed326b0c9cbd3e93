// Token codes shared by the scanner and the grammar. The numbers are fixed:
// the grammar declares the same codes, and the parser checks that they agree.
#pragma once

#include <cstdint>

namespace dravo::tok {

constexpr int32_t END = 0;
constexpr int32_t EOL = 258, BEGIN = 259, MAKRO = 260, ENDE = 261, MENU_F1 = 262;
constexpr int32_t INTEGER = 263, DOUBLE = 264, PUNKT = 265, CHARACTER = 266, MARKE = 267;
constexpr int32_t DOT_X = 268, DOT_Y = 269, DOT_Z = 270, MENUNAME = 271, PARAMNAME = 274;
constexpr int32_t TEXT = 275, VARTEXT = 276, INTFORMAT = 277, REALFORMAT = 278, STRING = 279;
constexpr int32_t GETSTRING = 280, ZOOM = 281, ZOOMVER = 282, CMREL = 283, CMABS = 284;
constexpr int32_t CURSOR = 285, CSDOPP = 286, CSHALB = 287, F3 = 288, F4 = 289, F5 = 290;
constexpr int32_t F6 = 291, SF10 = 292, BACKSPACE = 293, CF3 = 294, CF4 = 295, CSF3 = 296;
constexpr int32_t CSF5 = 297, CSF6 = 298, S_F1 = 299, S_F7 = 300, BNEU = 301, EINTEXT = 302;
constexpr int32_t EINPARAM = 303, EINPUNKT = 304, EINVAR = 305, SETPUNKT = 306, CPUNKT = 307;
constexpr int32_t WURZEL = 308, POT = 309, DBLE = 310, INT = 311, DISTANZ = 312, TEILEN = 313;
constexpr int32_t WINKEL = 314, REALNUM = 315, INTNUM = 316, IDENT = 317, STRNAME = 318;
constexpr int32_t GOTO = 319, LABELNAME = 320, FOR = 321, TO = 322, STEP = 323, ENDFOR = 324;
constexpr int32_t WHILE = 325, ENDWHILE = 326, REPEAT = 327, UNTIL = 328, IF = 329, THEN = 330;
constexpr int32_t ELSE = 331, ENDIF = 332, RELOP = 333, TRUE_ = 334, FALSE_ = 335, ABS = 336;
constexpr int32_t ACOS = 337, ASIN = 338, ATAN = 339, COS = 340, SIN = 341, TAN = 342;
constexpr int32_t EINWIN = 343, MWTITEL = 344, MWZEILE = 345, LOADINIT = 346, GETINIT = 347;
constexpr int32_t PUTINIT = 348, GETBLOCVAR = 349, GETBLOCSTRING = 350, GETBLOCPKT = 351;
constexpr int32_t PUTBLOCVAR = 352, PUTBLOCSTRING = 353, PUTBLOCPKT = 354, SAVEPARAMS = 355;
constexpr int32_t DISTPG = 356, IRECHTS = 357, CUTGG = 358, CUTSG = 359, CUTSS = 360;
constexpr int32_t CUTGK = 361, CUTSK = 362, CUTKK = 363, FONTNUMMER = 364, STRCPY = 365;
constexpr int32_t STRCAT = 366, STRCMP = 367, STRLEN = 368, TEXTLAENGE = 369, LTYPNUMMER = 370;
constexpr int32_t GETFONTNAME = 371, GETLTYPNAME = 372, SETVER = 373, GETVERINFO = 374;
constexpr int32_t DLGINIT = 375, DLGSETINT = 376, DLGSETDBL = 377, DLGSETSTRING = 378;
constexpr int32_t DLGSETCOL = 379, DLGSETLTP = 380, DLGSET2DFONT = 381, DLGSETCHECK = 382;
constexpr int32_t DLGSETRADIO = 383, DLGSETTOGGLE = 384, DLGSETSTATIC = 385, DLGSETSUBDLG = 386;
constexpr int32_t DLGSHOW = 387, EINPUNKTEX = 388, OR = 389, AND = 390, NOT = 391;

}  // namespace dravo::tok
