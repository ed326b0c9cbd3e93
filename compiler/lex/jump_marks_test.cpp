#include "lex/jump_marks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lex/keywords.h"
#include "lex/tables_fixture.h"

namespace dravo {
namespace {

constexpr int32_t JMPU = 607, LABEL = 606, JMP1 = 732;
constexpr const char* error5 = " Fehler 5 in Zeile 1: Anzahl der Sprungmarken ueberschritten \n";
constexpr const char* error282 = " Fehler 282 in Zeile 1: Sprungmarke nicht gefunden\n";

class JumpMarksTest : public testing::TablesFixture {
 protected:
  // Keywords, every kind's temporaries and the 28-byte header, as at the
  // start of the statements.
  void SetUp() override {
    register_keywords(symbols);
    for (int32_t k = kind::INTEGER; k <= kind::STRING; ++k) symbols.add_temporaries(k);
    writer.write_kennung();
    writer.emit4(8, 0, 0, 0);
    writer.emit2(0, 0);
  }
  int32_t declare_labels(int count) {
    int32_t last = 0;
    for (int i = 1; i <= count; ++i) last = declare(std::string(1, 'M').append(std::to_string(i)).c_str(), kind::MARKE);
    return last;
  }
  // A GOTO to the label as the parser writes it.
  void jump_to(int32_t mark) {
    const int32_t operand = marks.mark_reference(mark, writer.Progcount() + 4);
    writer.emit2(JMPU, operand);
  }
  // The words written behind the header.
  std::vector<int32_t> body() {
    std::vector<int32_t> words = code_words();
    return std::vector<int32_t>(words.begin() + 7, words.end());
  }
  int32_t K() const { return symbols.kind_base(kind::MARKE); }
};

TEST_F(JumpMarksTest, BackwardJumpGetsTheAddressAtOnce) {
  const int32_t m = declare_labels(1);
  ASSERT_EQ(marks.mark_define(m, writer.Progcount()), 0);
  writer.emit2(LABEL, m);
  jump_to(m);
  marks.resolve_labels();
  EXPECT_EQ(body(), (std::vector<int32_t>{LABEL, m, JMPU, 28}));
  EXPECT_EQ(errors(), "");
}

TEST_F(JumpMarksTest, ForwardJumpsAreChainedAndPatchedAtTheEnd) {
  const int32_t m = declare_labels(2) - 1;
  jump_to(m);
  jump_to(m);
  jump_to(m);
  EXPECT_EQ(body(), (std::vector<int32_t>{JMPU, 0, JMPU, 32, JMPU, 40}));
  ASSERT_EQ(marks.mark_define(m, writer.Progcount()), 0);
  writer.emit2(LABEL, m);
  marks.resolve_labels();
  EXPECT_EQ(body(), (std::vector<int32_t>{JMPU, 52, JMPU, 52, JMPU, 52, LABEL, m}));
  EXPECT_EQ(errors(), "");
}

// Labels resolved at the end patch the references they noted; a label whose
// references did not all fit among the notes is resolved through its chain,
// with the same result. The compiled file is handed out word by word, so
// every patch goes to the file.
TEST(JumpMarksNotes, LabelsBeyondTheNotesAreResolvedThroughTheirChains) {
  testing::Tables t;
  CodeWriter unbuffered(t.code, t.diag, 0);
  JumpMarks marks(t.symbols, unbuffered, t.diag, 3);
  unbuffered.write_kennung();
  const int32_t first = t.declare("M1", kind::MARKE);
  const int32_t second = t.declare("M2", kind::MARKE);
  const auto jump_to = [&](int32_t mark) {
    unbuffered.emit2(JMPU, marks.mark_reference(mark, unbuffered.Progcount() + 4));
  };
  jump_to(first);   // at 4: noted
  jump_to(second);  // at 12: noted
  jump_to(first);   // at 20: noted
  jump_to(second);  // at 28: no room, so M2 gives up its notes
  jump_to(first);   // at 36: noted in the room M2 left
  ASSERT_EQ(marks.mark_define(first, unbuffered.Progcount()), 0);  // 44
  unbuffered.emit2(LABEL, first);
  ASSERT_EQ(marks.mark_define(second, unbuffered.Progcount()), 0);  // 52
  unbuffered.emit2(LABEL, second);
  marks.resolve_labels();
  const std::vector<int32_t> words = t.code_words();
  EXPECT_EQ(std::vector<int32_t>(words.begin() + 1, words.end()),
            (std::vector<int32_t>{JMPU, 44, JMPU, 52, JMPU, 44, JMPU, 52, JMPU, 44, LABEL, first,
                                  LABEL, second}));
  EXPECT_EQ(t.errors(), "");
}

TEST_F(JumpMarksTest, SecondDefinitionIsRefusedAndKeepsTheFirstAddress) {
  const int32_t m = declare_labels(1);
  EXPECT_EQ(marks.mark_define(m, 28), 0);
  EXPECT_EQ(marks.mark_define(m, 100), -1);
  EXPECT_EQ(marks.mark_reference(m, 200), 28);
}

TEST_F(JumpMarksTest, UnplacedLabelIsReportedOnceAndKeepsItsChain) {
  const int32_t referenced = declare_labels(3) - 1;  // M1 only declared, M3 placed
  jump_to(referenced);
  jump_to(referenced);
  ASSERT_EQ(marks.mark_define(referenced + 1, writer.Progcount()), 0);
  marks.resolve_labels();
  EXPECT_EQ(errors(), error282);
  EXPECT_EQ(body(), (std::vector<int32_t>{JMPU, 0, JMPU, 32}));
}

// IF (c) THEN .. ELSE .. ENDIF nested in a WHILE, with the actions' calls.
TEST_F(JumpMarksTest, GeneratedMarksArePatchedWhenPlaced) {
  declare_labels(2);
  const int32_t loop = marks.mark_open();  // WHILE: start mark, defined at once
  ASSERT_EQ(loop, K() + 3);
  ASSERT_EQ(marks.mark_define(loop, writer.Progcount()), 0);  // 28
  writer.emit2(LABEL, loop);
  const int32_t exit = marks.mark_open();  // WHILE's condition
  writer.emit3(JMP1, 114, marks.mark_reference(exit, writer.Progcount() + 8));  // 36
  const int32_t otherwise = marks.mark_open();  // IF's condition
  writer.emit3(JMP1, 115, marks.mark_reference(otherwise, writer.Progcount() + 8));  // 48
  const int32_t end_if = marks.mark_open();  // ELSE: the end of the IF
  EXPECT_EQ(end_if, K() + 6);
  jump_to(end_if);  // 60
  ASSERT_EQ(marks.mark_place(1, writer.Progcount()), 0);  // 68
  writer.emit2(LABEL, marks.mark_outer(1));
  ASSERT_EQ(marks.mark_place(0, writer.Progcount()), 0);  // ENDIF at 76
  writer.emit2(LABEL, marks.mark_outer(0));
  marks.mark_close();
  marks.mark_close();
  writer.emit2(JMPU, marks.mark_reference(marks.mark_outer(1), writer.Progcount() + 4));  // 84
  ASSERT_EQ(marks.mark_place(0, writer.Progcount()), 0);  // ENDWHILE at 92
  writer.emit2(LABEL, marks.mark_outer(0));
  marks.mark_close();
  marks.mark_close();
  EXPECT_EQ(body(), (std::vector<int32_t>{LABEL, loop, JMP1, 114, 92, JMP1, 115, 68, JMPU, 76,
                                          LABEL, otherwise, LABEL, end_if, JMPU, 28, LABEL, exit}));
  EXPECT_EQ(marks.mark_outer(0), JumpMarks::no_mark);
  EXPECT_EQ(errors(), "");
}

TEST_F(JumpMarksTest, NinetyNineLabelsLeaveNoGeneratedMark) {
  declare_labels(99);
  EXPECT_EQ(marks.mark_open(), JumpMarks::no_mark);
  EXPECT_EQ(errors(), error5);
}

TEST_F(JumpMarksTest, TenthOpenMarkBeyondNinetyLabelsIsRefused) {
  const int32_t last_label = declare_labels(90);
  for (int32_t depth = 1; depth <= 9; ++depth) EXPECT_EQ(marks.mark_open(), K() + 90 + depth);
  EXPECT_EQ(errors(), "");
  const int32_t before = writer.Progcount();
  EXPECT_EQ(marks.mark_open(), JumpMarks::no_mark);
  EXPECT_EQ(errors(), error5);
  // The refused mark is the innermost one; every operation refuses it.
  EXPECT_EQ(marks.mark_outer(0), JumpMarks::no_mark);
  EXPECT_EQ(marks.mark_outer(1), K() + 99);
  EXPECT_EQ(marks.mark_define(JumpMarks::no_mark, 28), -1);
  EXPECT_EQ(marks.mark_reference(JumpMarks::no_mark, 32), 0);
  EXPECT_EQ(marks.mark_resolve(JumpMarks::no_mark), 0);
  EXPECT_EQ(marks.mark_place(0, 40), -1);
  EXPECT_EQ(writer.Progcount(), before);
  // Nothing beside the table was touched: the last label and the innermost
  // real mark are still unplaced and without waiting references.
  EXPECT_EQ(marks.mark_reference(last_label, 44), 0);
  EXPECT_EQ(marks.mark_reference(K() + 99, 48), 0);
  // Closing pops the refused mark first, then the real ones.
  marks.mark_close();
  EXPECT_EQ(marks.mark_outer(0), K() + 99);
  for (int i = 0; i < 9; ++i) marks.mark_close();
  EXPECT_EQ(marks.mark_outer(0), JumpMarks::no_mark);
  EXPECT_EQ(marks.mark_open(), K() + 91);
  EXPECT_EQ(errors(), error5);
}

TEST_F(JumpMarksTest, LabelBeyondTheTableIsRefusedEverywhere) {
  declare_labels(99);
  EXPECT_EQ(errors(), "");
  const int32_t late = declare("LATE", kind::MARKE);
  EXPECT_EQ(late, K() + 100);
  EXPECT_EQ(errors(), error5);
  EXPECT_EQ(marks.mark_reset(late), -1);
  EXPECT_EQ(marks.mark_define(late, 28), -1);
  EXPECT_EQ(marks.mark_reference(late, 32), 0);
  EXPECT_EQ(marks.mark_resolve(late), 0);
  marks.resolve_labels();
  EXPECT_EQ(errors(), error5);
}

TEST_F(JumpMarksTest, OuterLevelsBeyondTheOpenMarksHaveNoMark) {
  declare_labels(3);
  const int32_t only = marks.mark_open();
  EXPECT_EQ(marks.mark_outer(0), only);
  for (int32_t a : {1, 2, -1}) EXPECT_EQ(marks.mark_outer(a), JumpMarks::no_mark) << a;
  EXPECT_EQ(marks.mark_place(1, 28), -1);  // would be label M3's slot
  EXPECT_EQ(marks.mark_reference(K() + 3, 32), 0);
  marks.mark_close();
  marks.mark_close();  // one close too many leaves the depth at 0
  EXPECT_EQ(marks.mark_open(), only);
}

TEST_F(JumpMarksTest, ChainLinksThatDoNotRunBackwardsEndThePatching) {
  const int32_t m = declare_labels(1);
  // A forged chain: the operand at 32 names itself as the next link.
  EXPECT_EQ(marks.mark_reference(m, 32), 0);
  writer.emit2(JMPU, 32);
  ASSERT_EQ(marks.mark_define(m, 36), 0);
  EXPECT_EQ(marks.mark_resolve(m), 0);
  EXPECT_EQ(body(), (std::vector<int32_t>{JMPU, 36}));
  // A chain head beyond the written output is left alone.
  const int32_t g = marks.mark_open();
  EXPECT_EQ(marks.mark_reference(g, 400), 0);
  EXPECT_EQ(marks.mark_place(0, 36), 0);
  EXPECT_EQ(code_words().size(), 9u);
}

}  // namespace
}  // namespace dravo
