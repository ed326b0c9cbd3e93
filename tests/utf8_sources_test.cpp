// A macro saved in UTF-8 (with or without the byte-order mark) compiles to
// exactly what its Windows-1252 form compiles to: the same compiled file,
// listing and console texts.
#include <gtest/gtest.h>
#include <iconv.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/macro_run.h"

namespace korvtest {
namespace {

namespace fs = std::filesystem;

// The system's converter, not the compiler's table.
std::string windows1252_to_utf8(const std::string& text) {
  const iconv_t cd = iconv_open("UTF-8", "WINDOWS-1252");
  EXPECT_NE(cd, reinterpret_cast<iconv_t>(-1));
  std::string in = text;
  std::string out(text.size() * 3 + 1, '\0');
  char* in_ptr = in.data();
  std::size_t in_left = in.size();
  char* out_ptr = out.data();
  std::size_t out_left = out.size();
  EXPECT_NE(iconv(cd, &in_ptr, &in_left, &out_ptr, &out_left), static_cast<std::size_t>(-1));
  iconv_close(cd);
  out.resize(out.size() - out_left);
  return out;
}

std::string file_bytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

struct Compiled {
  int status = -1;
  std::string out, err, compiled, listing;
};

bool operator==(const Compiled& a, const Compiled& b) {
  return a.status == b.status && a.out == b.out && a.err == b.err && a.compiled == b.compiled &&
         a.listing == b.listing;
}

std::ostream& operator<<(std::ostream& s, const Compiled& c) {
  return s << "status " << c.status << "\n" << c.out << c.err;
}

Compiled compile(const std::string& source, const std::string& definitions) {
  ScratchDir dir;
  dir.write("KORV2D.BEF", definitions);
  dir.write("ANL.M2S", source);
  const RunResult r = dir.run_dravomac({"ANL"});
  Compiled c{r.status, r.out, r.err, dir.read("ANL.M2E") + dir.read("ANL.MBE"), dir.read("KORV2D.INT")};
  return c;
}

struct Macro {
  std::string name;
  std::string windows1252;
  std::string definitions;
};

// Umlauts, "ß" and the characters of 0x80 to 0x9F in the string header, in
// strings, in comments and in a text call.
const std::string umlauts =
    "@1 = \"H\xF6he \xFC" "ber Stra\xDF" "e\"\n"
    "@2 = \"Preis in \x80, \x84Zitat\x93 \x96 \xC4\xD6\xDC\"\n"
    "\n"
    "BEGIN MAKRO ANL\n"
    "MWTITEL = @1\n"
    "// Gr\xF6\xDF" "e und Ma\xDF" "e: \xE4\xF6\xFC \xC4\xD6\xDC \xDF \xB0 \xB5 \xA7\n"
    "PUNKT P\n"
    "CHARACTER S\n"
    "S = \"Gr\xFC\xDF" "e aus K\xF6ln\"\n"
    "S = @2\n"
    "EINPUNKT(\"\xC4u\xDF" "ere Ecke zeigen\", P)\n"
    "ENDE MAKRO\n";

std::vector<Macro> macros() {
  std::vector<Macro> list = {{"umlauts", umlauts, standard_definitions()}};
  const std::string examples_definitions = file_bytes(BUILT_DEFINITIONS);
  for (const auto& entry : fs::directory_iterator(EXAMPLES_DIR)) {
    if (entry.path().extension() != ".M2S") continue;
    list.push_back({entry.path().stem().string(), file_bytes(entry.path().string()), examples_definitions});
  }
  return list;
}

TEST(Utf8Sources, CompileLikeTheirWindows1252Form) {
  const std::vector<Macro> list = macros();
  ASSERT_GE(list.size(), 4u);
  for (const Macro& m : list) {
    const Compiled original = compile(m.windows1252, m.definitions);
    EXPECT_EQ(original.status, 0) << m.name << "\n" << original;
    const std::string utf8 = windows1252_to_utf8(m.windows1252);
    EXPECT_EQ(compile(utf8, m.definitions), original) << m.name << " in UTF-8";
    EXPECT_EQ(compile("\xEF\xBB\xBF" + utf8, m.definitions), original) << m.name << " with BOM";
  }
}

TEST(Utf8Sources, UmlautsReachTheCompiledFileAsTyped) {
  const Compiled c = compile(windows1252_to_utf8(umlauts), standard_definitions());
  const std::u16string typed = u"Gr\u00FC\u00DFe aus K\u00F6ln";
  const std::string utf16le(reinterpret_cast<const char*>(typed.data()), typed.size() * 2);
  EXPECT_NE(c.compiled.find(utf16le), std::string::npos);
}

TEST(Utf8Sources, CharacterWithoutWindows1252FormIsAnErrorWithItsLine) {
  const Compiled c = compile("BEGIN MAKRO ANL\nCHARACTER S\nS = \"H\xC3\xB6he \xE2\x86\x92 B\"\nENDE MAKRO\n",
                             standard_definitions());
  EXPECT_EQ(c.status, 1);
  EXPECT_EQ(c.err, "Zeile 3: Zeichen U+2192 ist in Windows-1252 nicht darstellbar\n");
  EXPECT_EQ(c.compiled, "");
}

}  // namespace
}  // namespace korvtest
