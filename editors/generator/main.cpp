// m2s-words: the editors' highlighting definitions made from dravomac's word
// tables at build time, so they always know the words the compiler knows.
//
//   m2s-words kate TEMPLATE OUTPUT   the KDE syntax definition
//   m2s-words vim TEMPLATE OUTPUT    the Vim syntax file
//   m2s-words textmate TEMPLATE OUTPUT  the TextMate grammar (VS Code)
//   m2s-words list                   every word with how it is highlighted:
//                                    WORD<tab>exact|any<tab>VIM-GROUP<tab>KDE-ATTRIBUTE

#include <cstdio>
#include <exception>
#include <stdexcept>
#include <string>
#include <string_view>

#include "kate_definition.h"
#include "template_fill.h"
#include "textmate_grammar.h"
#include "text_files.h"
#include "vim_syntax.h"
#include "word_lists.h"

namespace {

using namespace dravo::editors;

int usage() {
  std::fputs("usage: m2s-words kate|vim|textmate TEMPLATE OUTPUT\n       m2s-words list\n", stderr);
  return 2;
}

void print_list(const std::vector<WordList>& lists) {
  for (const WordList& list : lists) {
    for (const std::string& word : list.words) {
      std::printf("%s\t%s\t%s\t%s\n", word.c_str(), list.exact_case ? "exact" : "any",
                  vim_group(list.group).c_str(), std::string(kate_attribute(list.group)).c_str());
    }
  }
}

void fill(const TemplateParts& parts, const std::string& template_path, const std::string& output) {
  const std::string text = read_text_file(template_path);
  std::string filled;
  try {
    filled = fill_template(text, parts);
  } catch (const std::exception& error) {
    throw std::runtime_error(template_path + ": " + error.what());
  }
  replace_text_file(output, filled);
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string_view> args(argv + 1, argv + argc);
  try {
    const std::vector<WordList> lists = word_lists();
    if (args.size() == 1 && args[0] == "list") {
      print_list(lists);
      return std::fflush(stdout) == 0 && !std::ferror(stdout) ? 0 : 1;
    }
    if (args.size() != 3) return usage();
    const std::string template_path(args[1]), output(args[2]);
    if (args[0] == "kate") {
      fill(kate_parts(lists), template_path, output);
    } else if (args[0] == "vim") {
      fill(vim_parts(lists), template_path, output);
    } else if (args[0] == "textmate") {
      fill(textmate_parts(lists), template_path, output);
    } else {
      return usage();
    }
  } catch (const std::exception& error) {
    std::fprintf(stderr, "m2s-words: %s\n", error.what());
    return 1;
  }
  return 0;
}
