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

// Prints the dump of the compiled file called name (as the user named it)
// with the given bytes to out. A damaged file gets one line on err naming it
// and the byte offset where decoding failed (after whatever could be printed
// before that point), and the result 1; otherwise the result is 0.
int dump_compiled(const std::string& name, const std::vector<uint8_t>& bytes, DumpPart part,
                  std::FILE* out, std::FILE* err);

}  // namespace m2edump
