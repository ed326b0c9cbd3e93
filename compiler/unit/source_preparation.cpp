#include "unit/source_preparation.h"

#include <array>
#include <cctype>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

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

void tell_definitions(const StringTable& strings, PreparationObserver* observer) {
  if (observer == nullptr) return;
  for (const StringTable::Entry& e : strings.entries()) observer->string_defined(e.number, e.line);
}

// Writes one line of length characters with its references expanded.
void write_expanded(const char* line, std::size_t length, StringTable& strings, BlockWriter& prepared,
                    int32_t line_number, PreparationObserver* observer) {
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
    if (observer != nullptr) {
      observer->bytes_replaced(line_number, static_cast<std::size_t>(p - line),
                               static_cast<std::size_t>(after - p), text.size());
      observer->string_referenced(line_number, static_cast<std::size_t>(p - line),
                                  static_cast<std::size_t>(after - p), n, strings.defining_line(n));
    }
    copied = p = after;
  }
  prepared.put(copied, static_cast<std::size_t>(end - copied));
  prepared.put('\n');
}

// Finds, in the bytes a LineReader has read ahead, the runs of whole lines
// that the preparation writes out as they are, with a CR before the LF
// dropped: lines ended by LF or CR LF, of at most max_length characters,
// without a trailing blank, and without the bytes that need a line of their
// own (a lone CR, the end-of-file mark, NUL, and "@" for a reference). Most
// lines of a macro are like that, and a run of them is copied whole (piece
// by piece between the CRs of CR LF line ends).
class PlainRuns {
 public:
  explicit PlainRuns(std::size_t max_length) : max_length_(max_length) {}

  // Writes the run at the start of bytes, which are of the block numbered
  // block, to out; returns its length in bytes; lines counts its lines.
  std::size_t run(std::string_view bytes, std::size_t block, int32_t& lines, BlockWriter& out) {
    const char* const start = bytes.data();
    const char* const limit = first_special(bytes, block);
    const char* const bytes_end = start + bytes.size();
    const char* copied = start;  // the bytes before it are written
    const char* p = start;
    while (const auto* end = static_cast<const char*>(std::memchr(p, '\n', static_cast<std::size_t>(limit - p)))) {
      const bool cr_lf = end > p && end[-1] == '\r';
      const char* const text_end = cr_lf ? end - 1 : end;
      if (next_cr() < text_end) break;  // a lone CR ends a line of its own
      const auto length = static_cast<std::size_t>(text_end - p);
      if (length > max_length_ || (length > 0 && text_end[-1] == ' ')) break;
      if (cr_lf) {
        out.put(copied, static_cast<std::size_t>(text_end - copied));
        copied = end;  // the LF starts the next piece
        const void* found = std::memchr(end, '\r', static_cast<std::size_t>(bytes_end - end));
        next_[cr_index] = found != nullptr ? static_cast<const char*>(found) : bytes_end;
      }
      p = end + 1;
      ++lines;
    }
    out.put(copied, static_cast<std::size_t>(p - copied));
    return static_cast<std::size_t>(p - start);
  }

 private:
  // CR comes first: it stops a run only as a lone CR, which run() finds.
  static constexpr char specials[] = {'\r', '\x1A', '\0', '@'};
  static constexpr std::size_t special_count = sizeof specials;
  static constexpr std::size_t cr_index = 0;

  const char* next_cr() const { return next_[cr_index]; }

  // Where the first special byte but CR of bytes is (its end when there is
  // none). Each byte's next place is kept while it lies ahead, so that a
  // block is searched once for each of them however many lines it holds.
  const char* first_special(std::string_view bytes, std::size_t block) {
    const char* const start = bytes.data();
    const char* const end = start + bytes.size();
    if (block != block_) {
      block_ = block;
      next_.fill(nullptr);
    }
    const char* first = end;
    for (std::size_t i = 0; i < special_count; ++i) {
      if (next_[i] == nullptr || next_[i] < start) {
        const void* found = std::memchr(start, specials[i], bytes.size());
        next_[i] = found != nullptr ? static_cast<const char*>(found) : end;
      }
      if (i != cr_index && next_[i] < first) first = next_[i];
    }
    return first;
  }

  std::size_t max_length_;
  std::size_t block_ = 0;
  std::array<const char*, special_count> next_{};
};

}  // namespace

int32_t prepare_source(std::FILE* source, std::FILE* prepared, std::FILE* err) {
  return prepare_source(source, prepared, err, LineReader::default_block_bytes, true);
}

int32_t prepare_source(std::FILE* source, std::FILE* prepared, std::FILE* err,
                       std::size_t block_bytes, bool copy_plain_runs, PreparationObserver* observer) {
  int32_t line_number = 0;
  StringTable strings(err, line_number);
  strings.strtab_init();
  LineReader reader(source, block_bytes);
  BlockWriter out(prepared);
  PlainRuns plain(prepared_line_size - 1);
  bool header_open = true;
  char line[prepared_line_size];
  for (;;) {
    if (!header_open && copy_plain_runs) {
      const std::string_view ahead = reader.buffered();
      const std::size_t run = plain.run(ahead, reader.blocks_read(), line_number, out);
      if (run > 0) {
        reader.skip(run);
        continue;
      }
    }
    if (reader.read_line(line, prepared_line_size) != 1) break;
    const std::size_t length = trim_trailing_blanks(line);
    ++line_number;
    if (header_open && strings.parse_string_definition(line) == 1) {
      out.put("// ", 3);
      out.put(line, length);
      out.put('\n');
      if (observer != nullptr) observer->header_line(line_number, length);
      continue;
    }
    if (header_open) tell_definitions(strings, observer);
    header_open = false;
    write_expanded(line, length, strings, out, line_number, observer);
  }
  if (header_open) tell_definitions(strings, observer);
  out.flush();
  // Not rewind(): the stream's error indicator must still show a failed write.
  std::fseek(prepared, 0, SEEK_SET);
  return strings.undefined_references();
}

}  // namespace dravo
