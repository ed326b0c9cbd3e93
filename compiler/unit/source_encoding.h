// The encoding of a macro source. Sources made on Windows are Windows-1252;
// Linux editors save UTF-8. A source is taken as UTF-8 when it starts with
// the UTF-8 byte-order mark, or when all of it is valid UTF-8 and holds at
// least one character beyond ASCII; as Windows-1252 otherwise. A UTF-8
// source is turned into its Windows-1252 form before it is prepared, so the
// rest of the run reads the bytes a Windows author's file would hold.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>

namespace dravo {

enum class SourceEncoding { windows1252, utf8 };

// Reads source up to its end (or its Ctrl-Z, which ends the text) and
// rewinds it. A source that is ASCII alone costs one quick look at each
// byte.
SourceEncoding detect_source_encoding(std::FILE* source, std::size_t block_bytes = 64 * 1024);

// Writes the Windows-1252 form of the UTF-8 source, without its byte-order
// mark, to converted and rewinds converted. Every line that holds a
// character Windows-1252 has no byte for, or bytes that are no UTF-8, gets
// one message on err ("Zeile %ld: ..."); returns how many lines did, or -1
// when converted could not be written (errno tells why).
int32_t convert_utf8_source(std::FILE* source, std::FILE* converted, std::FILE* err,
                            std::size_t block_bytes = 64 * 1024);

}  // namespace dravo
