#include "output/codepage.h"

#include <iconv.h>

#include <array>
#include <cstdint>

#include "base/little_endian.h"

namespace dravo {

namespace {

// The code unit of each of the 256 bytes, asked of the system's converter
// once for the whole process: every byte of Windows-1252 stands for exactly
// one UTF-16 code unit, and a table is cheaper than a conversion per text.
class Cp1252Table {
 public:
  Cp1252Table() {
    const iconv_t cd = iconv_open("UTF-16LE", "WINDOWS-1252");
    for (int byte = 0; byte < 256; ++byte) {
      units_[static_cast<std::size_t>(byte)] = static_cast<char16_t>(byte);
      if (cd != no_converter) units_[static_cast<std::size_t>(byte)] = converted(cd, byte);
    }
    if (cd != no_converter) iconv_close(cd);
  }
  char16_t operator[](unsigned char byte) const { return units_[byte]; }

  int byte_of(char32_t code_point) const {
    if (code_point < 0x80 && units_[code_point] == code_point) return static_cast<int>(code_point);
    for (std::size_t byte = 0x80; byte < units_.size(); ++byte) {
      if (units_[byte] == code_point) return static_cast<int>(byte);
    }
    return -1;
  }

 private:
  static inline const iconv_t no_converter = reinterpret_cast<iconv_t>(-1);

  // The byte's code unit, or its own value when the converter refuses it.
  static char16_t converted(iconv_t cd, int byte) {
    char in = static_cast<char>(byte);
    char* in_ptr = &in;
    std::size_t in_left = 1;
    uint8_t out[4];
    char* out_ptr = reinterpret_cast<char*>(out);
    std::size_t out_left = sizeof out;
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    const std::size_t result = iconv(cd, &in_ptr, &in_left, &out_ptr, &out_left);
    if (result == static_cast<std::size_t>(-1) || sizeof out - out_left != 2) {
      return static_cast<char16_t>(byte);
    }
    return get_le16(out);
  }

  std::array<char16_t, 256> units_{};
};

const Cp1252Table& cp1252_table() {
  static const Cp1252Table table;
  return table;
}

}  // namespace

std::size_t cp1252_to_utf16(std::string_view text, char16_t* out, std::size_t capacity) {
  const std::size_t count = text.size() < capacity ? text.size() : capacity;
  const Cp1252Table& table = cp1252_table();
  for (std::size_t i = 0; i < count; ++i) out[i] = table[static_cast<unsigned char>(text[i])];
  return count;
}

void cp1252_to_utf16_le(std::string_view text, uint8_t* out) {
  const Cp1252Table& table = cp1252_table();
  for (const char byte : text) {
    put_le16(out, table[static_cast<unsigned char>(byte)]);
    out += 2;
  }
}

std::u16string cp1252_to_utf16(std::string_view text) {
  std::u16string result(text.size(), u'\0');
  result.resize(cp1252_to_utf16(text, result.data(), result.size()));
  return result;
}

int cp1252_byte_of(char32_t code_point) { return cp1252_table().byte_of(code_point); }

}  // namespace dravo
