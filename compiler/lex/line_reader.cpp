#include "lex/line_reader.h"

#include <cstring>

namespace dravo {

namespace {

// Ctrl-Z marks the end of a text file; it stays in the stream so that every
// later read sees the end as well.
constexpr int ctrl_z = 0x1A;

int next_byte(std::FILE* file) {
  int c = std::getc(file);
  if (c == ctrl_z) {
    std::ungetc(c, file);
    return EOF;
  }
  return c;
}

// CR LF, a lone LF and a lone CR each end exactly one line.
bool ends_line(int c, std::FILE* file) {
  if (c == '\n') return true;
  if (c != '\r') return false;
  int after = std::getc(file);
  if (after != '\n' && after != EOF) std::ungetc(after, file);
  return true;
}

// Drops what is left of an overlong line, its line end included.
void skip_rest_of_line(std::FILE* file) {
  for (;;) {
    int c = next_byte(file);
    if (c == EOF || ends_line(c, file)) return;
  }
}

enum class Stop { line_end, file_end, buffer_full };

Stop read_until_stop(std::FILE* file, char* buffer, int capacity, int& stored) {
  while (stored < capacity) {
    int c = next_byte(file);
    if (c == EOF) return Stop::file_end;
    if (ends_line(c, file)) return Stop::line_end;
    buffer[stored++] = static_cast<char>(c);
  }
  return Stop::buffer_full;
}

}  // namespace

int read_line(std::FILE* file, char* buffer, int size) {
  if (size < 2) return -1;  // no room for a single character
  buffer[0] = '\0';
  int stored = 0;
  Stop stop = read_until_stop(file, buffer, size - 1, stored);
  if (stop == Stop::file_end && stored == 0) return -1;
  buffer[stored] = '\0';
  if (stop == Stop::buffer_full) skip_rest_of_line(file);
  return 1;
}

void trim_trailing_blanks(char* line) {
  std::size_t length = std::strlen(line);
  while (length > 0 && line[length - 1] == ' ') --length;
  line[length] = '\0';
}

}  // namespace dravo
