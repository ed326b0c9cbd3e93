// Laws of the edits over every law macro: renaming any variable or label
// compiles to the same bytes; formatting compiles to the same bytes and a
// second formatting changes nothing.
#include <gtest/gtest.h>

#include <algorithm>

#include "definitions.h"
#include "in_process_session.h"
#include "source_text.h"
#include "support/law_corpus.h"
#include "transcript_fixture.h"
#include "unit/compile_source.h"

namespace korvlsp::test {
namespace {

class EditLaw : public testing::Test {
 protected:
  // The compiled bytes and the diagnostics' lines, which edits must keep.
  std::string compiled(const std::string& text) {
    const dravo::CompileResult r = dravo::compile_source(text, definitions.file());
    std::string summary = r.compiled + "\n" + std::to_string(r.exit_status) + "\n";
    for (const dravo::Diagnostic& d : r.diagnostics) summary += d.console;
    return summary;
  }

  Definitions definitions{{law_definition_file()}};
  InProcessSession session{law_definition_file()};
};

TEST_F(EditLaw, RenamingAnyVariableOrLabelCompilesToTheSameBytes) {
  ASSERT_TRUE(definitions.loaded());
  int renamed = 0;
  for (const korvtest::LawSource& source : korvtest::law_sources()) {
    const std::string text = as_editor_text(source.bytes);
    const std::string uri = "file:///law/" + source.base + ".M2S";
    session.open(uri, text);
    const dravo::CompileResult original = dravo::compile_source(text, definitions.file(), {.index = true});
    const std::string expected = compiled(text);
    // Every name of a small macro; of a table-filling one a spread of them.
    const std::size_t step = std::max<std::size_t>(1, original.index.names.size() / 12);
    for (std::size_t i = 0; i < original.index.names.size(); i += step) {
      const dravo::DeclaredName& name = original.index.names[i];
      if (name.kind == dravo::NameKind::macro || name.kind == dravo::NameKind::undeclared) continue;
      const dravo::SourceSpan& where = name.declaration;
      const LineIndex lines(text);
      const json position = {{"line", where.line - 1}, {"character", lines.utf16_column(where.line - 1, where.column)}};
      const json edit = session.request("textDocument/rename", {{"textDocument", {{"uri", uri}}},
                                                                 {"position", position},
                                                                 {"newName", "Neu_" + std::to_string(renamed)}});
      ASSERT_TRUE(edit.is_object()) << source.base << " " << name.name;
      const std::string changed = apply_edits(text, edit["changes"][uri]);
      EXPECT_NE(changed, text);
      EXPECT_EQ(compiled(changed), expected) << source.base << ": " << name.name;
      ++renamed;
    }
  }
  EXPECT_GT(renamed, 30);
}

TEST_F(EditLaw, FormattingCompilesToTheSameBytesAndIsIdempotent) {
  int formatted = 0;
  for (const korvtest::LawSource& source : korvtest::law_sources()) {
    const std::string text = as_editor_text(source.bytes);
    const std::string uri = "file:///law/" + source.base + ".M2S";
    const json params = {{"textDocument", {{"uri", uri}}}, {"options", {{"tabSize", 3}, {"insertSpaces", true}}}};
    session.open(uri, text);
    const std::string once = apply_edits(text, session.request("textDocument/formatting", params));
    EXPECT_EQ(compiled(once), compiled(text)) << source.base;
    session.change(uri, once);
    EXPECT_EQ(session.request("textDocument/formatting", params), json::array()) << source.base;
    if (once != text) ++formatted;
  }
  EXPECT_GT(formatted, 5);
}

}  // namespace
}  // namespace korvlsp::test
