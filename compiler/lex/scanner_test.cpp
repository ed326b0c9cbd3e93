#include "lex/scanner.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "base/definition_file.h"
#include "lex/keywords.h"
#include "lex/tables_fixture.h"
#include "lex/tokens.h"

namespace dravo {
namespace {

// A definition file with the menus ZEICHNEN (12) and F1 (20) and the
// parameter RADIUS (77), written to a temporary path for the test's life.
class DefinitionFileOnDisk {
 public:
  DefinitionFileOnDisk() {
    // Header: 3 records up to the parameters (itself and two menus), one
    // parameter record, the version and 8 reserved bytes.
    const std::string bytes = word(3) + word(1) + word(1400) + word(0) + word(0) +
                              record(12, "ZEICHNEN", 0) + record(20, "F1", 0) +
                              record(77, "RADIUS", 2);
    char name[] = "/tmp/lex_bef_XXXXXX";
    const int fd = mkstemp(name);
    path_ = name;
    EXPECT_EQ(write(fd, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    close(fd);
  }
  ~DefinitionFileOnDisk() { unlink(path_.c_str()); }
  const std::string& path() const { return path_; }

 private:
  // 20 bytes: a number, a blank-padded 12-character name and a last word.
  static std::string record(int32_t first, const std::string& name, int32_t last) {
    return word(first) + (name + std::string(12, ' ')).substr(0, 12) + word(last);
  }
  static std::string word(int32_t value) {
    const auto u = static_cast<uint32_t>(value);
    const char bytes[] = {static_cast<char>(u & 0xFF), static_cast<char>(u >> 8 & 0xFF),
                          static_cast<char>(u >> 16 & 0xFF), static_cast<char>(u >> 24)};
    return std::string(bytes, 4);
  }
  std::string path_;
};

// The scanner over a prepared source, with the tables of a compilation.
class ScannerTest : public testing::TablesFixture {
 protected:
  ScannerTest() { defs_.load(bef_.path()); }

  // After the header: the keywords and the names ZAHL (INTEGER), TXT
  // (STRING) and ZIEL (label).
  void declare_names() {
    register_keywords(symbols);
    for (int32_t k = kind::INTEGER; k <= kind::MARKE; ++k) symbols.add_temporaries(k);
    declare("zahl", kind::INTEGER);
    declare("txt", kind::STRING);
    declare("ziel", kind::MARKE);
  }

  // Every token of the source up to the end of input, rendered as text.
  std::vector<std::string> tokens_of(const std::string& source) {
    testing::BytesFile file(source);
    Scanner scanner(file.get(), symbols, defs_, diag);
    std::vector<std::string> tokens;
    for (int32_t code; (code = scanner.scan_token()) != tok::END;) {
      tokens.push_back(render(code, scanner));
    }
    return tokens;
  }

  static std::string render(int32_t code, const Scanner& s) {
    const std::string value = "(" + std::to_string(s.token_value()) + ") ";
    switch (code) {
      case tok::EOL: return "EOL";
      case tok::INTNUM: return "INTNUM " + std::to_string(s.int_value()) + " " + s.word_text();
      case tok::REALNUM: return "REALNUM " + real_text(s.real_value()) + " " + s.word_text();
      case tok::IDENT: return "IDENT" + value + s.word_text();
      case tok::STRNAME: return "STRNAME" + value + s.word_text();
      case tok::LABELNAME: return "LABELNAME" + value + s.word_text();
      case tok::CURSOR: return "CURSOR" + value + s.word_text();
      case tok::MENUNAME: return "MENUNAME" + value + s.word_text();
      case tok::PARAMNAME: return "PARAMNAME" + value + s.word_text();
      case tok::RELOP: return "RELOP(" + std::to_string(s.token_value()) + ")";
      case tok::MENU_F1: return std::string("MENU_F1 ") + s.word_text();
      case tok::S_F1: return std::string("S_F1 ") + s.word_text();
      case tok::S_F7: return std::string("S_F7 ") + s.word_text();
      case tok::DOT_X: return "DOT_X";
      case tok::DOT_Y: return "DOT_Y";
      case tok::DOT_Z: return "DOT_Z";
      case tok::STRING: return "STRING" + value + s.string_text();
      case tok::INTFORMAT: return "INTFORMAT" + value + s.string_text();
      case tok::REALFORMAT: return "REALFORMAT" + value + s.string_text();
    }
    if (code > 32 && code < 127) return std::string("'") + static_cast<char>(code) + "'";
    if (code < 256) return "byte " + std::to_string(code);
    return "KW" + std::to_string(code) + value + s.word_text();  // a keyword
  }

  static std::string real_text(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.17g", value);
    return text;
  }

  DefinitionFileOnDisk bef_;
  DefinitionFile defs_{diag};
};

struct ScanCase {
  const char* source;
  std::vector<std::string> tokens;
};

using Strings = std::vector<std::string>;

TEST_F(ScannerTest, TokensOfOneLine) {
  declare_names();
  const std::string zahl = std::to_string(lookup("zahl"));
  const std::string txt = std::to_string(lookup("txt"));
  const std::string ziel = std::to_string(lookup("ziel"));
  const ScanCase cases[] = {
      {"\n", {"EOL"}},
      {" \t  ", {"EOL"}},
      {"   // nur ein Kommentar", {"EOL"}},
      {"x=a//b", {"IDENT(0) X", "'='", "IDENT(0) A", "EOL"}},
      {"a/b", {"IDENT(0) A", "'/'", "IDENT(0) B", "EOL"}},
      {"a\tb", {"IDENT(0) A", "IDENT(0) B", "EOL"}},
      {"_a1 a_b", {"IDENT(0) _A1", "IDENT(0) A_B", "EOL"}},
      // numbers
      {"12.", {"REALNUM 12 12.", "EOL"}},
      {"2E", {"INTNUM 2 2", "IDENT(0) E", "EOL"}},
      {"1.E5", {"REALNUM 100000 1.E5", "EOL"}},
      {"1e+", {"INTNUM 1 1", "IDENT(0) E", "'+'", "EOL"}},
      {"2e-3 4E+2x", {"REALNUM 0.002 2e-3", "REALNUM 400 4E+2", "IDENT(0) X", "EOL"}},
      {"1.5.3", {"REALNUM 1.5 1.5", "'.'", "INTNUM 3 3", "EOL"}},
      {".5", {"'.'", "INTNUM 5 5", "EOL"}},
      {"-7", {"'-'", "INTNUM 7 7", "EOL"}},
      {"3000000000 2147483647 2147483648 007",
       {"INTNUM 2147483647 3000000000", "INTNUM 2147483647 2147483647",
        "INTNUM 2147483647 2147483648", "INTNUM 7 007", "EOL"}},
      // point components
      {"P.x", {"IDENT(0) P", "DOT_X", "EOL"}},
      {"P.Y p.z", {"IDENT(0) P", "DOT_Y", "IDENT(0) P", "DOT_Z", "EOL"}},
      {"P.W", {"IDENT(0) P", "'.'", "IDENT(0) W", "EOL"}},
      // keys
      {"S-F10", {"S_F1 S-F1", "INTNUM 0 0", "EOL"}},
      {"S-F7", {"S_F7 S-F7", "EOL"}},
      {"S -F1", {"IDENT(0) S", "'-'", "IDENT(0) F1", "EOL"}},
      {"s-F1", {"IDENT(0) S", "'-'", "IDENT(0) F1", "EOL"}},
      {"S-f1 S-F2", {"IDENT(0) S", "'-'", "IDENT(0) F1", "IDENT(0) S", "'-'", "IDENT(0) F2", "EOL"}},
      {"S-", {"IDENT(0) S", "'-'", "EOL"}},
      // formats
      {"(F8)", {"'('", "IDENT(0) F8", "')'", "EOL"}},
      {"(I 5)", {"'('", "IDENT(0) I", "INTNUM 5 5", "')'", "EOL"}},
      {"( i5 )", {"INTFORMAT(4) (i5)", "EOL"}},
      {"(F8.3)(f12.0\t)", {"REALFORMAT(6) (F8.3)", "REALFORMAT(7) (f12.0)", "EOL"}},
      {"(f 12.0)", {"'('", "IDENT(0) F", "REALNUM 12 12.0", "')'", "EOL"}},
      {"(F8.)", {"'('", "IDENT(0) F8", "'.'", "')'", "EOL"}},
      {"(I5", {"'('", "IDENT(0) I5", "EOL"}},
      {"(X5)", {"'('", "IDENT(0) X5", "')'", "EOL"}},
      // string literals
      {"\"ab c\" x", {"STRING(4) ab c", "IDENT(0) X", "EOL"}},
      {"\"a//b", {"STRING(4) a//b", "EOL"}},
      {"\"\"\"", {"STRING(0) ", "STRING(0) ", "EOL"}},
      // menu and parameter names
      {"#", {"MENUNAME(0) #", "EOL"}},
      {"#F1 #f1 #F12", {"MENU_F1 #F1", "MENUNAME(20) #f1", "MENUNAME(0) #F12", "EOL"}},
      {"#zeichnen", {"MENUNAME(12) #zeichnen", "EOL"}},
      {"$radius $ $x", {"PARAMNAME(77) $radius", "PARAMNAME(0) $", "PARAMNAME(0) $x", "EOL"}},
      // comparisons
      {"<> =< <= == >= > < =",
       {"RELOP(833)", "'='", "RELOP(830)", "RELOP(831)", "RELOP(832)", "RELOP(835)", "RELOP(834)",
        "RELOP(830)", "'='", "EOL"}},
      // characters outside the grammar
      {". ! ? & { \x01", {"'.'", "'!'", "'?'", "'&'", "'{'", "byte 1", "EOL"}},
      {"x\xe4y", {"IDENT(0) X", "byte 228", "IDENT(0) Y", "EOL"}},
      // words of the tables
      {"crecht CRECHT CLAB", {"IDENT(0) CRECHT", "CURSOR(701) CRECHT", "CURSOR(708) CLAB", "EOL"}},
      {"endif EndIf ENDIF", {"KW332(53) ENDIF", "KW332(53) ENDIF", "KW332(53) ENDIF", "EOL"}},
      {"zahl Txt ZIEL",
       {"IDENT(" + zahl + ") ZAHL", "STRNAME(" + txt + ") TXT", "LABELNAME(" + ziel + ") ZIEL",
        "EOL"}},
  };
  for (const ScanCase& c : cases) EXPECT_EQ(tokens_of(c.source), c.tokens) << c.source;
}

TEST_F(ScannerTest, HeaderWordsBeforeTheKeywordsAreKnown) {
  EXPECT_EQ(tokens_of("begin makro test"),
            (Strings{"IDENT(0) BEGIN", "IDENT(0) MAKRO", "IDENT(0) TEST", "EOL"}));
  EXPECT_EQ(tokens_of("BEGIN MAKRO test"),
            (Strings{"KW259(0) BEGIN", "KW260(0) MAKRO", "IDENT(0) TEST", "EOL"}));
  EXPECT_EQ(tokens_of("ENDE endif"), (Strings{"KW261(0) ENDE", "IDENT(0) ENDIF", "EOL"}));
  register_keywords(symbols);
  EXPECT_EQ(tokens_of("begin Makro ende"),
            (Strings{"KW259(1) BEGIN", "KW260(3) MAKRO", "KW261(2) ENDE", "EOL"}));
}

TEST_F(ScannerTest, TokensWithoutValueLeaveTheValueAlone) {
  register_keywords(symbols);
  EXPECT_EQ(tokens_of("< BEGIN S-F1 #F1 .x ( ) \"\" BEGIN 5 2.5 ="),
            (Strings{"RELOP(830)", "KW259(830) BEGIN", "S_F1 S-F1", "MENU_F1 #F1", "DOT_X", "'('",
                     "')'", "STRING(0) ", "KW259(0) BEGIN", "INTNUM 5 5", "REALNUM 2.5 2.5", "'='",
                     "EOL"}));
}

TEST_F(ScannerTest, LinesEndsAndTheLineCounter) {
  testing::BytesFile file(std::string("a\r\n\nb\0c\rlast", 12));
  Scanner scanner(file.get(), symbols, defs_, diag);
  diag.set_line(1);
  std::vector<std::pair<int32_t, int32_t>> seen;  // token and line number after it
  for (int i = 0; i < 10; ++i) {
    const int32_t code = scanner.scan_token();
    seen.emplace_back(code, diag.line());
  }
  const std::vector<std::pair<int32_t, int32_t>> expected = {
      {tok::IDENT, 1}, {tok::EOL, 2}, {tok::EOL, 3},  {tok::IDENT, 3}, {tok::EOL, 4},
      {tok::IDENT, 4}, {tok::EOL, 5}, {tok::END, 5}, {tok::END, 5},   {tok::END, 5}};
  EXPECT_EQ(seen, expected);
  EXPECT_STREQ(scanner.word_text(), "LAST");
}

TEST_F(ScannerTest, OverlongPhysicalLineIsReadAsItsFirst511Characters) {
  std::string line;
  for (int i = 0; i < 300; ++i) line += "1 ";  // 600 characters
  const Strings tokens = tokens_of(line + "\nz\n");
  ASSERT_EQ(tokens.size(), 256u + 3u);
  EXPECT_EQ(tokens[255], "INTNUM 1 1");
  EXPECT_EQ(tokens[256], "EOL");
  EXPECT_EQ(tokens[257], "IDENT(0) Z");
}

TEST_F(ScannerTest, OverlongTokensAreCutToTheirSlots) {
  const std::string word(300, 'w');
  const std::string text(200, 't');
  const std::string digits(120, '1');
  const std::string big = "1" + std::string(299, '0') + ".0";
  EXPECT_EQ(tokens_of(word + " x"),
            (Strings{"IDENT(0) " + std::string(255, 'W'), "IDENT(0) X", "EOL"}));
  EXPECT_EQ(tokens_of("\"" + text + "\" x"),
            (Strings{"STRING(127) " + text.substr(0, 127), "IDENT(0) X", "EOL"}));
  EXPECT_EQ(tokens_of("(I" + digits + digits + ") x"),
            (Strings{"INTFORMAT(127) (I" + digits + std::string(5, '1'), "IDENT(0) X", "EOL"}));
  // The value comes from the whole number, the text slot keeps what fits.
  EXPECT_EQ(tokens_of(big), (Strings{"REALNUM 1.0000000000000001e+299 " + big.substr(0, 255), "EOL"}));
  EXPECT_EQ(tokens_of(std::string(300, '9')),
            (Strings{"INTNUM 2147483647 " + std::string(255, '9'), "EOL"}));
}

TEST_F(ScannerTest, FailedFormatLeavesWhatItCollected) {
  testing::BytesFile file("(F8) (\"abc\" ( i7 x");
  Scanner scanner(file.get(), symbols, defs_, diag);
  EXPECT_EQ(scanner.scan_token(), '(');
  EXPECT_STREQ(scanner.string_text(), "(F8");
  scanner.scan_token();  // F8
  scanner.scan_token();  // )
  EXPECT_EQ(scanner.scan_token(), '(');
  EXPECT_STREQ(scanner.string_text(), "(");
  EXPECT_EQ(scanner.scan_token(), tok::STRING);
  EXPECT_EQ(scanner.scan_token(), '(');
  EXPECT_STREQ(scanner.string_text(), "(i7");
  EXPECT_EQ(scanner.scan_token(), tok::IDENT);
  EXPECT_STREQ(scanner.word_text(), "I7");
}

}  // namespace
}  // namespace dravo
