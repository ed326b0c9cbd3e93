// Texts in time logs are 8-bit Windows-1252 (the writers' ANSI code page);
// stored texts may also be UTF-16. These convert between the two forms and
// to UTF-8 for display.
#pragma once

#include <string>
#include <string_view>

namespace korvzeit {

// The UTF-16 unit of one Windows-1252 byte. The five bytes the code page
// leaves undefined map to the unit of the same value.
char16_t AnsiToUtf16(unsigned char byte);

std::u16string AnsiToUtf16(std::string_view text);

// One byte per code point; what Windows-1252 cannot show, unpaired
// surrogates included, becomes '?'.
std::string Utf16ToAnsi(std::u16string_view text);

std::string AnsiToUtf8(std::string_view text);

}  // namespace korvzeit
