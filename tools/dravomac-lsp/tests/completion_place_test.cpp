// Completion where the cursor stands, over pipes: nothing in a comment, the
// "@n" references in a string, menus after "#", parameters after "$", the
// variables an expression takes before the keywords.
#include <algorithm>

#include "transcript_fixture.h"

namespace korvlsp::test {
namespace {

const std::string place_macro =
    "@1 = \"Hallo\"\n"    // 0
    "@2 = \"Welt\"\n"     // 1
    "BEGIN MAKRO ORTE\n"  // 2
    "INTEGER I\n"         // 3
    "DOUBLE D\n"          // 4
    "PUNKT P\n"           // 5
    "CHARACTER S\n"       // 6
    "MARKE M\n"           // 7
    "M:\n"                // 8
    "ENDE MAKRO\n";       // 9

struct PlaceCase {
  const char* name;
  std::string line;  // inserted as line 9, the cursor at its end
  std::string offered;
};

void PrintTo(const PlaceCase& c, std::ostream* os) { *os << c.name; }

// The items in their order (by sortText; those without keep theirs): keywords, menus and
// parameters each as one word for their run, the rest by their labels.
std::string offered(json items) {
  const auto key = [](const json& item) { return item.value("sortText", std::string()); };
  std::stable_sort(items.begin(), items.end(), [&](const json& a, const json& b) { return key(a) < key(b); });
  std::string said;
  std::string last_run;
  for (const json& item : items) {
    const std::string label = item["label"];
    const int kind = item["kind"];
    const std::string run = kind == 14 ? "+keywords" : kind == 15 ? "+snippets" : kind == 9 ? "+menus"
                            : label[0] == '$' ? "+parameters" : "";
    if (!run.empty() && run == last_run) continue;
    last_run = run;
    said += (said.empty() ? "" : " ") + (run.empty() ? label : run);
  }
  return said;
}

class CompletionPlace : public Transcript, public testing::WithParamInterface<PlaceCase> {};

TEST_P(CompletionPlace, OffersWhatFitsThere) {
  const PlaceCase& c = GetParam();
  std::string text = place_macro;
  text.insert(text.find("ENDE MAKRO"), c.line + "\n");
  open(text);
  const json answer = result("textDocument/completion", at(9, static_cast<int>(c.line.size())));
  EXPECT_EQ(offered(answer["items"]), c.offered) << answer.dump();
}

INSTANTIATE_TEST_SUITE_P(
    Places, CompletionPlace,
    testing::Values(PlaceCase{"InAComment", "I = 1 // Zaehler ", ""},
                    PlaceCase{"InAString", "S = \"Ha", "@1 @2"},
                    PlaceCase{"AfterAStringNotInIt", "S = \"Ha\" // ", ""},
                    PlaceCase{"AfterHash", "#", "+menus"},
                    PlaceCase{"AfterDollar", "$", "+parameters"},
                    PlaceCase{"NumberExpression", "D = I + ", "D I P +keywords"},
                    PlaceCase{"ComponentExpression", "P.X = ", "D I P +keywords"},
                    PlaceCase{"StringExpression", "S = ", "S +keywords"},
                    PlaceCase{"AfterGoto", "GOTO ", "M +keywords"},
                    PlaceCase{"StatementStart", "", "+keywords I D P S M +snippets"}),
    [](const testing::TestParamInfo<PlaceCase>& info) { return info.param.name; });

// A reference replaces the whole string, its quotes included.
TEST_F(Transcript, AStringReferenceReplacesTheStringItStandsIn) {
  std::string text = place_macro;
  text.insert(text.find("ENDE MAKRO"), "S = \"We\"\n");
  open(text);
  const json items = result("textDocument/completion", at(9, 7))["items"];
  ASSERT_EQ(items.size(), 2u) << items.dump();
  EXPECT_EQ(items[1], (json{{"label", "@2"},
                            {"kind", 21},
                            {"detail", "@2 = \"Welt\""},
                            {"filterText", "\"Welt\""},
                            {"textEdit", {{"range", range(9, 4, 8)}, {"newText", "@2"}}}}));
}

}  // namespace
}  // namespace korvlsp::test
