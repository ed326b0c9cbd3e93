#include "kate_definition.h"

#include <set>
#include <string>

#include "regex_escaped.h"

namespace dravo::editors {

namespace {

std::string_view default_style(WordGroup group) {
  switch (group) {
    case WordGroup::frame: return "dsKeyword";
    case WordGroup::declaration: return "dsDataType";
    case WordGroup::control: return "dsControlFlow";
    case WordGroup::logic: return "dsOperator";
    case WordGroup::constant: return "dsConstant";
    case WordGroup::function: return "dsBuiltIn";
    case WordGroup::command: return "dsFunction";
    case WordGroup::key: return "dsExtension";
  }
  return "dsNormal";
}

std::string xml_escaped(std::string_view text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      default: out.push_back(c);
    }
  }
  return out;
}

std::string list_name(const WordList& list) {
  return std::string(group_name(list.group)) + (list.exact_case ? "-exact" : "");
}

std::string_view insensitive(const WordList& list) { return list.exact_case ? "false" : "true"; }

bool has_plain_words(const WordList& list) {
  for (const std::string& word : list.words) {
    if (is_plain_word(word)) return true;
  }
  return false;
}

std::string lists_part(const std::vector<WordList>& lists) {
  std::string out;
  for (const WordList& list : lists) {
    if (!has_plain_words(list)) continue;
    out += "<list name=\"" + list_name(list) + "\">\n";
    for (const std::string& word : list.words) {
      if (is_plain_word(word)) out += "  <item>" + xml_escaped(word) + "</item>\n";
    }
    out += "</list>\n";
  }
  return out;
}

// A word with other characters than a name's ("S-F1") is no keyword to the
// editor: a pattern finds it where a name may begin.
std::string rules_part(const std::vector<WordList>& lists) {
  std::string out;
  for (const WordList& list : lists) {
    const std::string attribute = xml_escaped(kate_attribute(list.group));
    if (has_plain_words(list)) {
      out += "<keyword attribute=\"" + attribute + "\" String=\"" + list_name(list) +
             "\" insensitive=\"" + std::string(insensitive(list)) + "\"/>\n";
    }
    for (const std::string& word : list.words) {
      if (is_plain_word(word)) continue;
      out += "<RegExpr attribute=\"" + attribute + "\" String=\"" +
             xml_escaped("(?<![A-Za-z0-9_])" + regex_escaped(word)) + "\" insensitive=\"" +
             std::string(insensitive(list)) + "\"/>\n";
    }
  }
  return out;
}

std::string styles_part(const std::vector<WordList>& lists) {
  std::set<WordGroup> present;
  for (const WordList& list : lists) present.insert(list.group);
  std::string out;
  for (WordGroup group : all_groups()) {
    if (!present.contains(group)) continue;
    out += "<itemData name=\"" + xml_escaped(kate_attribute(group)) + "\" defStyleNum=\"" +
           std::string(default_style(group)) + "\" spellChecking=\"false\"/>\n";
  }
  return out;
}

}  // namespace

std::string_view kate_attribute(WordGroup group) {
  switch (group) {
    case WordGroup::frame: return "Frame";
    case WordGroup::declaration: return "Declaration";
    case WordGroup::control: return "Control Flow";
    case WordGroup::logic: return "Logical Operator";
    case WordGroup::constant: return "Constant";
    case WordGroup::function: return "Function";
    case WordGroup::command: return "Command";
    case WordGroup::key: return "Key";
  }
  return "Normal Text";
}

TemplateParts kate_parts(const std::vector<WordList>& lists) {
  return {
      {"KEYWORD_LISTS", lists_part(lists)},
      {"KEYWORD_RULES", rules_part(lists)},
      {"KEYWORD_STYLES", styles_part(lists)},
  };
}

}  // namespace dravo::editors
