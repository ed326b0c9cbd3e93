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
//
// The compiled file is read and the listing written a block at a time; the
// lines are put together by hand (see decimal_fields.h), since the listing of
// a large macro has millions of lines.
#include "output/listing.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <memory>

#include "output/block_writer.h"
#include "output/compiled_format.h"
#include "output/decimal_fields.h"
#include "base/little_endian.h"
#include "output/opcodes.h"

namespace dravo {

namespace {

// Reads the compiled file a block at a time and hands out its fields; counts
// the bytes taken, which gives every instruction its address.
class CompiledReader {
 public:
  static constexpr std::size_t block_bytes = 64 * 1024;

  explicit CompiledReader(CompiledSource& source)
      : source_(source), block_(new uint8_t[block_bytes]) {}

  // The next size bytes (at most a text chunk), or nullptr when the file ends
  // before: then all that was left counts as read, and failed_at() is the
  // offset of the field asked for.
  const uint8_t* take(std::size_t size) {
    if (end_ - pos_ < size && !refill(size)) {
      failed_at_ = offset_;
      offset_ += static_cast<int64_t>(end_ - pos_);
      pos_ = end_;
      return nullptr;
    }
    const uint8_t* bytes = block_.get() + pos_;
    pos_ += size;
    offset_ += static_cast<int64_t>(size);
    return bytes;
  }
  bool read_longs(int32_t* values, int count) {
    const uint8_t* bytes = take(static_cast<std::size_t>(4 * count));
    if (bytes == nullptr) return false;
    for (int i = 0; i < count; ++i) values[i] = get_le32(bytes + 4 * i);
    return true;
  }
  bool read_double(double& value) {
    const uint8_t* bytes = take(8);
    if (bytes == nullptr) return false;
    value = get_le_double(bytes);
    return true;
  }

  int64_t offset() const { return offset_; }
  int64_t failed_at() const { return failed_at_; }

  // The bytes still in the block, read in place; skip() takes size of them.
  std::size_t available() const { return end_ - pos_; }
  const uint8_t* peek() const { return block_.get() + pos_; }
  void skip(std::size_t size) {
    pos_ += size;
    offset_ += static_cast<int64_t>(size);
  }

 private:
  // Moves what is left to the front and reads behind it until size bytes
  // are there; false at the end of the file.
  bool refill(std::size_t size) {
    const std::size_t left = end_ - pos_;
    std::memmove(block_.get(), block_.get() + pos_, left);
    pos_ = 0;
    end_ = left;
    while (end_ < size) {
      const std::size_t got = source_.read(block_.get() + end_, block_bytes - end_);
      if (got == 0) return false;
      end_ += got;
    }
    return true;
  }

  CompiledSource& source_;
  std::unique_ptr<uint8_t[]> block_;
  std::size_t pos_ = 0;
  std::size_t end_ = 0;
  int64_t offset_ = 0;
  int64_t failed_at_ = -1;
};

// The operand layout of every opcode below 1000, looked up once per
// instruction instead of decided by comparisons; the others have none.
constexpr std::size_t laid_out_opcodes = 1000;
constexpr auto operand_layouts = [] {
  std::array<OperandLayout, laid_out_opcodes> layouts{};
  for (std::size_t opcode = 0; opcode < laid_out_opcodes; ++opcode) {
    layouts[opcode] = operand_layout(static_cast<int32_t>(opcode));
  }
  return layouts;
}();

OperandLayout layout_of(int32_t opcode) {
  return static_cast<uint32_t>(opcode) < laid_out_opcodes ? operand_layouts[static_cast<std::size_t>(opcode)]
                                                          : OperandLayout::none;
}

// A text operand as 8-bit characters: the first max_text_units code units
// up to a zero one.
struct ListedText {
  char chars[max_text_units];
  std::size_t length = 0;
};

// Reads units code units into text, max_text_units at a time.
bool read_text(CompiledReader& in, int64_t units, ListedText& text) {
  bool ended = false;
  while (units > 0) {
    const int64_t now = units < max_text_units ? units : max_text_units;
    const uint8_t* bytes = in.take(static_cast<std::size_t>(2 * now));
    if (bytes == nullptr) return false;
    const auto room = static_cast<int64_t>(std::size_t{max_text_units} - text.length);
    const int64_t listed = ended ? 0 : (now < room ? now : room);
    std::size_t length = text.length;  // kept in a register, not behind the chars
    for (int64_t i = 0; i < listed; ++i) {
      const char16_t unit = get_le16(bytes + 2 * i);
      if (unit == 0) {
        ended = true;
        break;
      }
      text.chars[length++] = unit <= 255 ? static_cast<char>(unit) : '?';
    }
    text.length = length;
    units -= now;
  }
  return true;
}

// The start of an instruction's line, "%-12s %6ld" with its name and the
// opcode itself, for the opcodes below 1000: each put together once, when it
// is first listed.
class InstructionHeads {
 public:
  static constexpr std::size_t head_length = 12 + 7;

  // head_length characters, or nullptr for an opcode without a head kept
  // here (above 999, or a name of more than 12 characters).
  const char* head(int32_t opcode) {
    if (opcode < 0 || opcode >= kept) return nullptr;
    Head& head = heads_[static_cast<std::size_t>(opcode)];
    if (head.state == State::unknown) make(head, opcode);
    return head.state == State::made ? head.text : nullptr;
  }
  // The head of an opcode below 1000 if it is made already, else nullptr.
  const char* made(int32_t opcode) const {
    const Head& head = heads_[static_cast<std::size_t>(opcode)];
    return head.state == State::made ? head.text : nullptr;
  }

 private:
  static constexpr int32_t kept = 1000;
  enum class State : uint8_t { unknown, made, none };
  struct Head {
    char text[24];
    State state = State::unknown;
  };
  static void make(Head& head, int32_t opcode) {
    const char* name = listing_name(opcode);
    const std::size_t length = std::strlen(name);
    if (length > 12) {
      head.state = State::none;
      return;
    }
    std::memset(head.text, ' ', sizeof head.text);
    std::memcpy(head.text, name, length);
    put_number_field(head.text + 12, opcode);
    head.state = State::made;
  }

  Head heads_[kept];
};

// One listing line, put together in the output's block as the conversions
// "%-12s", " %6ld", ", ", "%f" and "%s" would print it.
class ListingLine {
 public:
  // The longest line: a name, two numbers, ", ", the widest "%f" and " ".
  static constexpr std::size_t longest = 512;

  explicit ListingLine(BlockWriter& out) : out_(out) {}

  ListingLine& name(const char* text) {  // "%-12s", which starts the line
    char* start = out_.room(longest);
    std::memcpy(start, "            ", 12);
    end_ = start;
    while (*text != '\0') *end_++ = *text++;
    if (end_ < start + 12) end_ = start + 12;
    return *this;
  }
  ListingLine& head(int32_t opcode) {  // "%-12s %6ld" of an instruction
    const char* kept = heads_.head(opcode);
    if (kept == nullptr) return name(listing_name(opcode)).number(opcode);
    end_ = out_.room(longest);
    std::memcpy(end_, kept, 24);
    end_ += InstructionHeads::head_length;
    return *this;
  }
  // The same, for a line whose fields are put by the caller: returns where
  // they go; end_at() closes the line behind them.
  char* begin_instruction(int32_t opcode) {
    head(opcode);
    return end_;
  }
  void end_at(char* end) {
    *end++ = '\n';
    out_.commit(end);
  }
  // Lists the instructions that lie whole in the block from where in
  // stands, as long as their operands are longs only and their heads are
  // made, each straight from the block into the output's: these are the most
  // of every listing. Stops before any other, and before MAKEND.
  void list_plain_run(CompiledReader& in) {
    // An opcode and the most longs an instruction has.
    constexpr std::size_t widest = 4 + 4 * 9;
    while (in.available() >= widest) {
      const uint8_t* bytes = in.peek();
      const int32_t opcode = get_le32(bytes);
      if (static_cast<uint32_t>(opcode) >= laid_out_opcodes || opcode == op::MAKEND) return;
      const OperandLayout layout = operand_layouts[static_cast<std::size_t>(opcode)];
      if (layout == OperandLayout::varnr_double || layout == OperandLayout::varnr_text) return;
      const char* kept = heads_.made(opcode);
      if (kept == nullptr) return;
      char* at = out_.room(longest);
      std::memcpy(at, kept, 24);
      at += InstructionHeads::head_length;
      const int count = operand_longs(layout);
      const uint8_t* operands = bytes + 4;
      if (layout == OperandLayout::three_longs) {
        at = put_number_field(at, get_le32(operands));
        at = put_number_field(at, get_le32(operands + 4));
        *at++ = ',';
        at = put_number_field(at, get_le32(operands + 8));
      } else if (opcode == op::LABEL) {
        at = put_number_field(at, static_cast<int32_t>(in.offset()));
      } else {
        for (int i = 0; i < count; ++i) at = put_number_field(at, get_le32(operands + 4 * i));
      }
      *at++ = '\n';
      out_.commit(at);
      in.skip(static_cast<std::size_t>(4 + 4 * count));
    }
  }
  ListingLine& number(int32_t value) {  // " %6ld"
    end_ = put_number_field(end_, value);
    return *this;
  }
  ListingLine& numbers(const int32_t* values, int count) {
    for (int i = 0; i < count; ++i) end_ = put_number_field(end_, values[i]);
    return *this;
  }
  ListingLine& fixed(double value) {  // "%f"
    end_ = put_fixed(end_, value);
    return *this;
  }
  ListingLine& text(const char* chars, std::size_t length) {
    std::memcpy(end_, chars, length);
    end_ += length;
    return *this;
  }
  ListingLine& text(char c) {
    *end_++ = c;
    return *this;
  }
  void end() {
    *end_++ = '\n';
    out_.commit(end_);
  }

 private:
  BlockWriter& out_;
  char* end_ = nullptr;
  InstructionHeads heads_;
};

// "%-12s %6ld\n", "%-12s %6ld %6ld\n" and "%-12s %6ld %6ld\n" once more.
bool list_header(CompiledReader& in, ListingLine& line) {
  if (in.take(4) == nullptr) return false;  // the Kennung
  int32_t v[2];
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
// The line is begun only once its values are read.
bool list_instruction(CompiledReader& in, ListingLine& line, int32_t opcode, int64_t address,
                      ListingEnd& end) {
  const OperandLayout layout = layout_of(opcode);
  int32_t v[2];
  switch (layout) {
    case OperandLayout::varnr_double: {
      double value = 0;
      if (!in.read_longs(v, 1) || !in.read_double(value)) return false;
      line.head(opcode).number(v[0]).text(',').text(' ');
      line.fixed(value).text(' ').end();
      return true;
    }
    case OperandLayout::varnr_text: {
      ListedText text;
      if (!in.read_longs(v, 2)) return false;
      if ((v[1] < 0 || v[1] > max_text_units) && end.odd_text_length_at < 0) {
        end.odd_text_length_at = in.offset() - 4;
      }
      if (!read_text(in, v[1], text)) return false;
      line.head(opcode).numbers(v, 2).text(' ');
      line.text(text.chars, text.length).end();
      return true;
    }
    case OperandLayout::three_longs: {
      const uint8_t* bytes = in.take(12);
      if (bytes == nullptr) return false;
      char* at = line.begin_instruction(opcode);
      at = put_number_field(at, get_le32(bytes));
      at = put_number_field(at, get_le32(bytes + 4));
      *at++ = ',';
      line.end_at(put_number_field(at, get_le32(bytes + 8)));
      return true;
    }
    default: {
      // The fields are formatted straight from the block.
      const int count = operand_longs(layout);
      const uint8_t* bytes = in.take(static_cast<std::size_t>(4 * count));
      if (bytes == nullptr) return false;
      char* at = line.begin_instruction(opcode);
      int i = 0;
      if (opcode == op::LABEL && count > 0) {
        at = put_number_field(at, static_cast<int32_t>(address));
        i = 1;
      }
      for (; i < count; ++i) at = put_number_field(at, get_le32(bytes + 4 * i));
      line.end_at(at);
      return true;
    }
  }
}

// True once MAKEND is listed, false when the file ends before.
bool list_all(CompiledReader& in, ListingLine& line, ListingEnd& end) {
  if (!list_header(in, line)) return false;
  for (;;) {
    line.list_plain_run(in);
    const int64_t address = in.offset();
    int32_t opcode = 0;
    if (!in.read_longs(&opcode, 1)) return false;
    if (!list_instruction(in, line, opcode, address, end)) return false;
    if (opcode == op::MAKEND) return true;
  }
}

}  // namespace

std::size_t CompiledBytesSource::read(uint8_t* into, std::size_t size) {
  const std::size_t now = size < left_ ? size : left_;
  if (now > 0) std::memcpy(into, bytes_, now);
  bytes_ += now;
  left_ -= now;
  return now;
}

ListingEnd write_listing(CompiledSource& compiled, std::FILE* listing) {
  CompiledReader in(compiled);
  BlockWriter out(listing);
  ListingLine line(out);
  ListingEnd end;
  end.complete = list_all(in, line, end);
  out.flush();
  end.end = in.offset();
  end.failed_at = end.complete ? -1 : in.failed_at();
  end.write_error = out.error();
  return end;
}

// The compiled file is left where the listing stopped reading.
int write_listing(std::FILE* compiled, std::FILE* listing) {
  std::rewind(compiled);
  CompiledFileSource source(compiled);
  const ListingEnd end = write_listing(source, listing);
  std::fseek(compiled, static_cast<long>(end.end), SEEK_SET);
  return end.write_error;
}

}  // namespace dravo
