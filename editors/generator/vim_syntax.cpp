#include "vim_syntax.h"

#include <set>
#include <string>

namespace dravo::editors {

namespace {

// Keyword commands are wrapped before this column.
constexpr std::size_t line_width = 78;

std::string_view vim_link(WordGroup group) {
  switch (group) {
    case WordGroup::frame: return "Keyword";
    case WordGroup::declaration: return "Type";
    case WordGroup::control: return "Conditional";
    case WordGroup::logic: return "Operator";
    case WordGroup::constant: return "Boolean";
    case WordGroup::function: return "Function";
    case WordGroup::command: return "Statement";
    case WordGroup::key: return "Special";
  }
  return "Normal";
}

// A pattern in 'magic' mode between double quotes.
std::string pattern_escaped(std::string_view text) {
  std::string out;
  for (char c : text) {
    if (std::string_view("\\.*[]~^$\"").find(c) != std::string_view::npos) out.push_back('\\');
    out.push_back(c);
  }
  return out;
}

void append_keywords(std::string& out, const std::string& group, const WordList& list) {
  const std::string head = "syntax keyword " + group;
  std::string line = head;
  for (const std::string& word : list.words) {
    if (!is_plain_word(word)) continue;
    if (line.size() + 1 + word.size() > line_width && line != head) {
      out += line + '\n';
      line = head;
    }
    line += ' ' + word;
  }
  if (line != head) out += line + '\n';
}

// A word with other characters than a name's ("S-F1") is no keyword to
// Vim: a pattern finds it where a name may begin.
void append_matches(std::string& out, const std::string& group, const WordList& list) {
  for (const std::string& word : list.words) {
    if (is_plain_word(word)) continue;
    out += "syntax match " + group + " \"[A-Za-z0-9_]\\@<!" + pattern_escaped(word) + "\"\n";
  }
}

std::string keywords_part(const std::vector<WordList>& lists) {
  std::string out;
  int exact_case = -1;  // the ":syntax case" in force, -1 for none yet
  for (const WordList& list : lists) {
    const std::string group = vim_group(list.group);
    if (exact_case != static_cast<int>(list.exact_case)) {
      exact_case = list.exact_case;
      out += exact_case ? "syntax case match\n" : "syntax case ignore\n";
    }
    append_keywords(out, group, list);
    append_matches(out, group, list);
  }
  return out;
}

std::string links_part(const std::vector<WordList>& lists) {
  std::set<WordGroup> present;
  for (const WordList& list : lists) present.insert(list.group);
  std::string out;
  for (WordGroup group : all_groups()) {
    if (present.contains(group)) {
      out += "highlight default link " + vim_group(group) + ' ' + std::string(vim_link(group)) + '\n';
    }
  }
  return out;
}

}  // namespace

std::string vim_group(WordGroup group) {
  const std::string_view name = group_name(group);
  std::string out = "m2s";
  out += static_cast<char>(name.front() - 'a' + 'A');
  out += name.substr(1);
  return out;
}

TemplateParts vim_parts(const std::vector<WordList>& lists) {
  return {
      {"KEYWORDS", keywords_part(lists)},
      {"KEYWORD_LINKS", links_part(lists)},
  };
}

}  // namespace dravo::editors
