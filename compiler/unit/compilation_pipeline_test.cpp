// The steps a host is told of, in their order among the console lines: a
// run closes and removes its working files, opens its dialog file and
// renames at these steps, so each must come exactly where the console
// lines say it is.
#include "unit/compilation_pipeline.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>
#include <ostream>

#include "base/readable_test_name.h"
#include "base/run_end.h"
#include "unit/loaded_standard_definitions.h"
#include "unit/memory_file.h"

namespace dravo {
namespace {

// Notes each step in the console output, between the lines it falls
// between.
class StepHost final : public CompilationHost {
 public:
  explicit StepHost(std::string source) : text_(std::move(source)), source_(text_) {}

  std::FILE* source() override { return source_.stream(); }
  std::FILE* conversion_stream() override { return converted_.stream(); }
  const char* conversion_failure_text() const override { return "converted"; }
  std::FILE* prepared() override { return prepared_.stream(); }
  void load_definitions(DefinitionFile&) override { note("definitions"); }
  void preparation_ended() override { note("prepared"); }
  [[noreturn]] void writing_failed(Diagnostics& diag, const char* text, const char*, int) override {
    diag.fatal_io_error(text);
  }
  std::FILE* listing() override { return listing_.stream(); }
  void listing_ended(Diagnostics&) override { note("listing ended"); }
  void prepared_source_ended() override { note("prepared source ended"); }
  void compilation_refused() override { note("refused"); }
  void before_accepting(Compilation&) override { note("before accepting"); }
  void after_accepting(Compilation&, bool mbe) override { note(mbe ? "accepted MBE" : "accepted M2E"); }

  MemoryFile out;

 private:
  void note(const char* step) { std::fprintf(out.stream(), "[%s]\n", step); }

  std::string text_;
  MemoryFile source_;
  MemoryFile converted_, prepared_, listing_;
};

struct StepCase {
  const char* name;
  std::string source;
  std::vector<std::string> console;  // the lines after the banner, steps in []
  int status;
};
void PrintTo(const StepCase& c, std::ostream* os) { *os << c.name; }

const std::vector<StepCase>& step_cases() {
  static const std::vector<StepCase> cases = {
      {"accepted macro",
       "BEGIN MAKRO A\nINTEGER I\nI = 1\nENDE MAKRO\n",
       {"[definitions]", "[prepared]", "[listing ended]", " 4 Zeilen", " Progcount: 0",
        "[prepared source ended]", "[before accepting]", " interpretieren ok", "[accepted M2E]"},
       0},
      {"numbered error in an accepted parse",
       "BEGIN MAKRO A\nI = 1\nENDE MAKRO\n",
       {"[definitions]", "[prepared]", "[listing ended]", " 3 Zeilen", " Progcount: 0",
        "[prepared source ended]", "[refused]", " 2 Fehler gefunden"},
       1},
      {"refused parse",
       "ENDE MAKRO\n",
       {"[definitions]", "[prepared]", " File - Ende erkannt !", "[listing ended]", " 0 Zeilen",
        " Progcount: 0", "[prepared source ended]", "[refused]", " 1 Fehler gefunden"},
       1},
  };
  return cases;
}

std::vector<std::string> lines_after_banner(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
    lines.push_back(text.substr(start, end - start));
  }
  // The banner: an empty line and the program's name.
  lines.erase(lines.begin(), lines.begin() + std::min<std::size_t>(2, lines.size()));
  return lines;
}

class PipelineSteps : public ::testing::TestWithParam<StepCase> {};

TEST_P(PipelineSteps, ComeBetweenTheConsoleLinesTheyBelongTo) {
  const StepCase& c = GetParam();
  StepHost host(c.source);
  MemoryFile err, compiled;
  Diagnostics diag(err.stream());
  diag.set_line(1);
  DefinitionFile defs(standard(), diag);
  print_banner(host.out.stream());
  Compilation compilation(diag, defs, host.prepared(), compiled.stream(), host.out.stream());
  const int status = run_compilation(compilation, host);
  EXPECT_EQ(status, c.status);
  std::vector<std::string> console = lines_after_banner(host.out.bytes());
  // The instruction count is the compiler's business, not the steps'.
  for (std::string& line : console) {
    if (line.starts_with(" Progcount: ")) line = " Progcount: 0";
  }
  EXPECT_EQ(console, c.console) << err.bytes();
}

INSTANTIATE_TEST_SUITE_P(Cases, PipelineSteps, ::testing::ValuesIn(step_cases()),
                         [](const auto& info) { return testing::test_name_from_words(info.param.name); });

// A malformed string header ends the compilation while the source is
// prepared: the host hears of no later step.
TEST(PipelineSteps, MalformedHeaderEndsBeforeThePreparationEnds) {
  StepHost host("@1 = \"offen\nBEGIN MAKRO A\nENDE MAKRO\n");
  MemoryFile err, compiled;
  Diagnostics diag(err.stream());
  diag.set_line(1);
  DefinitionFile defs(standard(), diag);
  Compilation compilation(diag, defs, host.prepared(), compiled.stream(), host.out.stream());
  EXPECT_THROW(run_compilation(compilation, host), RunEnd);
  EXPECT_EQ(host.out.bytes(), "[definitions]\n");
}

}  // namespace
}  // namespace dravo
