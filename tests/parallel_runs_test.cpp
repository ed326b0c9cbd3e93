// Runs started together in one directory share its working files; each must
// still produce exactly what it produces alone.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/macro_run.h"

namespace korvtest {
namespace {

struct Outcome {
  RunResult run;
  std::string compiled;
};

// Eight different macros: most compile, one fails with a numbered error.
std::string macro_source(int i) {
  std::string s = "BEGIN MAKRO P" + std::to_string(i) + "\nINTEGER A, B\nDOUBLE X\n";
  for (int line = 0; line <= i * 40; ++line) {
    s += "A = A + " + std::to_string(line) + "\nX = X * 2.5\n";
  }
  if (i == 5) s += "Y = 1\n";
  s += "ENDE MAKRO\n";
  return s;
}

std::string source_name(int i) { return std::string(1, 'P').append(std::to_string(i)); }

Outcome read_outcome(const ScratchDir& dir, int i, const RunResult& run) {
  const std::string final_name = source_name(i) + ".M2E";
  return {run, dir.exists(final_name) ? dir.read(final_name) : std::string("(none)")};
}

TEST(ParallelRuns, EachRunEqualsTheSameRunAlone) {
  constexpr int runs = 8;
  ScratchDir alone;
  ScratchDir together;
  std::vector<Outcome> expected;
  std::vector<std::vector<std::string>> arguments;
  for (const ScratchDir* dir : {&alone, &together}) {
    dir->write("KORV2D.BEF", standard_definitions());
    for (int i = 0; i < runs; ++i) dir->write(source_name(i) + ".M2S", macro_source(i));
  }
  for (int i = 0; i < runs; ++i) {
    expected.push_back(read_outcome(alone, i, alone.run_dravomac({source_name(i)})));
    arguments.push_back({source_name(i)});
  }
  const std::vector<RunResult> results = together.run_dravomac_together(arguments);
  for (int i = 0; i < runs; ++i) {
    const Outcome got = read_outcome(together, i, results[i]);
    EXPECT_EQ(got.run.status, expected[i].run.status) << i;
    EXPECT_EQ(got.run.out, expected[i].run.out) << i;
    EXPECT_EQ(got.run.err, expected[i].run.err) << i;
    EXPECT_EQ(got.compiled, expected[i].compiled) << i;
  }
  EXPECT_EQ(expected[5].run.status, 1);
  EXPECT_EQ(expected[0].run.status, 0);
}

}  // namespace
}  // namespace korvtest
