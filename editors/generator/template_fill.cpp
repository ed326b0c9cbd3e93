#include "template_fill.h"

#include <set>
#include <stdexcept>

namespace dravo::editors {

namespace {

// The NAME of a line "  @NAME@", empty for any other line.
std::string_view placeholder_name(std::string_view line) {
  const std::size_t start = line.find_first_not_of(" \t");
  if (start == std::string_view::npos) return {};
  const std::string_view word = line.substr(start);
  if (word.size() < 3 || word.front() != '@' || word.back() != '@') return {};
  const std::string_view name = word.substr(1, word.size() - 2);
  if (name.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ_") != std::string_view::npos) return {};
  return name;
}

void append_indented(std::string& out, std::string_view indent, std::string_view part) {
  while (!part.empty()) {
    const std::size_t end = part.find('\n');
    const std::string_view line = part.substr(0, end);
    if (!line.empty()) out.append(indent);
    out.append(line);
    out.push_back('\n');
    if (end == std::string_view::npos) break;
    part.remove_prefix(end + 1);
  }
}

}  // namespace

std::string fill_template(std::string_view text, const TemplateParts& parts) {
  std::string out;
  std::set<std::string, std::less<>> used;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    const std::string_view line = text.substr(0, end);
    const std::string_view name = placeholder_name(line);
    if (name.empty()) {
      out.append(line);
      if (end != std::string_view::npos) out.push_back('\n');
    } else {
      const auto part = parts.find(name);
      if (part == parts.end()) throw std::runtime_error("no part for @" + std::string(name) + "@");
      append_indented(out, line.substr(0, line.find('@')), part->second);
      used.emplace(name);
    }
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  for (const auto& [name, part] : parts) {
    if (!used.contains(name)) throw std::runtime_error("no line @" + name + "@ for its part");
  }
  return out;
}

}  // namespace dravo::editors
