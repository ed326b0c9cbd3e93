// What m2edump shows of a compiled macro (.M2E or .MBE) held without its
// source: its header fields by name and the lines KORV2D.INT holds for it,
// or, for a file that is cut short or damaged, where decoding failed.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace m2edump {

enum class DumpPart { header_and_listing, listing_only };

// How the dump reaches its reader: the bytes as KORV2D.INT holds them (for
// a file or a pipe), or made safe for a terminal, where a control
// character in a string of the macro or in the file's name could move the
// cursor or retitle the window (then shown as \xNN).
enum class Rendering { as_bytes, for_terminal };

// Addresses and the Dlgpointer fields are longs: no compiled macro, dialog
// block included, is longer.
inline constexpr int64_t max_compiled_bytes = INT32_MAX;

// Whether bytes (at least the first 4 of a file) start with the Kennung of
// a compiled macro; nothing else needs to be read of a file that does not.
bool has_kennung(const std::vector<uint8_t>& bytes);

// Prints the dump of the compiled file called name (as the user named it)
// with the given bytes to out. A damaged file gets one line on err naming it
// and the byte offset where decoding failed (after whatever could be printed
// before that point), and the result 1; otherwise the result is 0. A file of
// the Kennung alone is what dravomac writes for a source without a macro:
// it has no listing and is no damage. Messages on err are always made safe
// for a terminal.
int dump_compiled(const std::string& name, const std::vector<uint8_t>& bytes, DumpPart part,
                  std::FILE* out, std::FILE* err, Rendering rendering = Rendering::as_bytes);

}  // namespace m2edump
