// The compiler as a library against the program: for every law macro, two
// compilations in memory on two threads at once give what a real dravomac
// run gives (its files, console texts and exit status), and the diagnostics
// as data are exactly what it printed.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "base/diagnostics.h"
#include "support/law_corpus.h"
#include "support/macro_run.h"
#include "unit/compile_source.h"

namespace korvtest {
namespace {

struct ProgramRun {
  RunResult run;
  std::string compiled;  // the final file, empty when none was made
  bool mbe = false;
  std::string listing;
};

ProgramRun run_program(const LawSource& source, const std::string& definitions) {
  ScratchDir dir;
  dir.write("KORV2D.BEF", definitions);
  dir.write(source.base + ".M2S", source.bytes);
  ProgramRun r;
  r.run = dir.run_dravomac({source.base});
  r.mbe = dir.exists(source.base + ".MBE");
  if (dir.exists(source.base + ".M2E")) r.compiled = dir.read(source.base + ".M2E");
  if (r.mbe) r.compiled = dir.read(source.base + ".MBE");
  r.listing = dir.read("KORV2D.INT");
  return r;
}

// The program's standard output without the line about the dialog file,
// which a compilation in memory has not.
std::string without_dialog_line(const std::string& out) {
  const std::size_t last = out.rfind('\n', out.size() >= 2 ? out.size() - 2 : 0);
  if (last == std::string::npos) return out;
  const std::string line = out.substr(last + 1);
  const bool dialog = line.ends_with(" not found \n") || line.starts_with(" Append Dialoge: ");
  return dialog ? out.substr(0, last + 1) : out;
}

// A definition file loaded once and shared by every compilation.
struct LoadedDefinitions {
  explicit LoadedDefinitions(const std::string& bytes) {
    ScratchDir dir;
    dir.write("KORV2D.BEF", bytes);
    definitions.load(dir.path() + "/KORV2D.BEF");
  }
  dravo::Diagnostics diag{stderr};
  dravo::DefinitionFile definitions{diag};
};

std::vector<dravo::CompileResult> compile_all(const std::vector<LawSource>& sources,
                                              const dravo::DefinitionFile& definitions,
                                              bool backwards) {
  std::vector<dravo::CompileResult> results(sources.size());
  for (std::size_t n = 0; n < sources.size(); ++n) {
    const std::size_t i = backwards ? sources.size() - 1 - n : n;
    results[i] = dravo::compile_source(sources[i].bytes, definitions, dravo::Indexing::full);
  }
  return results;
}

void expect_same_as_program(const dravo::CompileResult& r, const ProgramRun& p) {
  EXPECT_EQ(r.exit_status, p.run.status);
  EXPECT_EQ(r.console_out, without_dialog_line(p.run.out));
  EXPECT_EQ(r.console_err, p.run.err);
  EXPECT_EQ(r.listing, p.listing);
  if (p.run.status == 0) {
    EXPECT_EQ(r.compiled, p.compiled);
    EXPECT_EQ(r.mbe, p.mbe);
  }
  std::string printed;
  for (const dravo::Diagnostic& d : r.diagnostics) printed += d.console;
  EXPECT_EQ(printed, p.run.err);
}

TEST(CompileSourceLaw, TwoThreadsAtOnceGiveWhatDravomacGivesForEveryLawMacro) {
  const std::vector<LawSource> sources = law_sources();
  ASSERT_GE(sources.size(), 20u);
  const std::string bef = law_definitions();
  std::vector<ProgramRun> expected;
  for (const LawSource& s : sources) expected.push_back(run_program(s, bef));

  const LoadedDefinitions loaded(bef);
  std::vector<dravo::CompileResult> forwards, backwards;
  std::thread one([&] { forwards = compile_all(sources, loaded.definitions, false); });
  std::thread other([&] { backwards = compile_all(sources, loaded.definitions, true); });
  one.join();
  other.join();
  for (std::size_t i = 0; i < sources.size(); ++i) {
    SCOPED_TRACE(sources[i].base);
    expect_same_as_program(forwards[i], expected[i]);
    expect_same_as_program(backwards[i], expected[i]);
  }
}

// The kind, number and line of each diagnostic are those its console text
// names.
TEST(CompileSourceLaw, DiagnosticsAsDataSayWhatTheirConsoleTextSays) {
  const LoadedDefinitions loaded(law_definitions());
  for (const LawSource& s : law_sources()) {
    SCOPED_TRACE(s.base);
    for (const dravo::Diagnostic& d : dravo::compile_source(s.bytes, loaded.definitions).diagnostics) {
      char expected[512];
      switch (d.kind) {
        case dravo::DiagnosticKind::numbered_error:
          std::snprintf(expected, sizeof expected, " Fehler %d in Zeile %d: %s\n", d.number,
                        d.where.line, d.text.c_str());
          EXPECT_EQ(d.console, expected);
          break;
        case dravo::DiagnosticKind::syntax_error:
          std::snprintf(expected, sizeof expected, " Syntax - Fehler in Zeile %d \n", d.where.line);
          EXPECT_EQ(d.console, expected);
          break;
        case dravo::DiagnosticKind::string_header:
          EXPECT_NE(d.console.find(d.text), std::string::npos) << d.console;
          if (d.where.line > 0) {
            EXPECT_TRUE(d.console.starts_with("Zeile " + std::to_string(d.where.line) + ": ")) << d.console;
          }
          break;
        case dravo::DiagnosticKind::fatal:
          EXPECT_TRUE(d.ends_compilation);
          break;
      }
    }
  }
}

}  // namespace
}  // namespace korvtest
