#include "bef_text.h"

#include <charconv>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace korvbef {

namespace {

bool is_plain_name_char(unsigned char c) { return c > 0x20 && c < 0x7F && c != '\\' && c != '#'; }

int hex_digit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The parts one after the other.
std::string joined(std::initializer_list<std::string_view> parts) {
  std::string text;
  for (const std::string_view part : parts) text.append(part);
  return text;
}

std::vector<std::string_view> split_words(std::string_view line) {
  std::vector<std::string_view> words;
  std::size_t at = 0;
  while (at < line.size()) {
    if (line[at] == ' ' || line[at] == '\t') {
      ++at;
      continue;
    }
    if (line[at] == '#') break;
    const std::size_t end = line.find_first_of(" \t", at);
    words.push_back(line.substr(at, end == std::string_view::npos ? std::string_view::npos : end - at));
    at = end == std::string_view::npos ? line.size() : end;
  }
  return words;
}

// One line's words turned into a record; every failure is a message.
class LineParser {
 public:
  explicit LineParser(std::string& message) : message_(message) {}

  bool number(std::string_view word, int32_t& value) {
    const char* end = word.data() + word.size();
    const auto [ptr, ec] = std::from_chars(word.data(), end, value);
    if (ec != std::errc() || ptr != end) return fail(joined({"'", word, "' is not a 32-bit number"}));
    return true;
  }

  bool name(std::string_view word, Name& name) {
    std::string bytes;
    for (std::size_t i = 0; i < word.size(); ++i) {
      const auto c = static_cast<unsigned char>(word[i]);
      if (c != '\\') {
        if (c < 0x20 || c == 0x7F) return fail("control character in name");
        bytes += static_cast<char>(c);
        continue;
      }
      if (i + 1 < word.size() && word[i + 1] == '\\') {
        bytes += '\\';
        ++i;
        continue;
      }
      const int high = i + 3 < word.size() && word[i + 1] == 'x' ? hex_digit(word[i + 2]) : -1;
      const int low = high >= 0 ? hex_digit(word[i + 3]) : -1;
      if (low < 0) return fail(joined({"bad escape in name '", word, "' (use \\xHH or \\\\)"}));
      bytes += static_cast<char>(high * 16 + low);
      i += 3;
    }
    if (bytes.size() > name_bytes) {
      return fail(joined({"name '", word, "' is longer than ", std::to_string(name_bytes), " characters"}));
    }
    name = padded_name(bytes);
    return true;
  }

  bool fail(std::string message) {
    message_ = std::move(message);
    return false;
  }

 private:
  std::string& message_;
};

// Adds the record of one line's words to defs; false with a message when the
// line is not one of the forms above. A line without words adds nothing.
bool parse_line(const std::vector<std::string_view>& words, Definitions& defs, bool& version_seen,
                std::string& message) {
  LineParser parse(message);
  if (words.empty()) return true;
  const std::string_view keyword = words[0];
  if (keyword == "version") {
    if (words.size() != 2) return parse.fail("version wants one number");
    if (version_seen) return parse.fail("version given twice");
    version_seen = true;
    return parse.number(words[1], defs.version);
  }
  if (keyword == "menu") {
    MenuRecord m;
    if (words.size() < 3 || words.size() > 4) return parse.fail("menu wants NUMBER NAME [mbe|FLAGS]");
    if (!parse.number(words[1], m.number) || !parse.name(words[2], m.name)) return false;
    if (words.size() == 4 && words[3] == "mbe") {
      m.flags = 1;
    } else if (words.size() == 4 && !parse.number(words[3], m.flags)) {
      return false;
    }
    if (defs.menus.size() == max_menus) return parse.fail(joined({"more than ", std::to_string(max_menus), " menus"}));
    defs.menus.push_back(m);
    return true;
  }
  if (keyword == "param") {
    ParameterRecord p;
    if (words.size() != 4) return parse.fail("param wants CODE NAME TYPE");
    if (!parse.number(words[1], p.code) || !parse.name(words[2], p.name) || !parse.number(words[3], p.type)) {
      return false;
    }
    if (defs.parameters.size() == max_parameters) {
      return parse.fail(joined({"more than ", std::to_string(max_parameters), " parameters"}));
    }
    defs.parameters.push_back(p);
    return true;
  }
  return parse.fail(joined({"unknown word '", keyword, "' (expected menu, param or version)"}));
}

std::string format_name(const Name& name) {
  std::size_t used = name_bytes;
  while (used > 0 && name[used - 1] == ' ') --used;
  if (used == 0) return "\\x20";
  static const char digits[] = "0123456789ABCDEF";
  std::string out;
  for (std::size_t i = 0; i < used; ++i) {
    const auto c = static_cast<unsigned char>(name[i]);
    if (is_plain_name_char(c)) {
      out += static_cast<char>(c);
    } else {
      out += "\\x";
      out += digits[c >> 4];
      out += digits[c & 15];
    }
  }
  return out;
}

}  // namespace

std::optional<Definitions> parse_definitions_text(std::string_view text, TextError& error) {
  Definitions defs;
  bool version_seen = false;
  std::size_t line_number = 0;
  while (!text.empty()) {
    ++line_number;
    const std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (!parse_line(split_words(line), defs, version_seen, error.message)) {
      error.line = line_number;
      return std::nullopt;
    }
  }
  return defs;
}

std::string format_definitions_text(const Definitions& defs) {
  std::string out = joined({"version ", std::to_string(defs.version), "\n"});
  for (const MenuRecord& m : defs.menus) {
    out += joined({"menu ", std::to_string(m.number), " ", format_name(m.name)});
    if (m.flags == 1) out += " mbe";
    if (m.flags != 0 && m.flags != 1) out += joined({" ", std::to_string(m.flags)});
    out += "\n";
  }
  for (const ParameterRecord& p : defs.parameters) {
    out += joined({"param ", std::to_string(p.code), " ", format_name(p.name), " ", std::to_string(p.type), "\n"});
  }
  return out;
}

}  // namespace korvbef
