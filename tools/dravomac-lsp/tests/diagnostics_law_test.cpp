// The server's diagnostics for every law macro are what dravomac prints for
// the same file: each numbered error with its number, line and text, each
// syntax error on its line, nothing more and nothing less.
#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <sstream>

#include "in_process_session.h"
#include "source_text.h"
#include "support/law_corpus.h"
#include "support/macro_run.h"

namespace korvlsp::test {
namespace {

// The number of the text's last line (from 1): the empty rest after a
// final line end is none.
int last_line(const std::string& text) {
  int lines = 1;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    if ((text[i] == '\n' || text[i] == '\r') && i + 1 < text.size()) ++lines;
  }
  return lines;
}

// What dravomac printed, in its order: "N L TEXT" for a numbered error,
// "S L" for a syntax error; a line after the last one of the text is the
// last one, where an editor shows it.
std::vector<std::string> printed_errors(const std::string& err, int last) {
  const auto shown = [last](const std::string& line) { return std::to_string(std::min(std::stoi(line), last)); };
  static const std::regex numbered(R"(^ Fehler (\d+) in Zeile (\d+): (.*)$)");
  static const std::regex syntax(R"(^ Syntax - Fehler in Zeile (\d+) $)");
  std::vector<std::string> found;
  std::istringstream lines(err);
  std::string line;
  std::smatch m;
  while (std::getline(lines, line)) {
    if (std::regex_match(line, m, numbered)) found.push_back(m[1].str() + " " + shown(m[2].str()) + " " + m[3].str());
    else if (std::regex_match(line, m, syntax)) found.push_back("S " + shown(m[1].str()));
  }
  return found;
}

// Lines joined by a blank, as a diagnostic's message has them.
std::string one_line(std::string text) {
  std::string joined;
  for (char c : text) {
    if (c == '\n') {
      if (!joined.empty() && joined.back() != ' ') joined += ' ';
    } else if (!(c == ' ' && (joined.empty() || joined.back() == ' '))) {
      joined += c;
    }
  }
  return joined;
}

std::vector<std::string> published_errors(const nlohmann::json& diagnostics, const std::string& err) {
  std::vector<std::string> found;
  for (const nlohmann::json& d : diagnostics) {
    const int line = d["range"]["start"]["line"].get<int>() + 1;
    EXPECT_EQ(d["source"], "dravomac");
    if (d.contains("code")) {
      found.push_back(std::to_string(d["code"].get<int>()) + " " + std::to_string(line) + " " +
                      d["message"].get<std::string>());
    } else if (d["message"].get<std::string>().rfind("Syntax - Fehler", 0) == 0) {
      // The words dravomac prints, then what the parser expected, if it says.
      const std::string rest = d["message"].get<std::string>().substr(15);
      EXPECT_TRUE(rest.empty() || (rest.rfind(": erwartet ", 0) == 0 && rest.size() > 11)) << rest;
      found.push_back("S " + std::to_string(line));
    } else {
      // Any other message is what dravomac printed, its lines joined.
      EXPECT_NE(one_line(err).find(d["message"].get<std::string>()), std::string::npos) << d.dump();
    }
  }
  return found;
}

TEST(DiagnosticsLaw, EveryLawMacroGetsTheErrorsDravomacPrints) {
  const std::string definitions = korvtest::law_definitions();
  const std::string definition_file = temporary_file("KORV2D.BEF", definitions);
  InProcessSession session(definition_file);
  int with_errors = 0;
  for (const korvtest::LawSource& source : korvtest::law_sources()) {
    // The text as the editor holds it, given to both.
    const std::string text = as_editor_text(source.bytes);
    korvtest::ScratchDir dir;
    dir.write("KORV2D.BEF", definitions);
    dir.write(source.base + ".M2S", text);
    const korvtest::RunResult run = dir.run_dravomac({source.base});
    const std::string uri = "file:///law/" + source.base + ".M2S";
    session.open(uri, text);
    const std::vector<std::string> printed = printed_errors(run.err, last_line(text));
    EXPECT_EQ(published_errors(session.diagnostics(uri), run.err), printed)
        << source.base << "\n" << run.err;
    if (!printed.empty()) ++with_errors;
  }
  EXPECT_GT(with_errors, 3) << "the laws need macros with errors";
}

}  // namespace
}  // namespace korvlsp::test
