// The law of the quick fix over every law macro with undeclared names:
// after any offered fix the name is declared, its errors 201 are gone and
// no error came that the macro did not have.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <vector>

#include "definitions.h"
#include "in_process_session.h"
#include "source_text.h"
#include "support/law_corpus.h"
#include "transcript_fixture.h"
#include "unit/compile_source.h"

namespace korvlsp::test {
namespace {

using ErrorCounts = std::map<std::pair<int, int>, int>;  // (kind, number) -> how many

ErrorCounts error_counts(const dravo::CompileResult& r) {
  ErrorCounts counts;
  for (const dravo::Diagnostic& d : r.diagnostics) ++counts[{static_cast<int>(d.kind), d.number}];
  return counts;
}

const dravo::DeclaredName* named(const dravo::CompileResult& r, const std::string& name) {
  for (const dravo::DeclaredName& n : r.index.names)
    if (n.name == name) return &n;
  return nullptr;
}

// The law macros, and macros with several undeclared names (of each kind,
// in a macro with and without declarations, next to each other and apart),
// which a request on all their lines checks together.
std::vector<korvtest::LawSource> sources() {
  std::vector<korvtest::LawSource> all = korvtest::law_sources();
  all.push_back({"MEHRERE",
                 "BEGIN MAKRO MEHRERE\nINTEGER I\nDOUBLE X\nCHARACTER S\nI = ANZAHL + 1\nX = BREITE * 2.5\n"
                 "ECKE.X = X\nTITEL = \"Text\"\nIF (ZAEHLER > 2) THEN\n  I = 0\nENDIF\nENDE MAKRO\n"});
  all.push_back({"OHNE", "BEGIN MAKRO OHNE\nMWTITEL = \"Ohne\"\nA = 1\n\n\nC = 2.5\n\n\nP.Y = 1.5\n\n\n"
                         "S = \"Text\"\n\n\nIF (ZAEHLER > 2) THEN\nENDIF\nENDE MAKRO\n"});
  return all;
}

TEST(QuickFixLaw, EveryOfferedFixDeclaresTheNameAndAddsNoError) {
  const Definitions definitions{{law_definition_file()}};
  ASSERT_TRUE(definitions.loaded());
  InProcessSession session(law_definition_file());
  int names = 0, fixed_names = 0, fixes = 0, sources_with_several = 0;
  for (const korvtest::LawSource& source : sources()) {
    const std::string text = as_editor_text(source.bytes);
    const dravo::CompileResult original = dravo::compile_source(text, definitions.file(), {.index = true});
    const ErrorCounts before = error_counts(original);
    const std::string uri = "file:///law/" + source.base + ".M2S";
    bool opened = false;
    std::set<std::string> offered_line_by_line;  // each action's text
    const int names_before = names;
    for (const dravo::DeclaredName& name : original.index.names) {
      if (name.kind != dravo::NameKind::undeclared || name.references.empty()) continue;
      int own_errors = 0;
      for (const dravo::Diagnostic& d : original.diagnostics)
        for (const dravo::SourceSpan& use : name.references)
          if (d.number == 201 && d.where == use) ++own_errors;
      if (own_errors == 0) continue;
      if (!opened) session.open(uri, text);
      opened = true;
      ++names;
      const int line = name.references[0].line - 1;
      const json actions = session.request(
          "textDocument/codeAction",
          {{"textDocument", {{"uri", uri}}},
           {"range", range(line, 0, 0)},
           {"context", {{"diagnostics", session.diagnostics(uri)}}}});
      bool any = false;
      for (const json& action : actions) {
        offered_line_by_line.insert(action.dump());
        if (action["title"].get<std::string>().rfind(name.name + " als ", 0) != 0) continue;
        SCOPED_TRACE(source.base + ": " + action["title"].get<std::string>());
        const std::string changed = apply_edits(text, action["edit"]["changes"][uri]);
        const dravo::CompileResult after = dravo::compile_source(changed, definitions.file(), {.index = true});
        const dravo::DeclaredName* now = named(after, name.name);
        ASSERT_NE(now, nullptr);
        EXPECT_NE(now->kind, dravo::NameKind::undeclared);
        ErrorCounts allowed = before;
        allowed[{static_cast<int>(dravo::DiagnosticKind::numbered_error), 201}] -= own_errors;
        for (const auto& [key, count] : error_counts(after))
          EXPECT_LE(count, allowed[key]) << "kind " << key.first << " error " << key.second;
        any = true;
        ++fixes;
      }
      if (any) ++fixed_names;
    }
    // Asked for the whole text at once, the names are checked together:
    // still no fix is offered that its line alone would not offer.
    if (!opened) continue;
    const int last_line = static_cast<int>(std::count(text.begin(), text.end(), '\n'));
    const json everything = session.request(
        "textDocument/codeAction",
        {{"textDocument", {{"uri", uri}}},
         {"range", {{"start", {{"line", 0}, {"character", 0}}}, {"end", {{"line", last_line}, {"character", 0}}}}},
         {"context", {{"diagnostics", session.diagnostics(uri)}}}});
    for (const json& action : everything)
      EXPECT_TRUE(offered_line_by_line.count(action.dump())) << source.base << ": " << action["title"];
    if (names - names_before > 1) ++sources_with_several;
  }
  // The corpus has a few undeclared names; each takes some kind; some
  // sources have several.
  EXPECT_GE(names, 3);
  EXPECT_EQ(fixed_names, names);
  EXPECT_GE(fixes, fixed_names);
  EXPECT_GE(sources_with_several, 2);
}

}  // namespace
}  // namespace korvlsp::test
