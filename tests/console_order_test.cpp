// Both console streams into one pipe ("dravomac ANL 2>&1 | cat"): the lines
// come in the order in which they were written, as on a terminal.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "support/macro_run.h"

namespace korvtest {
namespace {

const std::string banner = "\n KORV2D - Makro - Interpreter V20.0\n";

struct OrderCase {
  std::string name;
  std::string source;  // no source file at all when empty
  std::string merged;
};
void PrintTo(const OrderCase& c, std::ostream* os) { *os << c.name; }


class ConsoleOrder : public ::testing::TestWithParam<OrderCase> {};

TEST_P(ConsoleOrder, LinesKeepTheirOrderInOnePipe) {
  ScratchDir dir;
  dir.write("KORV2D.BEF", standard_definitions());
  if (!GetParam().source.empty()) dir.write("ANL.M2S", GetParam().source);
  const RunResult r = dir.run_dravomac_one_pipe({"ANL"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, GetParam().merged);
}

INSTANTIATE_TEST_SUITE_P(
    Runs, ConsoleOrder,
    ::testing::Values(
        OrderCase{"FatalLineAfterTheBanner", "",
                  banner + "ERROR: ANL.M2S ( 2; No such file or directory)\n"},
        OrderCase{"ErrorsBetweenBannerAndSummary",
                  "BEGIN MAKRO ANL\nDOUBLE X\nFOR\nX = $NAME\nFOR\nENDE MAKRO\n",
                  banner +
                      " Syntax - Fehler in Zeile 3 \n"
                      " $1: 14, paramtyp: 4\n"
                      " Fehler 102 in Zeile 4: Parameter ist 'TEXT'\n"
                      " Fehler 4 in Zeile 5: Unbekannter Variablentyp \n"
                      " Syntax - Fehler in Zeile 5 \n"
                      " 6 Zeilen\n Progcount: 104\n 4 Fehler gefunden\n"}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace korvtest
