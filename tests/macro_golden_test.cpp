// Whole compilations of small macros: the compiled file byte for byte or its
// listing KORV2D.INT line for line, the console texts and the exit status.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <initializer_list>
#include <string>

#include "support/macro_run.h"

namespace korvtest {
namespace {

const std::string banner = "\n KORV2D - Makro - Interpreter V20.0\n";

// Little-endian longs, as the compiled file holds them.
std::string words(std::initializer_list<int32_t> values) {
  std::string bytes;
  for (const int32_t value : values) {
    const auto v = static_cast<uint32_t>(value);
    for (int shift = 0; shift < 32; shift += 8) bytes += static_cast<char>((v >> shift) & 0xFF);
  }
  return bytes;
}

std::string format(const char* pattern, const char* name, long a, long b = 0, long c = 0,
                   long d = 0) {
  char line[128];
  std::snprintf(line, sizeof line, pattern, name, a, b, c, d);
  return line;
}

// The listing's four header lines.
std::string listing_header(long kennung1 = 0, long kennung2 = 0) {
  return format("%-12s %6ld\n", "Version", 8) + format("%-12s %6ld\n", "Bildpointer", 0) +
         format("%-12s %6ld %6ld\n", "Dlgpointer", 0, 0) +
         format("%-12s %6ld %6ld\n", "Version 1, 2", kennung1, kennung2);
}

// An instruction line with no, one, two or three operands (a comma before
// the third).
std::string line(const char* name, long opcode) { return format("%-12s %6ld\n", name, opcode); }
std::string line(const char* name, long opcode, long a) {
  return format("%-12s %6ld %6ld\n", name, opcode, a);
}
std::string line(const char* name, long opcode, long a, long b) {
  return format("%-12s %6ld %6ld %6ld\n", name, opcode, a, b);
}
std::string line(const char* name, long opcode, long a, long b, long c) {
  return format("%-12s %6ld %6ld %6ld, %6ld\n", name, opcode, a, b, c);
}
std::string text_line(const char* name, long opcode, long varnr, const std::string& text) {
  return format("%-12s %6ld %6ld %6ld ", name, opcode, varnr, static_cast<long>(text.size())) +
         text + "\n";
}

std::string success_output(int lines, int progcount) {
  return banner + " " + std::to_string(lines) + " Zeilen\n Progcount: " +
         std::to_string(progcount) + "\n interpretieren ok\n ANL.DLL not found \n";
}

std::string failure_output(int lines, int progcount, int errors) {
  return banner + " " + std::to_string(lines) + " Zeilen\n Progcount: " +
         std::to_string(progcount) + "\n " + std::to_string(errors) + " Fehler gefunden\n";
}

// Compiles source as ANL.M2S with the standard definition file.
RunResult compile(const ScratchDir& dir, const std::string& source) {
  dir.write("KORV2D.BEF", standard_definitions());
  dir.write("ANL.M2S", source);
  return dir.run_dravomac({"ANL"});
}

// A macro with only its opening line: Kennung, Version 8 and five zero
// words, TITEL without text, MAKEND; no block instructions.
TEST(MacroGolden, HeaderOnlyMacroBytes) {
  ScratchDir dir;
  const RunResult r = compile(dir, "BEGIN MAKRO ANL\n");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.out, success_output(1, 44));
  EXPECT_EQ(dir.read("ANL.M2E"), "M2E " + words({8, 0, 0, 0, 0, 0, 951, 0, 0, 501}));
  EXPECT_EQ(dir.read("KORV2D.INT"),
            listing_header() + text_line("TITEL", 951, 0, "") + line("MAKEND", 501));
}

// The worked examples in one macro: CRECHT(1, 2), DLGSETINT(1, N, 0, 10),
// EINWIN with a parenthesised first number, SETVER(3, 7).
TEST(MacroGolden, WorkedExamplesListing) {
  ScratchDir dir;
  const RunResult r = compile(dir,
                              "BEGIN MAKRO ANL\n"
                              "MWTITEL = \"Beispiel\"\n"
                              "INTEGER A, N\n"
                              "CRECHT(1, 2)\n"
                              "DLGSETINT(1, N, 0, 10)\n"
                              "EINWIN(\"Fenster\", (A+1), 2, 3)\n"
                              "SETVER(3, 7)\n"
                              "ENDE MAKRO\n");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err, "");
  // 28 header, 28 TITEL, 48 blocks, 60 CRECHT, 80 DLGSETINT, 122 EINWIN, 4.
  EXPECT_EQ(r.out, success_output(8, 370));
  // $I0 114, A 124, N 125, $D0 126, $P0 136, $S0 137.
  const std::string expected =
      listing_header(3, 7) + text_line("TITEL", 951, 0, "Beispiel") +
      line("INTOA", 715, 113, 12) + line("DBLOA", 716, 125, 10) + line("PKTOA", 717, 135, 1) +
      line("STROA", 718, 136, 4) +
      // CRECHT(1, 2)
      line("SETINT", 724, 114, 1) + line("TODBL", 719, 126, 114) + line("SETINT", 724, 115, 2) +
      line("TODBL", 719, 127, 115) + line("CRECHT", 701, 126, 127) +
      // DLGSETINT(1, N, 0, 10)
      line("SETINT", 724, 114, 1) + line("SETINT", 724, 115, 0) + line("SETINT", 724, 116, 10) +
      line("PUSH", 608, 116) + line("PUSH", 608, 115) + line("PUSH", 608, 125) +
      line("PUSH", 608, 114) + line("DLGSETINT", 506) + line("POP", 609, 4) +
      // EINWIN("Fenster", (A+1), 2, 3)
      line("SETINT", 724, 114, 1) + line("ADDI", 811, 114, 124, 114) + line("SETINT", 724, 115, 2) +
      line("SETINT", 724, 116, 3) + text_line("SETSTR", 950, 137, "Fenster") +
      line("PUSH", 608, 116) + line("PUSH", 608, 115) + line("PUSH", 608, 114) +
      line("PUSH", 608, 137) + line("MWEIN", 503) + line("POP", 609, 4) +
      // SETVER writes nothing here.
      line("MAKEND", 501);
  EXPECT_EQ(dir.read("KORV2D.INT"), expected);
  const std::string compiled = dir.read("ANL.M2E");
  ASSERT_EQ(compiled.size(), 370u);
  EXPECT_EQ(compiled.substr(20, 8), words({3, 7}));
}

// Menu errors fail the run: the console names them with their lines, the
// listing shows the flawed code, and no file gets the final name.
TEST(MacroGolden, MenuErrorsFailTheRun) {
  ScratchDir dir;
  const RunResult r = compile(dir,
                              "BEGIN MAKRO ANL\n"
                              "BEGIN #ZEICHNEN\n"
                              "BEGIN #TEXT\n"
                              "ENDE #TEXT\n"
                              "#EB(1; 2)\n"
                              "ENDE #ZEICHNEN\n"
                              "ENDE MAKRO\n");
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err,
                              " Fehler 13 in Zeile 4: Unerlaubter Menuebeginn\n"
                              " Fehler 14 in Zeile 5: Falscher Menueabschluss\n"
                              " Fehler 12 in Zeile 6: Unerlaubter Menuewechsel\n");
  EXPECT_EQ(r.out, failure_output(7, 124, 3));
  EXPECT_FALSE(dir.exists("ANL.M2E"));
  EXPECT_TRUE(dir.exists("$$$.M2E"));
  EXPECT_EQ(dir.read("KORV2D.INT"),
            listing_header() + text_line("TITEL", 951, 0, "") + line("INTOA", 715, 113, 10) +
                line("DBLOA", 716, 123, 10) + line("PKTOA", 717, 133, 1) +
                line("STROA", 718, 134, 4) + line("Menue", 3000) + line("SETINT", 724, 114, 1) +
                line("SETINT", 724, 115, 2) + line("Menue", 49000) + line("MAKEND", 501));
}

TEST(MacroGolden, CutWithDoubleResultWritesNothing) {
  ScratchDir dir;
  const RunResult r = compile(dir,
                              "BEGIN MAKRO ANL\n"
                              "DOUBLE X\n"
                              "PUNKT P\n"
                              "CUTGG(P, P, P, P, P, X)\n"
                              "ENDE MAKRO\n");
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, " Fehler 210 in Zeile 4: Variable nicht vom Typ 'INTEGER'\n");
  EXPECT_EQ(r.out, failure_output(5, 92, 1));
  // $I0..$I9 114..123, $D0..$D9 124..133, X 134, $P0 135, P 136.
  EXPECT_EQ(dir.read("KORV2D.INT"),
            listing_header() + text_line("TITEL", 951, 0, "") + line("INTOA", 715, 113, 10) +
                line("DBLOA", 716, 123, 11) + line("PKTOA", 717, 134, 2) +
                line("STROA", 718, 136, 4) + line("MAKEND", 501));
}

const char* const plotter_macro =
    "BEGIN MAKRO ANL\n"
    "BEGIN #PLOTTEN\n"
    "ENDE #PLOTTEN\n"
    "ENDE MAKRO\n";

// Header, TITEL, the block instructions, the menu block, MAKEND.
const std::string plotter_code = words({8, 0, 0, 0, 0, 0}) + words({951, 0, 0}) +
                                 words({715, 113, 10, 716, 123, 10, 717, 133, 1, 718, 134, 4}) +
                                 words({4000, 49000, 501});

// A menu flagged MBE makes an ".MBE" file whose Kennung ends in B; the bytes
// are otherwise those of the ".M2E" the same menu makes without the flag.
TEST(MacroGolden, MbeMenuMakesTheMbeVariant) {
  ScratchDir dir;
  const RunResult r = compile(dir, plotter_macro);
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, success_output(4, 100));
  EXPECT_FALSE(dir.exists("ANL.M2E"));
  EXPECT_EQ(dir.read("ANL.MBE"), "M2EB" + plotter_code);

  ScratchDir plain;
  plain.write("KORV2D.BEF", definition_file_bytes({{4000, "PLOTTEN", false}}, {}));
  plain.write("ANL.M2S", plotter_macro);
  EXPECT_EQ(plain.run_dravomac({"ANL"}).status, 0);
  EXPECT_FALSE(plain.exists("ANL.MBE"));
  EXPECT_EQ(plain.read("ANL.M2E"), "M2E " + plotter_code);
}

// String assignments as listed: each literal goes into the first string
// temporary ($S0, 135), which the assignment gives back, and is copied to S
// (139). A literal left open at the end of its line ends there, whatever the
// longer line before it held; a byte 0xFF is listed as itself.
TEST(MacroGolden, StringAssignmentsListing) {
  const std::string assign_a = text_line("SETSTR", 950, 135, "a") + line("STRCPY", 748, 139, 135);
  const struct {
    const char* what;
    std::string lines;
    std::string listed;
  } cases[] = {
      {"literal left open after a longer line", "S = \"abc\" // ein langer Kommentar\nS = \"xy\n",
       text_line("SETSTR", 950, 135, "abc") + line("STRCPY", 748, 139, 135) + text_line("SETSTR", 950, 135, "xy") +
           line("STRCPY", 748, 139, 135)},
      {"byte 0xFF", "S = \"\xFF\"\n", text_line("SETSTR", 950, 135, "\xFF") + line("STRCPY", 748, 139, 135)},
      {"five assignments in a row", "S = \"a\"\nS = \"a\"\nS = \"a\"\nS = \"a\"\nS = \"a\"\n",
       assign_a + assign_a + assign_a + assign_a + assign_a},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ScratchDir dir;
    const RunResult r = compile(dir, "BEGIN MAKRO ANL\nCHARACTER S\n" + c.lines + "ENDE MAKRO\n");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(dir.read("KORV2D.INT"),
              listing_header() + text_line("TITEL", 951, 0, "") + line("INTOA", 715, 113, 10) +
                  line("DBLOA", 716, 123, 10) + line("PKTOA", 717, 133, 1) + line("STROA", 718, 134, 5) +
                  c.listed + line("MAKEND", 501));
  }
}

// The dialog file goes behind MAKEND unchanged; Dlgpointer holds where it
// starts (the size before appending) and its size. The listing was written
// before and shows zeros.
TEST(MacroGolden, DialogFileIsAppended) {
  ScratchDir dir;
  std::string dialog;
  for (int i = 0; i < 1000; ++i) dialog += static_cast<char>(i % 251);
  dir.write("ANL.DLL", dialog);
  const RunResult r = compile(dir, "BEGIN MAKRO ANL\n");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, banner +
                       " 1 Zeilen\n"
                       " Progcount: 44\n"
                       " interpretieren ok\n"
                       " Append Dialoge: ANL.DLL ... \n");
  EXPECT_EQ(dir.read("ANL.M2E"),
                              "M2E " + words({8, 0, 44, 1000, 0, 0, 951, 0, 0, 501}) + dialog);
  EXPECT_EQ(dir.read("KORV2D.INT"),
            listing_header() + text_line("TITEL", 951, 0, "") + line("MAKEND", 501));
}

}  // namespace
}  // namespace korvtest
