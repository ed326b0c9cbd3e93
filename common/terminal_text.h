// Text from outside (a file's bytes, a file name, an argument) made safe to
// show on a terminal or in a message. A control character could otherwise
// move the cursor, retitle the window or clear the screen, so every C0
// control (U+0000-U+001F), DEL and every C1 control (U+0080-U+009F) is shown
// as the escapes of its bytes, `\xNN` with two lower-case hex digits, and
// so is every byte that is not part of a valid UTF-8 sequence. Everything
// else, umlauts included, passes unchanged.
#pragma once

#include <string>
#include <string_view>

namespace korv {

// UTF-8 text (as file names and the programs' own texts are) for a
// terminal: controls and bytes of invalid sequences as `\xNN`.
std::string terminal_text(std::string_view utf8);

// Windows-1252 text (a compiled macro's strings) for a UTF-8 terminal: each
// character converted to UTF-8, C0 controls, DEL and the five bytes
// Windows-1252 leaves undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) as `\xNN`.
std::string terminal_text_cp1252(std::string_view cp1252);

}  // namespace korv
