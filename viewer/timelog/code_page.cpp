#include "code_page.h"

#include <algorithm>
#include <array>
#include <cstddef>

#include "windows_1252.h"

namespace korvzeit {
namespace {

using AnsiTable = std::array<char16_t, 256>;

const AnsiTable& Table() { return korv::windows_1252_units(); }

char UnitToAnsi(char16_t unit) {
  if (unit < 0x80) return static_cast<char>(unit);
  const AnsiTable& table = Table();
  for (std::size_t b = 0x80; b < table.size(); ++b) {
    if (table[b] == unit) return static_cast<char>(b);
  }
  return '?';
}

bool IsHighSurrogate(char16_t u) { return u >= 0xD800 && u <= 0xDBFF; }
bool IsLowSurrogate(char16_t u) { return u >= 0xDC00 && u <= 0xDFFF; }

void AppendUtf8(std::string& out, char16_t unit) {
  if (unit < 0x80) {
    out += static_cast<char>(unit);
  } else if (unit < 0x800) {
    out += static_cast<char>(0xC0 | (unit >> 6));
    out += static_cast<char>(0x80 | (unit & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (unit >> 12));
    out += static_cast<char>(0x80 | ((unit >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (unit & 0x3F));
  }
}

}  // namespace

char16_t AnsiToUtf16(unsigned char byte) { return Table()[byte]; }

std::u16string AnsiToUtf16(std::string_view text) {
  std::u16string out;
  out.reserve(text.size());
  for (char c : text) out += AnsiToUtf16(static_cast<unsigned char>(c));
  return out;
}

std::string Utf16ToAnsi(std::u16string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    char16_t unit = text[i];
    if (IsHighSurrogate(unit) && i + 1 < text.size() && IsLowSurrogate(text[i + 1])) {
      out += '?';
      ++i;
    } else if (IsHighSurrogate(unit) || IsLowSurrogate(unit)) {
      out += '?';
    } else {
      out += UnitToAnsi(unit);
    }
  }
  return out;
}

std::string AnsiToUtf8(std::string_view text) {
  bool plainAscii = std::all_of(text.begin(), text.end(),
                                [](char c) { return static_cast<unsigned char>(c) < 0x80; });
  if (plainAscii) return std::string(text);
  std::string out;
  out.reserve(text.size() + 8);
  for (char c : text) AppendUtf8(out, AnsiToUtf16(static_cast<unsigned char>(c)));
  return out;
}

}  // namespace korvzeit
