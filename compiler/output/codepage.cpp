#include "output/codepage.h"

#include <iconv.h>

#include <cerrno>
#include <cstdint>

#include "output/little_endian.h"

namespace dravo {

namespace {

// One conversion descriptor for the whole process: opening one per text would
// cost more than converting it.
class Cp1252Converter {
 public:
  Cp1252Converter() : cd_(iconv_open("UTF-16LE", "WINDOWS-1252")) {}
  ~Cp1252Converter() {
    if (usable()) iconv_close(cd_);
  }
  Cp1252Converter(const Cp1252Converter&) = delete;
  Cp1252Converter& operator=(const Cp1252Converter&) = delete;

  bool usable() const { return cd_ != reinterpret_cast<iconv_t>(-1); }

  // Converts as many bytes of in as fit into out_bytes; on an unassigned byte
  // it stops with that byte first in in. Returns the bytes written.
  std::size_t convert(const char*& in, std::size_t& in_left, uint8_t* out_bytes,
                      std::size_t out_size) {
    iconv(cd_, nullptr, nullptr, nullptr, nullptr);
    char* in_ptr = const_cast<char*>(in);
    char* out_ptr = reinterpret_cast<char*>(out_bytes);
    std::size_t out_left = out_size;
    iconv(cd_, &in_ptr, &in_left, &out_ptr, &out_left);
    in = in_ptr;
    return out_size - out_left;
  }

 private:
  iconv_t cd_;
};

Cp1252Converter& converter() {
  static Cp1252Converter instance;
  return instance;
}

}  // namespace

std::size_t cp1252_to_utf16(std::string_view text, char16_t* out, std::size_t capacity) {
  const std::size_t wanted = text.size() < capacity ? text.size() : capacity;
  const char* in = text.data();
  std::size_t in_left = wanted;
  std::size_t stored = 0;
  Cp1252Converter& conv = converter();
  uint8_t chunk[256];
  while (in_left > 0) {
    if (conv.usable()) {
      const std::size_t room = capacity - stored;
      const std::size_t limit = room * 2 < sizeof chunk ? room * 2 : sizeof chunk;
      const std::size_t written = conv.convert(in, in_left, chunk, limit);
      for (std::size_t i = 0; i + 1 < written; i += 2) out[stored++] = get_le16(chunk + i);
      if (written > 0) continue;
    }
    // Unassigned in Windows-1252 (or no converter): keep the byte's value.
    out[stored++] = static_cast<unsigned char>(*in);
    ++in;
    --in_left;
  }
  return stored;
}

std::u16string cp1252_to_utf16(std::string_view text) {
  std::u16string result(text.size(), u'\0');
  result.resize(cp1252_to_utf16(text, result.data(), result.size()));
  return result;
}

}  // namespace dravo
