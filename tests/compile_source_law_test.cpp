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
    results[i] = dravo::compile_source(sources[i].bytes, definitions, {.index = true});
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
// names; its token is on that line, or on the line before when the report
// came after that line's end.
TEST(CompileSourceLaw, DiagnosticsAsDataSayWhatTheirConsoleTextSays) {
  const LoadedDefinitions loaded(law_definitions());
  for (const LawSource& s : law_sources()) {
    SCOPED_TRACE(s.base);
    for (const dravo::Diagnostic& d : dravo::compile_source(s.bytes, loaded.definitions).diagnostics) {
      char expected[512];
      switch (d.kind) {
        case dravo::DiagnosticKind::numbered_error:
          std::snprintf(expected, sizeof expected, " Fehler %d in Zeile %d: %s\n", d.number,
                        d.printed_line, d.text.c_str());
          EXPECT_EQ(d.console, expected);
          EXPECT_TRUE(d.where.line == d.printed_line || d.where.line == d.printed_line - 1) << d.console;
          break;
        case dravo::DiagnosticKind::syntax_error:
          EXPECT_EQ(d.where.line, d.printed_line);
          std::snprintf(expected, sizeof expected, " Syntax - Fehler in Zeile %d \n", d.printed_line);
          EXPECT_EQ(d.console, expected);
          break;
        case dravo::DiagnosticKind::string_header:
          EXPECT_NE(d.console.find(d.text), std::string::npos) << d.console;
          EXPECT_EQ(d.where.line, d.printed_line);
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

// The source's lines as the compiler splits them: CR LF, LF or a lone CR
// ends a line, Ctrl-Z ends the source.
std::vector<std::string> source_lines(const std::string& bytes) {
  std::vector<std::string> lines(1);
  for (std::size_t i = 0; i < bytes.size() && bytes[i] != '\x1A'; ++i) {
    const char c = bytes[i];
    if (c == '\r' || c == '\n') {
      if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
      lines.emplace_back();
    } else {
      lines.back() += c;
    }
  }
  return lines;
}

std::string upper(std::string text) {
  for (char& c : text) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return text;
}

// Every token lies within its line, after the one before it; every place a
// name is given at spells that name (which the compiler keeps to its first
// 255 characters).
TEST(CompileSourceLaw, IndexPlacesAreInTheSourceAndSpellTheirNames) {
  const LoadedDefinitions loaded(law_definitions());
  for (const LawSource& s : law_sources()) {
    SCOPED_TRACE(s.base);
    const std::vector<std::string> lines = source_lines(s.bytes);
    const auto text_at = [&](const dravo::SourceSpan& span) {
      return lines[static_cast<std::size_t>(span.line - 1)].substr(static_cast<std::size_t>(span.column),
                                                                   static_cast<std::size_t>(span.length));
    };
    const dravo::SourceIndex index =
        dravo::compile_source(s.bytes, loaded.definitions, {.index = true}).index;
    dravo::SourceSpan previous{1, 0, 0};
    for (const dravo::SourceToken& t : index.tokens) {
      ASSERT_GE(t.span.line, 1);
      ASSERT_LE(static_cast<std::size_t>(t.span.line), lines.size());
      ASSERT_GE(t.span.column, 0);
      ASSERT_GT(t.span.length, 0) << "line " << t.span.line << " class " << static_cast<int>(t.token_class);
      EXPECT_LE(static_cast<std::size_t>(t.span.column + t.span.length),
                lines[static_cast<std::size_t>(t.span.line - 1)].size());
      EXPECT_TRUE(t.span.line > previous.line ||
                  (t.span.line == previous.line && t.span.column >= previous.column + previous.length))
          << "line " << t.span.line << " column " << t.span.column;
      previous = t.span;
    }
    for (const dravo::DeclaredName& n : index.names) {
      SCOPED_TRACE(n.name);
      std::vector<dravo::SourceSpan> places = n.references;
      if (n.declaration.line != 0) places.push_back(n.declaration);
      if (n.placement.line != 0) places.push_back(n.placement);
      for (const dravo::SourceSpan& place : places) EXPECT_EQ(upper(text_at(place)).substr(0, 255), n.name);
    }
  }
}

}  // namespace
}  // namespace korvtest
