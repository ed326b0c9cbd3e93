#include "driver/source_preparation.h"

#include <cctype>
#include <cstdint>
#include <string>

#include "lex/line_reader.h"
#include "lex/string_table.h"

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

// Writes one line with its references expanded.
void write_expanded(const char* line, StringTable& strings, std::FILE* prepared) {
  std::string text;
  for (const char* p = line; *p != '\0';) {
    const char* after = p + 1;
    if (*p == '@' && std::isdigit(static_cast<unsigned char>(p[1]))) {
      const int32_t n = reference_number(p + 1, &after);
      if (n != 0) {
        text += strings.strtab_lookup(n);
        p = after;
        continue;
      }
      after = p + 1;
    }
    text += *p;
    p = after;
  }
  text += '\n';
  std::fwrite(text.data(), 1, text.size(), prepared);
}

}  // namespace

void prepare_source(std::FILE* source, std::FILE* prepared, std::FILE* err) {
  int32_t line_number = 0;
  StringTable strings(err, line_number);
  strings.strtab_init();
  bool header_open = true;
  char line[prepared_line_size];
  while (read_line(source, line, prepared_line_size) == 1) {
    trim_trailing_blanks(line);
    ++line_number;
    if (header_open && strings.parse_string_definition(line) == 1) {
      std::fprintf(prepared, "// %s\n", line);
      continue;
    }
    header_open = false;
    write_expanded(line, strings, prepared);
  }
  std::rewind(prepared);
}

}  // namespace dravo
