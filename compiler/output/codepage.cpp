/*
 * Converts Windows-1252 text to UTF-16 code units through one 256-entry table, which is built on
 * first use and shared by every conversion. The text can go into a caller's array cut at its
 * capacity, into little-endian byte pairs, or into a u16string. cp1252_byte_of looks a code point
 * up in the same table, so it inverts the conversion.
 */
#include "output/codepage.h"

#include <array>
#include <cstdint>

#include "base/little_endian.h"
#include "windows_1252.h"

namespace dravo {

namespace {

// Every byte of Windows-1252 stands for exactly one UTF-16 code unit, and
// a table is cheaper than a conversion per text.
class Cp1252Table {
 public:
  char16_t operator[](unsigned char byte) const { return units_[byte]; }

  // A code point below 0x80 whose table entry is itself maps to its own byte. Otherwise only bytes
  // 0x80 to 0xFF are searched: the first match wins, and -1 means no byte maps to the code point.
  int byte_of(char32_t code_point) const {
    if (code_point < 0x80 && units_[code_point] == code_point) return static_cast<int>(code_point);
    for (std::size_t byte = 0x80; byte < units_.size(); ++byte) {
      if (units_[byte] == code_point) return static_cast<int>(byte);
    }
    return -1;
  }

 private:
  const std::array<char16_t, 256>& units_ = korv::windows_1252_units();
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
