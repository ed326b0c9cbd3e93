#include "unit/source_preparation.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

#include "base/run_end.h"

namespace dravo {
namespace {

struct Prepared {
  std::string text;
  std::string messages;
  int status = 0;  // the run's status when the header ended it
};

Prepared prepare(const std::string& source, std::size_t block_bytes = 64 * 1024,
                 bool copy_plain_runs = true) {
  std::FILE* in = std::tmpfile();
  std::fwrite(source.data(), 1, source.size(), in);
  std::rewind(in);
  std::FILE* out = std::tmpfile();
  char* buffer = nullptr;
  size_t size = 0;
  std::FILE* err = open_memstream(&buffer, &size);
  Prepared p;
  try {
    prepare_source(in, out, err, block_bytes, copy_plain_runs);
  } catch (const RunEnd& end) {
    p.status = end.status;
    std::rewind(out);
  }
  char chunk[4096];
  for (size_t n; (n = std::fread(chunk, 1, sizeof chunk, out)) > 0;) p.text.append(chunk, n);
  std::fclose(err);
  p.messages.assign(buffer, size);
  std::free(buffer);
  std::fclose(in);
  std::fclose(out);
  return p;
}

TEST(SourcePreparation, HeaderBecomesCommentsAndReferencesTheirTexts) {
  const Prepared p = prepare(
      "\n"
      "@12 = \"Breite:\"   // width prompt\n"
      "\t\n"
      "@2=\"x\"\n"
      "BEGIN MAKRO T\n"
      "@3 = \"no longer a definition\"\n"
      "TEXT = @12 @2@0 @ @x mail@2\n");
  EXPECT_EQ(p.text,
            "// \n"
            "// @12 = \"Breite:\"   // width prompt\n"
            "// \t\n"
            "// @2=\"x\"\n"
            "BEGIN MAKRO T\n"
            " = \"no longer a definition\"\n"
            "TEXT = \"Breite:\" \"x\"@0 @ @x mail\"x\"\n");
  EXPECT_EQ(p.messages, "Zeile 6: String-3 nicht definiert!\n");
}

TEST(SourcePreparation, SourceWithoutHeaderIsCopiedWithTrailingBlanksRemoved) {
  const Prepared p = prepare("BEGIN MAKRO T   \r\nA = 1\t \rENDE MAKRO");
  EXPECT_EQ(p.text, "BEGIN MAKRO T\nA = 1\t\nENDE MAKRO\n");
  EXPECT_EQ(p.messages, "");
}

TEST(SourcePreparation, InsertedTextIsNotExpandedAgain) {
  const Prepared p = prepare("@1 = \"@1\"\n@2 = \"zwei\"\nX @1\n");
  EXPECT_EQ(p.text, "// @1 = \"@1\"\n// @2 = \"zwei\"\nX \"@1\"\n");
}

TEST(SourcePreparation, MalformedDefinitionsEndTheRun) {
  struct Case {
    const char* source;
    const char* message;
  };
  const Case cases[] = {
      {"\n@ = \"x\"\n", "Zeile 2: String fehlerhaft\n"},
      {"@0 = \"x\"\n", "Zeile 1: String fehlerhaft\n"},
      {"@5 \"x\"\n", "Zeile 1: String 5 fehlerhaft!"},
      {"@5 = \"x\n", "Zeile 1: String 5 fehlerhaft!"},
  };
  for (const Case& c : cases) {
    const Prepared p = prepare(c.source);
    EXPECT_EQ(p.status, 1) << c.source;
    EXPECT_EQ(p.messages, c.message) << c.source;
  }
}

TEST(SourcePreparation, RedefinitionWarnsAndKeepsTheFirstText) {
  const Prepared p = prepare("@1 = \"eins\"\n@1 = \"zwei\"\nX = @1\n");
  EXPECT_EQ(p.messages, "Zeile 2: Neudefinition String-1 ignoriert!");
  EXPECT_EQ(p.text.substr(p.text.rfind('X')), "X = \"eins\"\n");
}

// Runs of plain lines are copied whole; every other line is taken on its
// own. Both ways must give the same prepared source and messages, also when
// lines straddle the blocks the source is read in.
TEST(SourcePreparation, CopiedRunsMatchLineByLinePreparation) {
  const std::string pieces[] = {
      "A = 1",  "B = A + 2", "",     " ",   "X   ", "\t",   "\r", "\n", "\r\n", "@1", "@7",
      "@0",     "@",         "mail@", "\0", "\x1A", "ENDE", std::string(1023, 'L'),
      std::string(1024, 'M'), std::string(1500, 'N') + "  ",
  };
  std::mt19937 random(20261215);
  std::uniform_int_distribution<std::size_t> pick(0, std::size(pieces) - 1);
  for (int round = 0; round < 300; ++round) {
    std::string source = "@1 = \"eins\"\n\nBEGIN MAKRO T\n";
    const int count = 1 + static_cast<int>(random() % 60);
    for (int i = 0; i < count; ++i) {
      source += pieces[pick(random)];
      if (random() % 3 != 0) source += '\n';
    }
    const std::size_t block = round % 2 == 0 ? 64 * 1024 : 1 + random() % 64;
    const Prepared lines = prepare(source, block, false);
    const Prepared runs = prepare(source, block, true);
    ASSERT_EQ(runs.text, lines.text) << "round " << round;
    ASSERT_EQ(runs.messages, lines.messages) << "round " << round;
  }
}

}  // namespace
}  // namespace dravo
