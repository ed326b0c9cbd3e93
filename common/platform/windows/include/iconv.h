// iconv() for the conversion the programs make: Windows-1252 to UTF-16LE,
// by the system's own table (MultiByteToWideChar), which knows the same
// characters as glibc's and refuses the same five unassigned bytes.
#pragma once

#include <windows.h>

#include <cstring>

#include "posix_on_windows.h"

using iconv_t = void*;

inline iconv_t iconv_open(const char* to, const char* from) {
  if (std::strcmp(to, "UTF-16LE") == 0 && std::strcmp(from, "WINDOWS-1252") == 0) {
    return reinterpret_cast<iconv_t>(1);
  }
  errno = EINVAL;
  return reinterpret_cast<iconv_t>(-1);
}

inline int iconv_close(iconv_t) { return 0; }

// Converts byte by byte; stops with EILSEQ at a byte the table lacks.
inline size_t iconv(iconv_t, char** in, size_t* in_left, char** out, size_t* out_left) {
  if (in == nullptr || *in == nullptr) return 0;
  while (*in_left > 0) {
    if (*out_left < 2) {
      errno = E2BIG;
      return static_cast<size_t>(-1);
    }
    const unsigned char byte = static_cast<unsigned char>(**in);
    // The five bytes Windows-1252 leaves unassigned have no character.
    if (byte == 0x81 || byte == 0x8D || byte == 0x8F || byte == 0x90 || byte == 0x9D) {
      errno = EILSEQ;
      return static_cast<size_t>(-1);
    }
    wchar_t unit = 0;
    if (MultiByteToWideChar(1252, MB_ERR_INVALID_CHARS, *in, 1, &unit, 1) != 1) {
      errno = EILSEQ;
      return static_cast<size_t>(-1);
    }
    (*out)[0] = static_cast<char>(unit & 0xFF);
    (*out)[1] = static_cast<char>(unit >> 8);
    *out += 2;
    *out_left -= 2;
    ++*in;
    --*in_left;
  }
  return 0;
}
