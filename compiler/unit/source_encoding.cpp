#include "unit/source_encoding.h"

#include <cstring>
#include <memory>
#include <string>

#include "output/codepage.h"

namespace dravo {

namespace {

constexpr unsigned char byte_order_mark[] = {0xEF, 0xBB, 0xBF};
constexpr unsigned char ctrl_z = 0x1A;

// Decodes UTF-8 one byte at a time; overlong forms, surrogates and values
// beyond U+10FFFF are no UTF-8.
class Utf8Decoder {
 public:
  enum Result { more, character, invalid };

  Result take(unsigned char byte) {
    if (needed_ == 0) return start(byte);
    if ((byte & 0xC0) != 0x80) {
      needed_ = 0;
      return invalid;
    }
    code_point_ = (code_point_ << 6) | (byte & 0x3Fu);
    if (--needed_ > 0) return more;
    const bool valid = code_point_ >= smallest_ && code_point_ <= 0x10FFFF &&
                       (code_point_ < 0xD800 || code_point_ > 0xDFFF);
    return valid ? character : invalid;
  }
  char32_t code_point() const { return code_point_; }
  bool inside_character() const { return needed_ > 0; }

 private:
  Result start(unsigned char byte) {
    code_point_ = byte;
    if (byte < 0x80) return character;
    if (byte >= 0xC2 && byte <= 0xDF) return begin(byte & 0x1Fu, 1, 0x80);
    if (byte >= 0xE0 && byte <= 0xEF) return begin(byte & 0x0Fu, 2, 0x800);
    if (byte >= 0xF0 && byte <= 0xF4) return begin(byte & 0x07u, 3, 0x10000);
    return invalid;
  }
  Result begin(char32_t bits, int needed, char32_t smallest) {
    code_point_ = bits;
    needed_ = needed;
    smallest_ = smallest;
    return more;
  }

  char32_t code_point_ = 0;
  char32_t smallest_ = 0;
  int needed_ = 0;
};

// The first byte at or above 0x80 in [p, end), or end: whole stretches are
// looked at together while none of their bytes is.
const unsigned char* first_non_ascii(const unsigned char* p, const unsigned char* end) {
  constexpr std::ptrdiff_t stretch = 256;
  while (end - p >= stretch) {
    uint64_t any = 0;
    for (std::ptrdiff_t i = 0; i < stretch; i += 8) {
      uint64_t word;
      std::memcpy(&word, p + i, sizeof word);
      any |= word;
    }
    if ((any & 0x8080808080808080u) != 0) break;
    p += stretch;
  }
  while (p < end && *p < 0x80) ++p;
  return p;
}

// Reads the source block by block, each cut at the Ctrl-Z that ends the
// text.
class Blocks {
 public:
  Blocks(std::FILE* file, std::size_t block_bytes)
      : file_(file), block_(new unsigned char[block_bytes]), capacity_(block_bytes) {}

  // The next block, empty at the end of the text.
  bool next(const unsigned char*& begin, const unsigned char*& end) {
    if (ended_) return false;
    const std::size_t got = std::fread(block_.get(), 1, capacity_, file_);
    begin = block_.get();
    end = begin + got;
    if (const void* z = std::memchr(begin, ctrl_z, got)) {
      end = static_cast<const unsigned char*>(z);
      ended_ = true;
    }
    ended_ = ended_ || got == 0;
    return end > begin || !ended_;
  }

 private:
  std::FILE* file_;
  std::unique_ptr<unsigned char[]> block_;
  std::size_t capacity_;
  bool ended_ = false;
};

bool starts_with_byte_order_mark(std::FILE* source) {
  unsigned char start[sizeof byte_order_mark] = {};
  const bool marked = std::fread(start, 1, sizeof start, source) == sizeof start &&
                      std::memcmp(start, byte_order_mark, sizeof start) == 0;
  if (!marked) std::rewind(source);
  return marked;
}

// Whether the bytes are UTF-8 from the first non-ASCII byte on (the ASCII
// before it is UTF-8 either way); none at all says Windows-1252.
SourceEncoding scan_source(std::FILE* source, std::size_t block_bytes) {
  Blocks blocks(source, block_bytes);
  Utf8Decoder decoder;
  bool beyond_ascii = false;
  const unsigned char* p = nullptr;
  const unsigned char* end = nullptr;
  while (blocks.next(p, end)) {
    if (!beyond_ascii) {
      p = first_non_ascii(p, end);
      if (p == end) continue;
      beyond_ascii = true;
    }
    for (; p < end; ++p) {
      if (decoder.take(*p) == Utf8Decoder::invalid) return SourceEncoding::windows1252;
    }
  }
  return beyond_ascii && !decoder.inside_character() ? SourceEncoding::utf8
                                                      : SourceEncoding::windows1252;
}

// Writes the converted text in large pieces and counts the source's lines
// (CR LF, LF and a lone CR each end one) for the messages.
class Converter {
 public:
  Converter(std::FILE* converted, std::FILE* err) : converted_(converted), err_(err) {}

  void ascii(unsigned char byte) {
    if (byte == '\r' || (byte == '\n' && !after_cr_)) ++line_;
    after_cr_ = byte == '\r';
    put(static_cast<char>(byte));
  }
  void character(char32_t code_point) {
    after_cr_ = false;
    const int byte = cp1252_byte_of(code_point);
    if (byte >= 0) {
      put(static_cast<char>(byte));
      return;
    }
    char text[80];
    std::snprintf(text, sizeof text, "Zeichen U+%04lX ist in Windows-1252 nicht darstellbar",
                  static_cast<unsigned long>(code_point));
    complain(text);
    put('?');
  }
  void not_utf8() {
    after_cr_ = false;
    complain("kein gueltiges UTF-8");
    put('?');
  }
  // The text ends where the source's text ends: nothing after a Ctrl-Z is
  // read again.
  void finish() { flush(); }
  int32_t lines_complained() const { return complaints_; }

 private:
  // One message for each line, about the first fault in it.
  void complain(const char* what) {
    if (line_ == complained_line_) return;
    complained_line_ = line_;
    ++complaints_;
    std::fprintf(err_, "Zeile %ld: %s\n", static_cast<long>(line_), what);
  }
  void put(char byte) {
    if (used_ == sizeof buffer_) flush();
    buffer_[used_++] = byte;
  }
  void flush() {
    std::fwrite(buffer_, 1, used_, converted_);
    used_ = 0;
  }

  std::FILE* converted_;
  std::FILE* err_;
  char buffer_[16 * 1024];
  std::size_t used_ = 0;
  int32_t line_ = 1;
  int32_t complained_line_ = 0;
  int32_t complaints_ = 0;
  bool after_cr_ = false;
};

}  // namespace

SourceEncoding detect_source_encoding(std::FILE* source, std::size_t block_bytes) {
  const SourceEncoding encoding = starts_with_byte_order_mark(source)
                                      ? SourceEncoding::utf8
                                      : scan_source(source, block_bytes);
  std::rewind(source);
  return encoding;
}

int32_t convert_utf8_source(std::FILE* source, std::FILE* converted, std::FILE* err,
                            std::size_t block_bytes) {
  starts_with_byte_order_mark(source);
  Blocks blocks(source, block_bytes);
  Utf8Decoder decoder;
  Converter out(converted, err);
  const unsigned char* p = nullptr;
  const unsigned char* end = nullptr;
  while (blocks.next(p, end)) {
    for (; p < end; ++p) {
      const Utf8Decoder::Result result = decoder.take(*p);
      if (result == Utf8Decoder::more) continue;
      if (result == Utf8Decoder::invalid) {
        out.not_utf8();
        // The byte that broke a character off may start the next one.
        if (*p < 0x80) out.ascii(*p);
        continue;
      }
      if (decoder.code_point() < 0x80) {
        out.ascii(static_cast<unsigned char>(decoder.code_point()));
      } else {
        out.character(decoder.code_point());
      }
    }
  }
  if (decoder.inside_character()) out.not_utf8();
  out.finish();
  if (std::fflush(converted) != 0 || std::ferror(converted)) return -1;
  std::rewind(converted);
  return out.lines_complained();
}

}  // namespace dravo
