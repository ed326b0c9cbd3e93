// The macro frame, menu blocks, layer lines and ZOOM blocks: the whole
// instruction stream, the errors with their lines, and where the
// declaration part ends.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "parse/parse_fixture.h"
#include "base/readable_test_name.h"

namespace dravo::testing {
namespace {

using Instructions = std::vector<std::string>;

const std::string header = "BEGIN MAKRO M\n";

Instructions operator+(Instructions a, const Instructions& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

const Instructions no_title = {ins_text(951, 0, "")};
// The block instructions of a macro without declarations.
const Instructions blocks = {ins({715, 113, 10}), ins({716, 123, 10}), ins({717, 133, 1}),
                             ins({718, 134, 4})};
const Instructions makend = {ins({501})};

std::string error_line(int number, int line, const char* text) {
  return " Fehler " + std::to_string(number) + " in Zeile " + std::to_string(line) + ": " + text +
         "\n";
}

struct FrameCase {
  const char* what;
  std::string source;
  Instructions instructions;
};

void PrintTo(const FrameCase& c, std::ostream* os) { *os << c.what; }

class Frame : public ::testing::TestWithParam<FrameCase> {};

TEST_P(Frame, WritesTitleFirstAndMakendLast) {
  const ParseRun run = parse_macro(GetParam().source);
  EXPECT_EQ(run.errors, "");
  EXPECT_EQ(run.result, 0);
  EXPECT_EQ(run.instructions, GetParam().instructions);
}

INSTANTIATE_TEST_SUITE_P(
    Macro, Frame,
    ::testing::Values(
        // Without statements and trailer the declarations are never closed.
        FrameCase{"header only", header, no_title + makend},
        FrameCase{"title without trailer", header + "MWTITEL = \"T\"\n",
                  Instructions{ins_text(951, 0, "T")} + makend},
        // The trailer line closes the declarations before MAKEND.
        FrameCase{"title and trailer", header + "MWTITEL = \"Rechteck zeichnen\"\nENDE MAKRO\n",
                  Instructions{ins_text(951, 0, "Rechteck zeichnen")} + blocks + makend},
        FrameCase{"trailer only", header + "ENDE MAKRO\n", no_title + blocks + makend},
        FrameCase{"statements without trailer", header + "CSDOPP\n",
                  no_title + blocks + Instructions{ins({21})} + makend},
        // An empty title is a title all the same, with leng 0.
        FrameCase{"empty title", header + "MWTITEL = \"\"\nENDE MAKRO\n",
                  no_title + blocks + makend}),
    [](const auto& info) { return test_name_from_words(info.param.what); });

TEST(Frame, HeaderWordsFollowTheKennung) {
  const ParseRun run = parse_macro(header);
  // Version 8, Bildpointer, two Dlgpointer words, Kennung1 and Kennung2.
  const std::vector<uint8_t> header_words(run.bytes.begin(), run.bytes.begin() + 24);
  std::vector<uint8_t> expected(24, 0);
  expected[0] = 8;
  EXPECT_EQ(header_words, expected);
}

struct MenuCase {
  const char* what;
  std::string lines;  // after the header line
  Instructions instructions;
  std::string errors;
};

void PrintTo(const MenuCase& c, std::ostream* os) { *os << c.what; }

class MenuLines : public ::testing::TestWithParam<MenuCase> {};

TEST_P(MenuLines, WriteTheirInstructionsAndErrors) {
  const ParseRun run = parse_macro(header + GetParam().lines);
  EXPECT_EQ(run.result, 0);
  EXPECT_EQ(run.errors, GetParam().errors);
  EXPECT_EQ(run.instructions, GetParam().instructions);
}

// Menu numbers of the test definitions: ZEICHNEN 3000, TEXT 3100, EB 15000,
// EBAUS 16000. A menu line's EOL is read before its rule is reduced, so its
// errors name the following line.
INSTANTIATE_TEST_SUITE_P(
    Menus, MenuLines,
    ::testing::Values(
        // Only the menu beginning closes the declarations. A TEXT line has no
        // EOL of its own: the one after it is an empty line.
        MenuCase{"a menu block",
                 "BEGIN #ZEICHNEN\n#ZEICHNEN\n#F1\nTEXT = \"Mitte\"\nENDE #ZEICHNEN\n#F1\n",
                 no_title + blocks +
                     Instructions{ins({3000}), ins({3000}), ins({20}),
                                  ins_text(950, S0, "Mitte"), ins({605, S0}), ins({49000}),
                                  ins({20})} +
                     makend,
                 ""},
        MenuCase{"every menu error",
                 "BEGIN #UNBEKANNT\n"  // 2: unknown, nothing closed
                 "BEGIN #ZEICHNEN\n"   // 3
                 "BEGIN #ZEICHNEN\n"   // 4: blocks do not nest
                 "#TEXT\n"             // 5: not the open menu
                 "ENDE #TEXT\n"        // 6: wrong end, the block stays open
                 "#ZEICHNEN\n"         // 7: the open menu again
                 "#UNBEKANNT\n"        // 8
                 "ENDE #ZEICHNEN\n"    // 9
                 "ENDE #ZEICHNEN\n"    // 10: no block open
                 "#ZEICHNEN\n"         // 11: no block open
                 "ENDE #UNBEKANNT\n"   // 12
                 "ENDE MAKRO\n",
                 no_title + blocks + Instructions{ins({3000}), ins({3000}), ins({49000})} + makend,
                 error_line(11, 3, "Unbekannter Menuenamen") +
                     error_line(13, 5, "Unerlaubter Menuebeginn") +
                     error_line(12, 6, "Unerlaubter Menuewechsel") +
                     error_line(14, 7, "Falscher Menueabschluss") +
                     error_line(11, 9, "Unbekannter Menuenamen") +
                     error_line(14, 11, "Falscher Menueabschluss") +
                     error_line(12, 12, "Unerlaubter Menuewechsel") +
                     error_line(11, 13, "Unbekannter Menuenamen")},
        // A failed layer line gives its temporaries back: the next line
        // starts again at $I0.
        MenuCase{"layer lines",
                 "BEGIN #EBAUS\n"       // 2
                 "#EB(1; 2)\n"          // 3: EBEIN
                 "#EBAUS(3; 4)\n"       // 4: EBAUS
                 "#ZEICHNEN(5; 6)\n"    // 5: not a layer menu
                 "#UNBEKANNT(7; 8)\n"   // 6
                 "ENDE #EBAUS\n"        // 7
                 "BEGIN #EB\n"          // 8
                 "#EBAUS(N; 9)\n",      // 9: undeclared N, still written
                 no_title + blocks +
                     Instructions{ins({16000}), ins({724, I0, 1}), ins({724, I1, 2}),
                                  ins({742, I0, I1}), ins({724, I0, 3}), ins({724, I1, 4}),
                                  ins({743, I0, I1}), ins({724, I0, 5}), ins({724, I1, 6}),
                                  ins({724, I0, 7}), ins({724, I1, 8}), ins({49000}),
                                  ins({15000}), ins({724, I0, 9}), ins({743, 0, I0})} +
                     makend,
                 error_line(12, 6, "Unerlaubter Menuewechsel") +
                     error_line(11, 7, "Unbekannter Menuenamen") +
                     error_line(201, 9, "Variable nicht deklariert") +
                     error_line(4, 9, "Unbekannter Variablentyp ")},
        MenuCase{"layer line outside a layer block",
                 "#EB(1; 2)\nCRECHT(7, 8)\n",
                 no_title + blocks +
                     Instructions{ins({724, I0, 1}), ins({724, I1, 2}), ins({724, I0, 7}),
                                  ins({719, D0, I0}), ins({724, I1, 8}), ins({719, D1, I1}),
                                  ins({701, D0, D1})} +
                     makend,
                 error_line(12, 3, "Unerlaubter Menuewechsel")},
        // Other menu lines leave the declarations open.
        MenuCase{"#F1 before the declarations", "#F1\nINTEGER N\nN = 1\n",
                 no_title +
                     Instructions{ins({20}), ins({715, 113, 11}), ins({716, 124, 10}),
                                  ins({717, 134, 1}), ins({718, 135, 4}), ins({724, I0, 1}),
                                  ins({721, 124, I0})} +
                     makend,
                 ""},
        // A TEXT line closes them first, so its temporary is $S0 of the final
        // layout (136 after N), not a number computed before it.
        MenuCase{"TEXT line before the end of the declarations",
                 "INTEGER N\nTEXT = \"Mitte\"\n",
                 no_title +
                     Instructions{ins({715, 113, 11}), ins({716, 124, 10}), ins({717, 134, 1}),
                                  ins({718, 135, 4}), ins_text(950, 136, "Mitte"),
                                  ins({605, 136})} +
                     makend,
                 ""}),
    [](const auto& info) { return test_name_from_words(info.param.what); });

// Each part of a ZOOM block stands between two ZOOMEN; empty lines may open
// each part. BNEU and ZOOMVER stand alone.
TEST(Zoom, BlockLayout) {
  const ParseRun run = parse_macro(header +
                                   "ZOOM\n"
                                   "\n"
                                   "CSDOPP\n"
                                   "ZOOM\n"
                                   "CRECHT(1, 2)\n"
                                   "F3\n"
                                   "ZOOM\n"
                                   "BNEU\n"
                                   "ZOOMVER\n"
                                   "ENDE MAKRO\n");
  EXPECT_EQ(run.errors, "");
  const Instructions zoom = {ins({23}),          ins({21}),          ins({23}),
                             ins({724, I0, 1}),  ins({719, D0, I0}), ins({724, I1, 2}),
                             ins({719, D1, I1}), ins({701, D0, D1}), ins({50}),
                             ins({23}),          ins({400}),         ins({26})};
  EXPECT_EQ(run.instructions, no_title + blocks + zoom + makend);
}

TEST(Zoom, EmptyBlockWritesThreeZoomen) {
  const ParseRun run = parse_macro(header + "ZOOM\nZOOM\nZOOM\n");
  EXPECT_EQ(run.errors, "");
  EXPECT_EQ(run.statements(), (Instructions{ins({23}), ins({23}), ins({23})}));
}

}  // namespace
}  // namespace dravo::testing
