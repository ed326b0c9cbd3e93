#include "lex/symbol_table.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>
#include <ostream>

#include "lex/keywords.h"
#include "lex/tables_fixture.h"
#include "lex/tokens.h"

namespace dravo {
namespace {

using testing::Tables;
using testing::TablesFixture;

// The sections INTEGER a, b and DOUBLE x, as the parser enters them.
void declare_example(Tables& t) {
  register_keywords(t.symbols);
  t.symbols.add_temporaries(kind::INTEGER);
  t.declare("a", kind::INTEGER);
  t.declare("b", kind::INTEGER);
  t.symbols.add_temporaries(kind::DOUBLE);
  t.declare("x", kind::DOUBLE);
}

// The example plus a point p and a string s.
void declare_all_kinds(Tables& t) {
  declare_example(t);
  t.symbols.add_temporaries(kind::PUNKT);
  t.declare("p", kind::PUNKT);
  t.symbols.add_temporaries(kind::STRING);
  t.declare("s", kind::STRING);
}

constexpr int32_t I0 = 114, I1 = 115, I9 = 123, A = 124, B = 125, D0 = 126, X = 136, P = 138;
constexpr const char* error4 = " Fehler 4 in Zeile 1: Unbekannter Variablentyp \n";
constexpr const char* error3 = " Fehler 3 in Zeile 1: Anzahl der Hilfsvariablen ueberschritten \n";

using SymbolTableTest = TablesFixture;

TEST_F(SymbolTableTest, KeywordsTakeNumbersOneTo113InRegistrationOrder) {
  register_keywords(symbols);
  ASSERT_EQ(symbols.entry_count(), keyword_count);
  for (int i = 0; i < keyword_count; ++i) {
    EXPECT_STREQ(symbols.sym_name(i + 1), keyword_table()[i].name);
    EXPECT_EQ(symbols.sym_kind(i + 1), keyword_table()[i].token);
  }
  struct Known {
    const char* word;
    int32_t number;
    int32_t token;
  } known[] = {{"BEGIN", 1, tok::BEGIN},  {"marke", 8, tok::MARKE},    {"EndIf", 53, tok::ENDIF},
               {"true", 58, tok::TRUE_},  {"DLGSET2DFONT", 102, tok::DLGSET2DFONT},
               {"getltypname", 113, tok::GETLTYPNAME}};
  for (const Known& k : known) {
    EXPECT_EQ(lookup(k.word), k.number) << k.word;
    EXPECT_EQ(symbols.sym_kind(k.number), k.token) << k.word;
  }
  EXPECT_EQ(symbols.kind_base(kind::INTEGER), 113);
  EXPECT_EQ(symbols.kind_base(kind::MARKE), 113);
}

TEST_F(SymbolTableTest, DeclarationsAreNumberedBehindTheirTemporaries) {
  declare_example(*this);
  for (int i = 0; i < 10; ++i) {
    EXPECT_EQ(lookup(("$I" + std::to_string(i)).c_str()), 114 + i);
    EXPECT_EQ(lookup(("$D" + std::to_string(i)).c_str()), 126 + i);
  }
  EXPECT_EQ(lookup("a"), 124);
  EXPECT_EQ(lookup("B"), 125);
  EXPECT_EQ(lookup("x"), 136);
  EXPECT_EQ(symbols.sym_kind(125), kind::INTEGER);
  EXPECT_EQ(symbols.sym_kind(136), kind::DOUBLE);
  EXPECT_EQ(symbols.kind_count(kind::INTEGER), 12);
  EXPECT_EQ(symbols.kind_base(kind::DOUBLE), 125);
  EXPECT_EQ(symbols.kind_count(kind::DOUBLE), 11);
  EXPECT_EQ(symbols.kind_base(kind::PUNKT), 136);
  EXPECT_EQ(symbols.kind_base(kind::MARKE), 136);
}

TEST_F(SymbolTableTest, AllTwentyFiveTemporariesWithoutDeclarations) {
  register_keywords(symbols);
  for (int32_t k = kind::INTEGER; k <= kind::MARKE; ++k) symbols.add_temporaries(k);
  const int32_t counts[] = {10, 10, 1, 4, 0};
  const int32_t bases[] = {113, 123, 133, 134, 138};
  for (int32_t k = kind::INTEGER; k <= kind::MARKE; ++k) {
    EXPECT_EQ(symbols.kind_count(k), counts[k - 1]) << "kind " << k;
    EXPECT_EQ(symbols.kind_base(k), bases[k - 1]) << "kind " << k;
  }
  EXPECT_EQ(lookup("$P0"), 134);
  EXPECT_EQ(lookup("$S0"), 135);
  EXPECT_EQ(lookup("$S3"), 138);
  EXPECT_EQ(lookup("$S4"), 0);
  EXPECT_EQ(symbols.sym_kind(138), kind::STRING);
}

TEST_F(SymbolTableTest, LookupUpperCasesInPlaceAndFindsTheNewest) {
  register_keywords(symbols);
  symbols.add_temporaries(kind::INTEGER);
  const int32_t first = declare("abc", kind::INTEGER);
  char text[] = "aBc_1\xe4";
  EXPECT_EQ(symbols.sym_lookup(text), 0);
  EXPECT_STREQ(text, "ABC_1\xe4");  // bytes above 127 are left alone
  char same[] = "abc";
  EXPECT_EQ(symbols.sym_lookup(same), first);
  EXPECT_STREQ(same, "ABC");
  const int32_t second = symbols.sym_insert("ABC", kind::INTEGER);
  EXPECT_EQ(second, first + 1);
  EXPECT_EQ(lookup("abc"), second);
}

TEST_F(SymbolTableTest, KindAndNameOutsideTheTable) {
  register_keywords(symbols);
  for (int32_t number : {0, -1, 114, 2000, 1 << 30}) {
    EXPECT_EQ(symbols.sym_kind(number), 0) << number;
    EXPECT_STREQ(symbols.sym_name(number), "") << number;
  }
  EXPECT_EQ(symbols.kind_base(0), 0);
  EXPECT_EQ(symbols.kind_count(6), 0);
}

TEST_F(SymbolTableTest, TableHoldsAtMost1999Entries) {
  for (int i = 1; i <= 1999; ++i) {
    ASSERT_EQ(symbols.sym_insert(std::string(1, 'N').append(std::to_string(i)).c_str(), kind::INTEGER), i);
  }
  diag.set_line(4);
  EXPECT_EQ(symbols.sym_insert("LATE", kind::INTEGER), 0);
  EXPECT_EQ(errors(), " Fehler 1 in Zeile 4: Symboltabelle voll !\n");
  EXPECT_EQ(symbols.entry_count(), 1999);
  EXPECT_EQ(symbols.kind_count(kind::INTEGER), 1999);
  EXPECT_EQ(lookup("late"), 0);
}

TEST_F(SymbolTableTest, PoolRefusesTheTotalOf64000Bytes) {
  const std::string long_name(999, 'N');  // 1000 bytes with its terminator
  for (int i = 0; i < 63; ++i) symbols.sym_insert(long_name.c_str(), kind::DOUBLE);
  EXPECT_EQ(symbols.sym_insert(long_name.c_str(), kind::DOUBLE), 0);  // would make 64000
  EXPECT_EQ(symbols.sym_insert(std::string(998, 'M').c_str(), kind::DOUBLE), 64);  // 63999
  EXPECT_EQ(symbols.sym_insert("", kind::DOUBLE), 0);
  EXPECT_EQ(errors(),
            " Fehler 2 in Zeile 1: Lexemarray voll !\n"
            " Fehler 2 in Zeile 1: Lexemarray voll !\n");
  EXPECT_EQ(symbols.kind_count(kind::DOUBLE), 64);
  EXPECT_EQ(lookup(std::string(998, 'M').c_str()), 64);
}

class TemporariesTest : public TablesFixture {
 protected:
  void SetUp() override { declare_all_kinds(*this); }
};

TEST_F(TemporariesTest, AllocatorHandsOutInOrderAndRepeatsTheLastAtItsLimit) {
  for (int i = 0; i < 10; ++i) EXPECT_EQ(symbols.alloc_temp(kind::INTEGER), I0 + i);
  EXPECT_EQ(errors(), "");
  EXPECT_EQ(symbols.alloc_temp(kind::INTEGER), I9);
  const int32_t s0 = lookup("$S0");
  for (int i = 0; i < 4; ++i) EXPECT_EQ(symbols.alloc_temp(kind::STRING), s0 + i);
  EXPECT_EQ(symbols.alloc_temp(kind::STRING), s0 + 3);
  EXPECT_EQ(symbols.alloc_temp(kind::PUNKT), 0);
  EXPECT_EQ(symbols.alloc_temp(kind::MARKE), 0);
  EXPECT_EQ(errors(), std::string(error3) + error3 + error4 + error4);
  symbols.reset_temps();
  EXPECT_EQ(symbols.alloc_temp(kind::INTEGER), I0);
  EXPECT_EQ(symbols.alloc_temp(kind::DOUBLE), D0);
}

TEST_F(TemporariesTest, ReleaseFreesTheLatestTemporaryOnly) {
  symbols.alloc_temp(kind::DOUBLE);
  symbols.alloc_temp(kind::DOUBLE);
  symbols.release_temp(X);  // a declared variable: nothing
  EXPECT_EQ(symbols.alloc_temp(kind::DOUBLE), D0 + 2);
  symbols.release_temp(D0 + 2);
  symbols.release_temp(D0 + 1);
  EXPECT_EQ(symbols.alloc_temp(kind::DOUBLE), D0 + 1);
  EXPECT_EQ(errors(), "");
  symbols.release_temp(P);
  symbols.release_temp(lookup("if"));
  symbols.release_temp(0);
  EXPECT_EQ(errors(), std::string(error4) + error4 + error4);
}

// An operand: a temporary named with '$' is handed out first, as an
// expression would have done.
int32_t operand(Tables& t, const char* name) {
  if (name[0] == '$') return t.symbols.alloc_temp(name[1] == 'I' ? kind::INTEGER : kind::DOUBLE);
  return t.lookup(name);
}

struct TypedOpCase {
  const char* name;
  int32_t opcode;
  const char* left;
  const char* right;
  int32_t result;
  std::vector<int32_t> words;
  const char* errors;
};
void PrintTo(const TypedOpCase& c, std::ostream* os) { *os << c.name; }

class TypedOpTest : public ::testing::TestWithParam<TypedOpCase> {};

TEST_P(TypedOpTest, WritesTheInstructionsAndReturnsTheResult) {
  const TypedOpCase& c = GetParam();
  Tables t;
  declare_all_kinds(t);
  const int32_t left = operand(t, c.left);
  const int32_t right = operand(t, c.right);
  EXPECT_EQ(t.symbols.typed_op(c.opcode, left, right), c.result);
  EXPECT_EQ(t.code_words(), c.words);
  EXPECT_EQ(t.writer.Progcount(), static_cast<int32_t>(4 * c.words.size()));
  EXPECT_EQ(t.errors(), c.errors);
}

INSTANTIATE_TEST_SUITE_P(
    Operands, TypedOpTest,
    ::testing::Values(
        TypedOpCase{"integer_temporaries_compare", 830, "$I", "$I", I0, {840, I0, I0, I1}, ""},
        TypedOpCase{"integer_variables_add", 801, "a", "b", I0, {811, I0, A, B}, ""},
        TypedOpCase{"integer_left_double_right", 803, "$I", "x", D0,
                    {719, D0, I0, 803, D0, D0, X}, ""},
        TypedOpCase{"double_left_integer_right", 804, "x", "b", D0,
                    {719, D0, B, 804, D0, X, D0}, ""},
        TypedOpCase{"doubles", 835, "x", "x", D0, {835, D0, X, X}, ""},
        // A point is no number: reported, then released (reported again) and
        // the instruction is still written as a DOUBLE operation.
        TypedOpCase{"point_operand", 801, "p", "x", D0, {801, D0, P, X},
                    " Fehler 4 in Zeile 1: Unbekannter Variablentyp \n"
                    " Fehler 4 in Zeile 1: Unbekannter Variablentyp \n"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Conversions, ToRealAndToIntWriteOnlyWhenTheKindDiffers) {
  Tables t;
  declare_all_kinds(t);
  EXPECT_EQ(t.symbols.to_real(X), X);
  EXPECT_EQ(t.symbols.to_int(A), A);
  EXPECT_EQ(t.code_words(), std::vector<int32_t>{});
  EXPECT_EQ(t.symbols.to_real(A), D0);
  EXPECT_EQ(t.symbols.to_int(X), I0);
  EXPECT_EQ(t.symbols.to_real(A), D0 + 1);  // neither releases its operand
  EXPECT_EQ(t.code_words(), (std::vector<int32_t>{719, D0, A, 720, I0, X, 719, D0 + 1, A}));
  EXPECT_EQ(t.errors(), "");
  EXPECT_EQ(t.symbols.to_real(P), P);
  EXPECT_EQ(t.symbols.to_int(t.lookup("s")), t.lookup("s"));
  EXPECT_EQ(t.errors(), std::string(error4) + error4);
}

}  // namespace
}  // namespace dravo
