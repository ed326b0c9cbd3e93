// The instruction set of the compiled macro file.
//
// An instruction is its opcode (a little-endian signed 32-bit long) followed
// by operands whose layout depends on the opcode's range alone:
//
//   601..699  1 long                 800..899  3 longs
//   700..799  2 longs                900..949  varnr (long), a double
//   950..959  varnr, leng (longs), then leng UTF-16 code units
//   960..969  4 longs   970..979  6 longs   980..989  8 longs   990..999  9 longs
//   anything else (menu numbers, 49000, the 19..520 codes): no operands
//
// DRAVO_NAMED_OPCODES is the one table of the codes that the listing prints
// under a name of their own; the op:: constants and the listing names both
// come from it. Codes without a listing name print as "Menue".
#pragma once

#include <cstdint>

namespace dravo {

// X(name, code): name is both the constant in dravo::op and the listing name.
#define DRAVO_NAMED_OPCODES(X)                                                 \
  /* no operands */                                                            \
  X(BACKSPACE, 19) X(F1, 20) X(CSDOPP, 21) X(CSHALB, 22) X(ZOOMEN, 23)         \
  X(ZOOMVER, 26) X(SNPKT, 50) X(SNSPKT, 52) X(SNFIGNM, 60) X(SNFIGMI, 61)      \
  X(CSHOME, 62) X(CSDREH, 64) X(SF10, 72) X(CSF3, 77) X(CSF5, 78) X(CSF6, 79)  \
  X(CF3, 163) X(CF4, 164) X(BNEU, 400) X(MAKEND, 501) X(MWEIN, 503)            \
  X(SAVEPAR, 504) X(DLGINIT, 505) X(DLGSETINT, 506) X(DLGSETDBL, 507)          \
  X(DLGSETSTRING, 508) X(DLGSETCOL, 509) X(DLGSETLTP, 510)                     \
  X(DLGSET2DFONT, 511) X(DLGSETCHECK, 512) X(DLGSETRADIO, 513)                 \
  X(DLGSETTOGGLE, 514) X(DLGSETSTATIC, 515) X(DLGSETSUBDLG, 516)               \
  X(DLGSHOW, 517) X(EINPUNKTEX, 520)                                           \
  /* one long */                                                               \
  X(EINPAR, 601) X(SETPUNKT, 602) X(GOPUNKT, 603) X(TEXT, 605) X(LABEL, 606)   \
  X(JMPU, 607) X(PUSH, 608) X(POP, 609)                                        \
  /* two longs */                                                              \
  X(SETPAR, 700) X(CRECHT, 701) X(CLINKS, 702) X(CAUF, 703) X(CAB, 704)        \
  X(CRAUF, 705) X(CRAB, 706) X(CLAUF, 707) X(CLAB, 708) X(CMREL, 709)          \
  X(CMABS, 710) X(ASSDBL, 711) X(ASSPAR, 712) X(UMIN, 713) X(SQRT, 714)        \
  X(INTOA, 715) X(DBLOA, 716) X(PKTOA, 717) X(STROA, 718) X(TODBL, 719)        \
  X(TOINT, 720) X(ASSINT, 721) X(UMINI, 723) X(SETINT, 724) X(EINTEXT, 725)    \
  X(EINPUNKT, 726) X(EINVAR, 727) X(EININT, 728) X(JMP0, 731) X(JMP1, 732)     \
  X(NOT, 733) X(NOTI, 734) X(SETPTX, 741) X(EBEIN, 742) X(EBAUS, 743)          \
  X(MWZEIL1, 744) X(MWININT, 745) X(LOADINIT, 746) X(FONTNUMMER, 747)          \
  X(STRCPY, 748) X(STRLEN, 749) X(TEXTLAENGE, 750) X(STRCAT, 751)              \
  X(MWINSTR, 752) X(GETVERINFO, 753) X(GETPTX, 754) X(GETFONTNAME, 755)        \
  X(LTYPNUMMER, 756) X(GETLTYPNAME, 757)                                       \
  /* three longs */                                                            \
  X(ADD, 801) X(SUB, 802) X(MUL, 803) X(DIV, 804) X(POT, 809) X(ADDI, 811)     \
  X(SUBI, 812) X(MULI, 813) X(DIVI, 814) X(DIST, 821) X(WINK, 822)             \
  X(TEIL, 823) X(VARITXT, 824) X(VARFTXT, 825) X(LT, 830) X(LE, 831)           \
  X(EQ, 832) X(NE, 833) X(GT, 834) X(GE, 835) X(OR, 836) X(AND, 837)           \
  X(LTI, 840) X(LEI, 841) X(EQI, 842) X(NEI, 843) X(GTI, 844) X(GEI, 845)      \
  X(ORI, 846) X(ANDI, 847) X(GETPKO, 850) X(SETPKO, 851) X(MWINDBL, 852)       \
  X(GETVOR, 853) X(PUTVOR, 854) X(STRCMP, 855) X(GETBLOCV, 856)                \
  X(PUTBLOCV, 857)                                                             \
  /* varnr and a double; varnr, leng and a text */                             \
  X(SETDBL, 900) X(SETSTR, 950) X(TITEL, 951)                                  \
  /* four and more longs */                                                    \
  X(DISTPG, 960) X(IRECHTS, 961) X(CUTGG, 970) X(CUTSG, 971) X(CUTSS, 972)     \
  X(CUTGK, 980) X(CUTSK, 981) X(CUTKK, 990)

namespace op {

#define DRAVO_OPCODE_CONSTANT(name, code) inline constexpr int32_t name = code;
DRAVO_NAMED_OPCODES(DRAVO_OPCODE_CONSTANT)
#undef DRAVO_OPCODE_CONSTANT

// Written by the compiler but listed as "Menue".
inline constexpr int32_t ABS_DBL = 729;
inline constexpr int32_t ABS_INT = 730;
inline constexpr int32_t ACOS = 735;
inline constexpr int32_t ASIN = 736;
inline constexpr int32_t ATAN = 737;
inline constexpr int32_t COS = 738;
inline constexpr int32_t SIN = 739;
inline constexpr int32_t TAN = 740;
// The end of a menu block.
inline constexpr int32_t MENU_END = 49000;

// The INTEGER variant of ADD..DIV and LT..AND lies this far above the DOUBLE one.
inline constexpr int32_t integer_variant_offset = 10;

}  // namespace op

enum class OperandLayout : uint8_t {
  none,
  one_long,
  two_longs,
  three_longs,
  varnr_double,
  varnr_text,  // varnr, leng, then leng UTF-16 code units
  four_longs,
  six_longs,
  eight_longs,
  nine_longs,
};

constexpr OperandLayout operand_layout(int32_t opcode) {
  if (opcode >= 601 && opcode <= 699) return OperandLayout::one_long;
  if (opcode >= 700 && opcode <= 799) return OperandLayout::two_longs;
  if (opcode >= 800 && opcode <= 899) return OperandLayout::three_longs;
  if (opcode >= 900 && opcode <= 949) return OperandLayout::varnr_double;
  if (opcode >= 950 && opcode <= 959) return OperandLayout::varnr_text;
  if (opcode >= 960 && opcode <= 969) return OperandLayout::four_longs;
  if (opcode >= 970 && opcode <= 979) return OperandLayout::six_longs;
  if (opcode >= 980 && opcode <= 989) return OperandLayout::eight_longs;
  if (opcode >= 990 && opcode <= 999) return OperandLayout::nine_longs;
  return OperandLayout::none;
}

// The number of longs of a layout that has only longs; for varnr_double and
// varnr_text the leading longs (1 and 2).
constexpr int operand_longs(OperandLayout layout) {
  switch (layout) {
    case OperandLayout::none: return 0;
    case OperandLayout::one_long: return 1;
    case OperandLayout::two_longs: return 2;
    case OperandLayout::three_longs: return 3;
    case OperandLayout::varnr_double: return 1;
    case OperandLayout::varnr_text: return 2;
    case OperandLayout::four_longs: return 4;
    case OperandLayout::six_longs: return 6;
    case OperandLayout::eight_longs: return 8;
    case OperandLayout::nine_longs: return 9;
  }
  return 0;
}

// Bytes after the opcode word; leng counts the text's code units and matters
// only for the text layout.
constexpr int64_t operand_bytes(int32_t opcode, int32_t leng = 0) {
  const OperandLayout layout = operand_layout(opcode);
  int64_t bytes = 4 * int64_t{operand_longs(layout)};
  if (layout == OperandLayout::varnr_double) bytes += 8;
  if (layout == OperandLayout::varnr_text && leng > 0) bytes += 2 * int64_t{leng};
  return bytes;
}

// The whole instruction: opcode word plus operands.
constexpr int64_t instruction_bytes(int32_t opcode, int32_t leng = 0) {
  return 4 + operand_bytes(opcode, leng);
}

// The name the listing prints; "Menue" for every code without one.
const char* listing_name(int32_t opcode);

}  // namespace dravo
