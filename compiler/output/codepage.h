// Texts of the macro source are Windows-1252; the compiled file holds them as
// UTF-16 code units.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace dravo {

// Converts text to UTF-16 and stores at most capacity code units in out;
// returns how many it stored. Longer texts are cut: every byte gives exactly
// one code unit, so the result holds the first capacity bytes' worth.
//
// The five bytes that Windows-1252 leaves unassigned (0x81, 0x8D, 0x8F, 0x90,
// 0x9D) become the code unit of the same value, as the Windows converter
// does; so does any byte if the system's converter cannot be opened at all.
std::size_t cp1252_to_utf16(std::string_view text, char16_t* out, std::size_t capacity);

std::u16string cp1252_to_utf16(std::string_view text);

// The same conversion of the whole text, each code unit stored as two
// little-endian bytes from out on, as the compiled file holds them; out has
// room for 2 * text.size() bytes.
void cp1252_to_utf16_le(std::string_view text, uint8_t* out);

// The Windows-1252 byte that stands for code_point (the inverse of the
// conversion above, so a byte found here converts back to code_point), or -1
// when there is none.
int cp1252_byte_of(char32_t code_point);

}  // namespace dravo
