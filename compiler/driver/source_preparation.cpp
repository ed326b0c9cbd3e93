#include "driver/source_preparation.h"

#include <cctype>
#include <cstdint>
#include <cstring>
#include <string>

#include "lex/line_reader.h"
#include "lex/string_table.h"
#include "output/block_writer.h"

namespace dravo {

namespace {

constexpr int prepared_line_size = 1024;

// The reference number after an "@": its digits' value, held at INT32_MAX
// when the digits say more (no table entry can have such a number anyway).
int32_t reference_number(const char* digits, const char** after) {
  int64_t n = 0;
  while (std::isdigit(static_cast<unsigned char>(*digits))) {
    n = n * 10 + (*digits - '0');
    if (n > INT32_MAX) n = INT32_MAX;
    ++digits;
  }
  *after = digits;
  return static_cast<int32_t>(n);
}

// Writes one line of length characters with its references expanded.
void write_expanded(const char* line, std::size_t length, StringTable& strings, BlockWriter& prepared) {
  const char* const end = line + length;
  const char* copied = line;  // the text before it is written
  const char* p = line;
  while ((p = static_cast<const char*>(std::memchr(p, '@', static_cast<std::size_t>(end - p)))) != nullptr) {
    const char* after = nullptr;
    if (!std::isdigit(static_cast<unsigned char>(p[1]))) {
      ++p;
      continue;
    }
    const int32_t n = reference_number(p + 1, &after);
    if (n == 0) {
      ++p;
      continue;
    }
    prepared.put(copied, static_cast<std::size_t>(p - copied));
    const std::string& text = strings.strtab_lookup(n);
    prepared.put(text.data(), text.size());
    copied = p = after;
  }
  prepared.put(copied, static_cast<std::size_t>(end - copied));
  prepared.put('\n');
}

}  // namespace

void prepare_source(std::FILE* source, std::FILE* prepared, std::FILE* err) {
  int32_t line_number = 0;
  StringTable strings(err, line_number);
  strings.strtab_init();
  LineReader reader(source);
  BlockWriter out(prepared);
  bool header_open = true;
  char line[prepared_line_size];
  while (reader.read_line(line, prepared_line_size) == 1) {
    const std::size_t length = trim_trailing_blanks(line);
    ++line_number;
    if (header_open && strings.parse_string_definition(line) == 1) {
      out.put("// ", 3);
      out.put(line, length);
      out.put('\n');
      continue;
    }
    header_open = false;
    write_expanded(line, length, strings, out);
  }
  out.flush();
  std::rewind(prepared);
}

}  // namespace dravo
