// Lists the compiled macro file (layout in code_writer.cpp, operand layouts
// in opcodes.h): one line per header field, one per instruction, up to and
// including MAKEND.
//
// A file that ends early is listed up to its end and no further: a line is
// printed only when every value on it could be read, so the listing stops
// before the first incomplete field. A text operand shows at most
// max_text_units code units, as the writer never stores more; the remaining
// bytes of a longer one are read past. Like the "%ls" conversion, a text ends
// at a zero code unit; a code unit above 255 has no byte of its own and shows
// as '?'.
#include "output/listing.h"

#include <charconv>
#include <cstdint>
#include <string>
#include <string_view>

#include "output/compiled_format.h"
#include "output/little_endian.h"
#include "output/opcodes.h"

namespace dravo {

namespace {

// Reads the compiled file field by field and counts the bytes read, which
// gives every instruction its address.
class CompiledReader {
 public:
  explicit CompiledReader(std::FILE* file) : file_(file) {}

  bool read_bytes(uint8_t* out, std::size_t size) {
    const std::size_t got = std::fread(out, 1, size, file_);
    offset_ += static_cast<int64_t>(got);
    return got == size;
  }
  bool read_longs(long* values, int count) {
    uint8_t bytes[4 * 9];
    if (!read_bytes(bytes, static_cast<std::size_t>(4 * count))) return false;
    for (int i = 0; i < count; ++i) values[i] = get_le32(bytes + 4 * i);
    return true;
  }
  bool read_double(double& value) {
    uint8_t bytes[8];
    if (!read_bytes(bytes, 8)) return false;
    value = get_le_double(bytes);
    return true;
  }
  // Reads units code units and keeps the first ones up to max_text_units as
  // 8-bit characters in text.
  bool read_text(int64_t units, std::string& text) {
    text.clear();
    bool ended = false;
    uint8_t bytes[2 * max_text_units];
    while (units > 0) {
      const int64_t now = units < max_text_units ? units : max_text_units;
      if (!read_bytes(bytes, static_cast<std::size_t>(2 * now))) return false;
      for (int64_t i = 0; i < now && text.size() < std::size_t{max_text_units} && !ended; ++i) {
        const char16_t unit = get_le16(bytes + 2 * i);
        ended = unit == 0;
        if (!ended) text += unit <= 255 ? static_cast<char>(unit) : '?';
      }
      units -= now;
    }
    return true;
  }

  int64_t offset() const { return offset_; }

 private:
  std::FILE* file_;
  int64_t offset_ = 0;
};

// One listing line, put together as the conversions "%-12s", " %6ld", ", ",
// "%f" and "%s" would print it, and written out whole: the listing of a large
// macro has millions of lines.
class ListingLine {
 public:
  explicit ListingLine(std::FILE* out) : out_(out) {}

  ListingLine& name(const char* text) {  // "%-12s"
    line_.assign(text);
    if (line_.size() < 12) line_.append(12 - line_.size(), ' ');
    return *this;
  }
  ListingLine& number(long value) {  // " %6ld"
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    const auto width = static_cast<std::size_t>(end - digits);
    line_ += ' ';
    if (width < 6) line_.append(6 - width, ' ');
    line_.append(digits, width);
    return *this;
  }
  ListingLine& numbers(const long* values, int count) {
    for (int i = 0; i < count; ++i) number(values[i]);
    return *this;
  }
  ListingLine& fixed(double value) {  // "%f"
    char digits[400];
    const int width = std::snprintf(digits, sizeof digits, "%f", value);
    line_.append(digits, static_cast<std::size_t>(width > 0 ? width : 0));
    return *this;
  }
  ListingLine& text(std::string_view text) {
    line_ += text;
    return *this;
  }
  void end() {
    line_ += '\n';
    std::fwrite(line_.data(), 1, line_.size(), out_);
  }

 private:
  std::FILE* out_;
  std::string line_;
};

// "%-12s %6ld\n", "%-12s %6ld %6ld\n" and "%-12s %6ld %6ld\n" once more.
bool list_header(CompiledReader& in, ListingLine& line) {
  uint8_t kennung[4];
  if (!in.read_bytes(kennung, sizeof kennung)) return false;
  long v[2];
  if (!in.read_longs(v, 1)) return false;
  line.name("Version").number(v[0]).end();
  if (!in.read_longs(v, 1)) return false;
  line.name("Bildpointer").number(v[0]).end();
  if (!in.read_longs(v, 2)) return false;
  line.name("Dlgpointer").numbers(v, 2).end();
  if (!in.read_longs(v, 2)) return false;
  line.name("Version 1, 2").numbers(v, 2).end();
  return true;
}

// Lists one instruction whose opcode was just read; false when the file ends
// inside its operands. The lines read:
//   longs only     "%-12s %6ld" and " %6ld" for each operand, except that
//                  three operands read "%-12s %6ld %6ld %6ld, %6ld"
//   varnr, double  "%-12s %6ld %6ld, %f " (note the closing blank)
//   varnr, text    "%-12s %6ld %6ld %6ld %s" with the text as 8-bit characters
bool list_instruction(CompiledReader& in, ListingLine& line, long opcode, int64_t address) {
  const OperandLayout layout = operand_layout(static_cast<int32_t>(opcode));
  line.name(listing_name(static_cast<int32_t>(opcode))).number(opcode);
  long v[9];
  switch (layout) {
    case OperandLayout::varnr_double: {
      double value = 0;
      if (!in.read_longs(v, 1) || !in.read_double(value)) return false;
      line.number(v[0]).text(", ").fixed(value).text(" ").end();
      return true;
    }
    case OperandLayout::varnr_text: {
      std::string text;
      if (!in.read_longs(v, 2) || !in.read_text(v[1], text)) return false;
      line.numbers(v, 2).text(" ").text(text).end();
      return true;
    }
    case OperandLayout::three_longs:
      if (!in.read_longs(v, 3)) return false;
      line.numbers(v, 2).text(",").number(v[2]).end();
      return true;
    default: {
      const int count = operand_longs(layout);
      if (!in.read_longs(v, count)) return false;
      if (opcode == op::LABEL) v[0] = static_cast<long>(address);
      line.numbers(v, count).end();
      return true;
    }
  }
}

}  // namespace

void write_listing(std::FILE* compiled, std::FILE* listing) {
  std::rewind(compiled);
  CompiledReader in(compiled);
  ListingLine line(listing);
  if (!list_header(in, line)) return;
  for (;;) {
    const int64_t address = in.offset();
    long opcode = 0;
    if (!in.read_longs(&opcode, 1)) return;
    if (!list_instruction(in, line, opcode, address)) return;
    if (opcode == op::MAKEND) return;
  }
}

}  // namespace dravo
