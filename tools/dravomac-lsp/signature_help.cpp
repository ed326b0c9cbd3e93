// Signature help: inside the parentheses of a command or function, its
// syntax from the compiler's keyword table, with the argument under the
// cursor marked.
#include <cctype>
#include <optional>

#include "keyword_words.h"
#include "language_features.h"

namespace korvlsp {

namespace {

struct OpenCall {
  std::string word;
  int argument = 0;
};

// The innermost call whose '(' is open before the byte column, read from
// the line's text (string literals skipped).
std::optional<OpenCall> open_call(std::string_view line, std::size_t column) {
  std::vector<OpenCall> calls;
  bool in_string = false;
  for (std::size_t i = 0; i < column && i < line.size(); ++i) {
    const char c = line[i];
    if (c == '"') in_string = !in_string;
    if (in_string) continue;
    if (c == '/' && i + 1 < line.size() && line[i + 1] == '/') return std::nullopt;
    if (c == '(') {
      std::size_t end = i;
      while (end > 0 && line[end - 1] == ' ') --end;
      std::size_t start = end;
      while (start > 0 && (std::isalnum(static_cast<unsigned char>(line[start - 1])) || line[start - 1] == '_'))
        --start;
      calls.push_back({std::string(line.substr(start, end - start)), 0});
    } else if (c == ')' && !calls.empty()) {
      calls.pop_back();
    } else if (c == ',' && !calls.empty()) {
      ++calls.back().argument;
    }
  }
  for (auto it = calls.rbegin(); it != calls.rend(); ++it)
    if (!it->word.empty()) return *it;
  return std::nullopt;
}

// The syntax's arguments: what stands between its first '(' and the ')'
// that closes it, split at the commas.
json parameters(std::string_view syntax) {
  json list = json::array();
  const std::size_t open = syntax.find('(');
  const std::size_t close = syntax.rfind(')');
  if (open == std::string_view::npos || close == std::string_view::npos || close <= open + 1) return list;
  std::string_view rest = syntax.substr(open + 1, close - open - 1);
  while (!rest.empty()) {
    const std::size_t comma = rest.find(", ");
    list.push_back({{"label", std::string(rest.substr(0, comma))}});
    if (comma == std::string_view::npos) break;
    rest.remove_prefix(comma + 2);
  }
  return list;
}

}  // namespace

json signature_help(const RequestContext& request) {
  const SourcePosition at = source_position(request.lines(), required(request.params, "position"));
  const std::optional<OpenCall> call = open_call(request.lines().line(at.line - 1), at.column);
  if (!call) return nullptr;
  const LanguageWord* word = find_language_word(call->word);
  if (word == nullptr || word->syntax.find('(') == std::string_view::npos) return nullptr;
  const json params = parameters(word->syntax);
  return {{"signatures", json::array({{{"label", std::string(word->syntax)},
                                       {"documentation", std::string(word->description)},
                                       {"parameters", params}}})},
          {"activeSignature", 0},
          {"activeParameter", std::min<int>(call->argument, std::max<int>(0, static_cast<int>(params.size()) - 1))}};
}

}  // namespace korvlsp
