// The grammar as Bison built it: the automaton's fingerprint, every rule in
// the language's own numbering, and the keyword table's call syntaxes that
// editors show against the rules.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "lex/keywords.h"

namespace {

std::string read_file(const char* path) {
  std::ifstream in(path);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

int count_matches(const std::string& text, const std::regex& pattern) {
  return static_cast<int>(std::distance(
      std::sregex_iterator(text.begin(), text.end(), pattern), std::sregex_iterator()));
}

TEST(Grammar, AutomatonHas721StatesAnd26ConflictsDecidedByPrecedence) {
  const std::string report = read_file(DRAVO_GRAMMAR_REPORT);
  ASSERT_FALSE(report.empty());
  EXPECT_EQ(count_matches(report, std::regex("\nState [0-9]+\n")), 721);
  EXPECT_NE(report.find("\nState 720\n"), std::string::npos);
  EXPECT_EQ(count_matches(report, std::regex("Conflict between rule [0-9]+ and token \\S+ "
                                             "resolved as (shift|reduce)")),
            26);
  // Bison lists unresolved conflicts as "State N conflicts: ...".
  EXPECT_EQ(report.find("conflicts:"), std::string::npos);
}

// Only the operator rules 168 to 170 and 177 to 182 meet in conflicts.
TEST(Grammar, OnlyOperatorRulesHaveConflicts) {
  const std::string report = read_file(DRAVO_GRAMMAR_REPORT);
  const std::regex conflict("Conflict between rule ([0-9]+) and token");
  std::map<int, int> per_rule;
  for (auto m = std::sregex_iterator(report.begin(), report.end(), conflict);
       m != std::sregex_iterator(); ++m) {
    ++per_rule[std::stoi((*m)[1]) + 1];  // the report counts from $accept = 0
  }
  const std::map<int, int> expected{{168, 2}, {169, 2}, {170, 2}, {177, 4}, {178, 4},
                                    {179, 4}, {180, 4}, {182, 4}};
  EXPECT_EQ(per_rule, expected);
}

// Rule N of the report is our rule N + 1, with the same sides.
TEST(Grammar, RulesAreTheLanguagesRulesInItsNumbering) {
  std::map<int, std::string> ours;
  std::istringstream table(read_file(DRAVO_GRAMMAR_RULES));
  for (std::string line; std::getline(table, line);) {
    if (line.empty() || line[0] == '#') continue;
    const auto space = line.find(' ');
    ours[std::stoi(line.substr(0, space))] = line.substr(space + 1);
  }
  ASSERT_EQ(ours.size(), 206u);

  // "   12 statements: statements line", "   13           | ε"
  const std::string report = read_file(DRAVO_GRAMMAR_REPORT);
  const std::string grammar =
      report.substr(report.find("\nGrammar\n"), report.find("\nTerminals, with rules") -
                                                    report.find("\nGrammar\n"));
  const std::regex rule_line("\n +([0-9]+) (?:([$\\w]+):|( +)\\|) ?([^\n]*)");
  std::map<int, std::string> bisons;
  std::string lhs;
  for (auto m = std::sregex_iterator(grammar.begin(), grammar.end(), rule_line);
       m != std::sregex_iterator(); ++m) {
    if ((*m)[2].matched) lhs = (*m)[2];
    std::string rhs = (*m)[4];
    if (rhs == "\xCE\xB5") rhs = "%empty";  // Bison prints an empty side as epsilon
    bisons[std::stoi((*m)[1]) + 1] = lhs + ": " + rhs;
  }
  ASSERT_EQ(bisons.count(1), 1u);
  EXPECT_EQ(bisons[1], "$accept: macro_file $end");
  bisons.erase(1);
  EXPECT_EQ(bisons, ours);
}

}  // namespace

namespace {

// The arguments between a call syntax's first '(' and its last ')', as
// signature help splits them; -1 when the syntax is no call "NAME(...)".
int syntax_arguments(std::string_view name, std::string_view syntax) {
  if (!syntax.starts_with(name) || syntax.substr(name.size(), 1) != "(") return -1;
  const std::size_t open = name.size();
  const std::size_t close = syntax.rfind(')');
  if (open == std::string_view::npos || close == std::string_view::npos) return -1;
  const std::string_view inside = syntax.substr(open + 1, close - open - 1);
  if (inside.empty()) return 0;
  int count = 1;
  for (std::size_t at = inside.find(", "); at != std::string_view::npos; at = inside.find(", ", at + 2)) ++count;
  return count;
}

}  // namespace

// Every keyword that a rule calls with parentheses shows a syntax with as
// many arguments as the rule has, and none shows parentheses it has not.
TEST(Grammar, KeywordCallSyntaxesHaveTheRulesArguments) {
  std::map<std::string, std::vector<int>> rule_arguments;
  std::istringstream table(read_file(DRAVO_GRAMMAR_RULES));
  const std::regex call(R"(:.*?\b([A-Z][A-Z0-9]*) '\(' ([^)]*?)'\)')");
  for (std::string line; std::getline(table, line);) {
    if (line.empty() || line[0] == '#') continue;
    std::smatch m;
    if (!std::regex_search(line, m, call)) continue;
    const std::string inside = m[2].str();
    int arguments = inside.empty() ? 0 : 1;
    for (std::size_t at = inside.find("','"); at != std::string::npos; at = inside.find("','", at + 3)) ++arguments;
    rule_arguments[m[1].str()].push_back(arguments);
  }
  ASSERT_GT(rule_arguments.size(), 50u);
  for (int i = 0; i < dravo::keyword_count; ++i) {
    const dravo::Keyword& keyword = dravo::keyword_table()[i];
    SCOPED_TRACE(keyword.name);
    const auto rules = rule_arguments.find(keyword.name);
    const int shown = syntax_arguments(keyword.name, keyword.syntax);
    if (rules == rule_arguments.end()) {
      EXPECT_EQ(shown, -1) << keyword.syntax;
      continue;
    }
    for (const int arguments : rules->second) EXPECT_EQ(shown, arguments) << keyword.syntax;
  }
}
