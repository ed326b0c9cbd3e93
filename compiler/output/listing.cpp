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

#include <cstdint>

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
  bool read_long(long& value) {
    uint8_t bytes[4];
    if (!read_bytes(bytes, 4)) return false;
    value = get_le32(bytes);
    return true;
  }
  bool read_longs(long* values, int count) {
    for (int i = 0; i < count; ++i) {
      if (!read_long(values[i])) return false;
    }
    return true;
  }
  bool read_double(double& value) {
    uint8_t bytes[8];
    if (!read_bytes(bytes, 8)) return false;
    value = get_le_double(bytes);
    return true;
  }
  // Reads units code units and keeps the first ones up to max_text_units as
  // 8-bit characters in text (NUL-terminated).
  bool read_text(int64_t units, char (&text)[max_text_units + 1]) {
    int64_t kept = 0;
    bool ended = false;
    uint8_t bytes[2 * max_text_units];
    while (units > 0) {
      const int64_t now = units < max_text_units ? units : max_text_units;
      if (!read_bytes(bytes, static_cast<std::size_t>(2 * now))) return false;
      for (int64_t i = 0; i < now && kept < max_text_units && !ended; ++i) {
        const char16_t unit = get_le16(bytes + 2 * i);
        if (unit == 0) {
          ended = true;
        } else {
          text[kept++] = unit <= 255 ? static_cast<char>(unit) : '?';
        }
      }
      units -= now;
    }
    text[kept] = '\0';
    return true;
  }

  int64_t offset() const { return offset_; }

 private:
  std::FILE* file_;
  int64_t offset_ = 0;
};

bool list_header(CompiledReader& in, std::FILE* out) {
  uint8_t kennung[4];
  if (!in.read_bytes(kennung, sizeof kennung)) return false;
  long v[2];
  if (!in.read_long(v[0])) return false;
  std::fprintf(out, "%-12s %6ld\n", "Version", v[0]);
  if (!in.read_long(v[0])) return false;
  std::fprintf(out, "%-12s %6ld\n", "Bildpointer", v[0]);
  if (!in.read_longs(v, 2)) return false;
  std::fprintf(out, "%-12s %6ld %6ld\n", "Dlgpointer", v[0], v[1]);
  if (!in.read_longs(v, 2)) return false;
  std::fprintf(out, "%-12s %6ld %6ld\n", "Version 1, 2", v[0], v[1]);
  return true;
}

void print_longs(std::FILE* out, const char* name, long opcode, const long* v, int count) {
  std::fprintf(out, "%-12s %6ld", name, opcode);
  for (int i = 0; i < count; ++i) std::fprintf(out, " %6ld", v[i]);
  std::fputc('\n', out);
}

// Lists the operands of one instruction whose opcode was just read; false
// when the file ends inside them.
bool list_operands(CompiledReader& in, std::FILE* out, long opcode, int64_t address) {
  const char* name = listing_name(static_cast<int32_t>(opcode));
  const OperandLayout layout = operand_layout(static_cast<int32_t>(opcode));
  long v[9];
  switch (layout) {
    case OperandLayout::varnr_double: {
      double value = 0;
      if (!in.read_long(v[0]) || !in.read_double(value)) return false;
      std::fprintf(out, "%-12s %6ld %6ld, %f \n", name, opcode, v[0], value);
      return true;
    }
    case OperandLayout::varnr_text: {
      char text[max_text_units + 1];
      if (!in.read_longs(v, 2) || !in.read_text(v[1], text)) return false;
      std::fprintf(out, "%-12s %6ld %6ld %6ld %s\n", name, opcode, v[0], v[1], text);
      return true;
    }
    case OperandLayout::three_longs:
      if (!in.read_longs(v, 3)) return false;
      std::fprintf(out, "%-12s %6ld %6ld %6ld, %6ld\n", name, opcode, v[0], v[1], v[2]);
      return true;
    default: {
      const int count = operand_longs(layout);
      if (!in.read_longs(v, count)) return false;
      if (opcode == op::LABEL) v[0] = static_cast<long>(address);
      print_longs(out, name, opcode, v, count);
      return true;
    }
  }
}

}  // namespace

void write_listing(std::FILE* compiled, std::FILE* listing) {
  std::rewind(compiled);
  CompiledReader in(compiled);
  if (!list_header(in, listing)) return;
  for (;;) {
    const int64_t address = in.offset();
    long opcode = 0;
    if (!in.read_long(opcode)) return;
    if (!list_operands(in, listing, opcode, address)) return;
    if (opcode == op::MAKEND) return;
  }
}

}  // namespace dravo
