/*
 * Implements the typed reads and writes of BinFileBase on top of its virtual Read and Write. Every
 * multi-byte value is built or split one byte at a time, so the stored order is little-endian on
 * any host. Scalars, packed integers and arrays share the same encode and decode helpers. Stored
 * texts add a 16-bit length whose sign picks the 8-bit or UTF-16 form, and are converted with
 * code_page.h. Value failures go through FailValue, which throws Error at the current position or,
 * when throwOnError is false, returns 0.
 */
#include "bin_file_base.h"

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstring>
#include <limits>
#include <stdexcept>
#include <type_traits>
#include <vector>

#include "code_page.h"

namespace korvzeit {
namespace {

// Longest stored text: the length is a signed 16-bit count of bytes.
constexpr std::size_t kMaxStoredBytes = 32767;

// Byte 0 is least significant: the loop starts at the last byte and shifts left, so {0x78, 0x56,
// 0x34, 0x12} with width 4 gives 0x12345678.
uint64_t DecodeLittleEndian(const unsigned char* bytes, std::size_t width) {
  uint64_t value = 0;
  for (std::size_t i = width; i-- > 0;) value = (value << 8) | bytes[i];
  return value;
}

// The inverse of DecodeLittleEndian: writes the low byte first, then shifts right; bits above
// width bytes are dropped.
void EncodeLittleEndian(uint64_t value, unsigned char* bytes, std::size_t width) {
  for (std::size_t i = 0; i < width; ++i) {
    bytes[i] = static_cast<unsigned char>(value & 0xFF);
    value >>= 8;
  }
}

// Counts bytes up to the highest nonzero one: 0 gives 0, 255 gives 1, 256 gives 2.
std::size_t PackedWidth(uint64_t value) {
  std::size_t width = 0;
  for (; value != 0; value >>= 8) ++width;
  return width;
}

// True when unit i is a low surrogate directly after a high surrogate, so the two units are one
// code point and one 8-bit byte.
bool IsSecondHalfOfPair(const std::u16string& text, std::size_t i) {
  return i > 0 && text[i] >= 0xDC00 && text[i] <= 0xDFFF && text[i - 1] >= 0xD800 &&
         text[i - 1] <= 0xDBFF;
}

// How many bytes of text's 8-bit form (one byte per code point) fit with a
// terminator into size bytes, the text shortened a unit at a time from its end.
std::size_t AnsiBytesThatFit(const std::u16string& text, std::size_t ansiLength, int32_t size) {
  std::size_t units = text.size();
  std::size_t kept = ansiLength;
  // Removing a low surrogate leaves kept alone; removing its high half on the next step reduces
  // it. For "Zeit€" (ansiLength 5) and size 4: 6 > 4 drops kept to 4, 5 > 4 drops it to 3, which
  // fits.
  while (units > 0 && static_cast<int64_t>(kept) + 1 > size) {
    --units;
    if (!IsSecondHalfOfPair(text, units)) --kept;
  }
  return kept;
}

}  // namespace

// Error takes position as it stands now, so a failure after a read names the offset past the bytes
// already consumed.
void BinFileBase::Fail(int32_t code, int32_t detail) { throw Error{code, position, detail}; }

int BinFileBase::FailValue(int32_t code) {
  if (throwOnError) Fail(code, 0);
  return 0;
}

uint64_t BinFileBase::ReadLittleEndian(std::size_t width) {
  unsigned char bytes[8] = {};
  // The result of Read is not checked; while throwOnError is true a failed Read throws before
  // anything is decoded.
  Read(bytes, width);
  return DecodeLittleEndian(bytes, width);
}

int BinFileBase::WriteLittleEndian(uint64_t value, std::size_t width) {
  unsigned char bytes[8];
  EncodeLittleEndian(value, bytes, width);
  return Write(bytes, width);
}

int8_t BinFileBase::ReadInt8() { return static_cast<int8_t>(ReadLittleEndian(1)); }
char BinFileBase::ReadChar() { return static_cast<char>(ReadLittleEndian(1)); }
// Narrowing from 64 bits keeps the low bytes and reinterprets them as signed, so 0xFFFE read as 16
// bits becomes -2.
int16_t BinFileBase::ReadInt16() { return static_cast<int16_t>(ReadLittleEndian(2)); }
int32_t BinFileBase::ReadInt32() { return static_cast<int32_t>(ReadLittleEndian(4)); }
uint8_t BinFileBase::ReadUInt8() { return static_cast<uint8_t>(ReadLittleEndian(1)); }
uint16_t BinFileBase::ReadUInt16() { return static_cast<uint16_t>(ReadLittleEndian(2)); }
uint32_t BinFileBase::ReadUInt32() { return static_cast<uint32_t>(ReadLittleEndian(4)); }
int64_t BinFileBase::ReadInt64() { return static_cast<int64_t>(ReadLittleEndian(8)); }

// bit_cast reinterprets the stored bits, so 0x3FC00000 becomes 1.5f.
float BinFileBase::ReadFloat() {
  return std::bit_cast<float>(static_cast<uint32_t>(ReadLittleEndian(4)));
}

double BinFileBase::ReadDouble() { return std::bit_cast<double>(ReadLittleEndian(8)); }

uint64_t BinFileBase::ReadPacked() {
  uint8_t width = ReadUInt8();
  // Count 9 or more: when not throwing, the claimed bytes are skipped so the next read starts
  // after this field, and 0 is returned. When throwing, Error's position is one past the count
  // byte.
  if (width > 8) {
    FailValue(EOVERFLOW);
    SkipBytes(width);
    return 0;
  }
  // Width 0 reads nothing more and means the value 0.
  return width == 0 ? 0 : ReadLittleEndian(width);
}

int BinFileBase::WriteInt8(int8_t v) { return WriteLittleEndian(static_cast<uint8_t>(v), 1); }
int BinFileBase::WriteChar(char v) { return WriteLittleEndian(static_cast<unsigned char>(v), 1); }
int BinFileBase::WriteInt16(int16_t v) { return WriteLittleEndian(static_cast<uint16_t>(v), 2); }
int BinFileBase::WriteInt32(int32_t v) { return WriteLittleEndian(static_cast<uint32_t>(v), 4); }
int BinFileBase::WriteUInt8(uint8_t v) { return WriteLittleEndian(v, 1); }
int BinFileBase::WriteUInt16(uint16_t v) { return WriteLittleEndian(v, 2); }
int BinFileBase::WriteUInt32(uint32_t v) { return WriteLittleEndian(v, 4); }
int BinFileBase::WriteInt64(int64_t v) { return WriteLittleEndian(static_cast<uint64_t>(v), 8); }
int BinFileBase::WriteFloat(float v) { return WriteLittleEndian(std::bit_cast<uint32_t>(v), 4); }
int BinFileBase::WriteDouble(double v) { return WriteLittleEndian(std::bit_cast<uint64_t>(v), 8); }

// Returns the result of the last write: the count byte's for 0, else the value bytes'.
int BinFileBase::WritePacked(uint64_t v) {
  std::size_t width = PackedWidth(v);
  int result = WriteUInt8(static_cast<uint8_t>(width));
  if (width > 0) result = WriteLittleEndian(v, width);
  return result;
}

template <typename T>
std::size_t BinFileBase::ReadArray(T* p, std::size_t n) {
  // Guards n * sizeof(T) against wrapping; the reader still returns n when the failure does not
  // throw.
  if (n > std::numeric_limits<std::size_t>::max() / sizeof(T)) {
    FailValue(EOVERFLOW);
    return n;
  }
  std::vector<unsigned char> bytes(n * sizeof(T));
  Read(bytes.data(), bytes.size());
  using Unsigned = std::make_unsigned_t<T>;
  for (std::size_t i = 0; i < n; ++i) {
    // Decoding through the unsigned type of the same width keeps the two's-complement bits, so FD
    // FF FF FF as int32_t gives -3.
    p[i] = static_cast<T>(static_cast<Unsigned>(DecodeLittleEndian(&bytes[i * sizeof(T)], sizeof(T))));
  }
  return n;
}

template <typename T>
int BinFileBase::WriteArray(const T* p, std::size_t n) {
  if (n > std::numeric_limits<std::size_t>::max() / sizeof(T)) return FailValue(EOVERFLOW);
  std::vector<unsigned char> bytes(n * sizeof(T));
  using Unsigned = std::make_unsigned_t<T>;
  for (std::size_t i = 0; i < n; ++i) {
    EncodeLittleEndian(static_cast<Unsigned>(p[i]), &bytes[i * sizeof(T)], sizeof(T));
  }
  return Write(bytes.data(), bytes.size());
}

std::size_t BinFileBase::ReadInt8Array(int8_t* p, std::size_t n) { return ReadArray(p, n); }
std::size_t BinFileBase::ReadInt16Array(int16_t* p, std::size_t n) { return ReadArray(p, n); }
std::size_t BinFileBase::ReadUInt8Array(uint8_t* p, std::size_t n) { return ReadArray(p, n); }
std::size_t BinFileBase::ReadUInt16Array(uint16_t* p, std::size_t n) { return ReadArray(p, n); }
std::size_t BinFileBase::ReadInt32Array(int32_t* p, std::size_t n) { return ReadArray(p, n); }
std::size_t BinFileBase::ReadUInt32Array(uint32_t* p, std::size_t n) { return ReadArray(p, n); }
std::size_t BinFileBase::ReadInt64Array(int64_t* p, std::size_t n) { return ReadArray(p, n); }

int BinFileBase::WriteInt8Array(const int8_t* p, std::size_t n) { return WriteArray(p, n); }
int BinFileBase::WriteInt16Array(const int16_t* p, std::size_t n) { return WriteArray(p, n); }
int BinFileBase::WriteUInt8Array(const uint8_t* p, std::size_t n) { return WriteArray(p, n); }
int BinFileBase::WriteUInt16Array(const uint16_t* p, std::size_t n) { return WriteArray(p, n); }
int BinFileBase::WriteInt32Array(const int32_t* p, std::size_t n) { return WriteArray(p, n); }
int BinFileBase::WriteUInt32Array(const uint32_t* p, std::size_t n) { return WriteArray(p, n); }
int BinFileBase::WriteInt64Array(const int64_t* p, std::size_t n) { return WriteArray(p, n); }

// Skipped a byte at a time, so a failure names the first missing byte.
void BinFileBase::SkipBytes(int64_t count) {
  for (int64_t i = 0; i < count; ++i) ReadInt8();
}

int BinFileBase::ReadStringA(char* buffer, int32_t size) {
  int16_t stored = ReadInt16();
  if (stored >= 0) {
    // take is capped at size - 1 to leave room for the terminator and is never negative: stored 3
    // with size 3 takes 2, and with size 0 it takes 0 and writes nothing.
    int32_t take = std::max<int32_t>(0, std::min<int32_t>(stored, size - 1));
    if (take > 0) Read(buffer, static_cast<std::size_t>(take));
    // The rest is read and discarded, so the stream always ends after the whole stored text.
    SkipBytes(stored - take);
    if (size > 0) buffer[take] = '\0';
    return take;
  }
  // Negating in 32 bits keeps -32768 in range. The UTF-16 text is always read whole, converted,
  // and only then cut.
  std::size_t units = static_cast<std::size_t>(-static_cast<int32_t>(stored)) / 2;
  std::vector<uint16_t> raw(units);
  ReadUInt16Array(raw.data(), units);
  std::u16string text(raw.begin(), raw.end());
  std::string ansi = Utf16ToAnsi(text);
  std::size_t kept = AnsiBytesThatFit(text, ansi.size(), size);
  // With no room the text has still been consumed; nothing is written.
  if (size <= 0) return 0;
  std::memcpy(buffer, ansi.data(), kept);
  buffer[kept] = '\0';
  return static_cast<int>(kept);
}

int BinFileBase::ReadStringW(char16_t* buffer, int32_t capacity) {
  int16_t stored = ReadInt16();
  // Only a positive length takes the 8-bit branch; length 0 goes to the UTF-16 branch, which reads
  // nothing and writes an empty text.
  if (stored > 0) {
    std::string raw(static_cast<std::size_t>(stored), '\0');
    Read(raw.data(), raw.size());
    // A string_view over c_str stops at the first zero byte, so the conversion sees the text only
    // up to there.
    std::u16string wide = AnsiToUtf16(std::string_view(raw.c_str()));
    int64_t needed = static_cast<int64_t>(wide.size()) + 1;
    // Returns units including the terminator, not bytes: "Mär" with capacity 100 returns 4. With
    // capacity 4, needed is not below it, so 3 units are copied and 4 is returned.
    if (needed < capacity) {
      std::copy(wide.begin(), wide.end(), buffer);
      buffer[wide.size()] = u'\0';
      return static_cast<int>(needed);
    }
    if (capacity <= 0) return 0;
    std::copy_n(wide.begin(), capacity - 1, buffer);
    buffer[capacity - 1] = u'\0';
    return capacity;
  }
  int64_t storedBytes = -static_cast<int64_t>(stored);
  // This branch returns bytes, not units. take is capped at 2 * capacity - 2 to leave a unit for
  // the terminator: "Zeit€" (10 bytes) with capacity 4 takes 6, gives "Zei" and returns 6.
  int64_t take = std::max<int64_t>(0, std::min<int64_t>(storedBytes, 2 * int64_t{capacity} - 2));
  if (take > 0) {
    std::size_t units = static_cast<std::size_t>(take) / 2;
    std::vector<unsigned char> bytes(static_cast<std::size_t>(take));
    Read(bytes.data(), bytes.size());
    for (std::size_t i = 0; i < units; ++i) {
      buffer[i] = static_cast<char16_t>(DecodeLittleEndian(&bytes[2 * i], 2));
    }
  }
  SkipBytes(storedBytes - take);
  if (capacity > 0) buffer[take / 2] = u'\0';
  return static_cast<int>(take);
}

int BinFileBase::ReadString(std::string& text, int32_t length) {
  // Length -1 peeks at the length field and then restores the position, so ReadStringA still reads
  // that field. For a UTF-16 text the peeked value is its byte count, which is more than its 8-bit
  // form needs.
  if (length == -1) {
    int32_t start = GetPosition();
    int16_t stored = ReadInt16();
    length = stored < 0 ? -int32_t{stored} : stored;
    Seek(start);
  } else if (length < 0) {
    // Other negative lengths throw invalid_argument whatever throwOnError is.
    throw std::invalid_argument("ReadString: negative length");
  }
  std::vector<char> buffer(static_cast<std::size_t>(length) + 1);
  // size is length + 1, so length bytes plus the terminator fit.
  int stored = ReadStringA(buffer.data(), length + 1);
  text.assign(buffer.data(), static_cast<std::size_t>(stored));
  return stored;
}

int BinFileBase::WriteStringA(const char* text) {
  std::size_t bytes = std::strlen(text);
  // Checked before any write, so an over-long text leaves the file untouched.
  if (bytes > kMaxStoredBytes) return FailValue(EOVERFLOW);
  int result = WriteInt16(static_cast<int16_t>(bytes));
  if (bytes > 0) result = Write(text, bytes);
  return result;
}

int BinFileBase::WriteStringW(const char16_t* text) {
  std::size_t units = std::char_traits<char16_t>::length(text);
  // The limit is on bytes: 16383 units (32766 bytes) fit, 16384 do not.
  if (units * 2 > kMaxStoredBytes) return FailValue(EOVERFLOW);
  int result = WriteInt16(static_cast<int16_t>(-static_cast<int32_t>(units * 2)));
  if (units > 0) {
    // Copied into uint16_t so the array writer stores each unit little-endian.
    std::vector<uint16_t> raw(text, text + units);
    result = WriteUInt16Array(raw.data(), units);
  }
  return result;
}

}  // namespace korvzeit
