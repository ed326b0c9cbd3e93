// Typed binary serialisation over an abstract byte transport.
//
// Every value is stored little-endian whatever the host, and is assembled
// or taken apart byte by byte. Two compound encodings exist:
//
// Stored text: a signed 16-bit length L, then the characters, no
// terminator. L > 0: L bytes of 8-bit Windows-1252 text. L < 0: -L bytes of
// UTF-16LE text (-L/2 units). L = 0: the empty text, nothing follows.
//
// Packed integer: one count byte c (0 to 8), then c value bytes, least
// significant first. The writer uses the fewest bytes that hold the value,
// so 0 is the single byte 0. A count above 8 cannot be a value this class
// wrote and is treated as a failed read.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace korvzeit {

class BinFileBase {
 public:
  // A failed transfer. Thrown and caught by value.
  class Error {
   public:
    int32_t code;      // errno of the failed transfer, or the code given to Fail
    int32_t position;  // where the failed transfer began
    int32_t detail;    // 0 for a transfer, or the detail given to Fail
  };

  BinFileBase() = default;
  virtual ~BinFileBase() = default;
  BinFileBase(const BinFileBase&) = delete;
  BinFileBase& operator=(const BinFileBase&) = delete;

  [[noreturn]] virtual void Fail(int32_t code, int32_t detail);

  // The transport. Seeks set `position` from the transport's own offset;
  // Read and Write move whole blocks and return 1, or 0 after a failure
  // (which throws instead while throwOnError is true).
  virtual int32_t SeekToBegin() = 0;
  virtual int32_t Seek(int32_t offset) = 0;
  virtual int32_t SeekToEnd() = 0;
  virtual int32_t GetPosition() = 0;
  virtual int SetLength(int32_t length) = 0;
  virtual int Write(const void* data, std::size_t size) = 0;
  virtual int Read(void* data, std::size_t size) = 0;

  int8_t ReadInt8();
  char ReadChar();
  int16_t ReadInt16();
  int32_t ReadInt32();
  uint8_t ReadUInt8();
  uint16_t ReadUInt16();
  uint32_t ReadUInt32();
  int64_t ReadInt64();
  uint64_t ReadPacked();
  float ReadFloat();
  double ReadDouble();

  // Arrays are one transfer each; readers return n.
  std::size_t ReadInt8Array(int8_t* p, std::size_t n);
  std::size_t ReadInt16Array(int16_t* p, std::size_t n);
  std::size_t ReadUInt8Array(uint8_t* p, std::size_t n);
  std::size_t ReadUInt16Array(uint16_t* p, std::size_t n);
  std::size_t ReadInt32Array(int32_t* p, std::size_t n);
  std::size_t ReadUInt32Array(uint32_t* p, std::size_t n);
  std::size_t ReadInt64Array(int64_t* p, std::size_t n);

  // A stored text as 8-bit text; length -1 takes the stored length.
  int ReadString(std::string& text, int32_t length = -1);
  // A stored text into capacity UTF-16 units, terminated when there is room.
  int ReadStringW(char16_t* buffer, int32_t capacity);
  // A stored text into size bytes of 8-bit text, terminated when there is room.
  int ReadStringA(char* buffer, int32_t size);

  int WriteInt8(int8_t v);
  int WriteChar(char v);
  int WriteInt16(int16_t v);
  int WriteInt32(int32_t v);
  int WriteUInt8(uint8_t v);
  int WriteUInt16(uint16_t v);
  int WriteUInt32(uint32_t v);
  int WriteInt64(int64_t v);
  int WritePacked(uint64_t v);
  int WriteFloat(float v);
  int WriteDouble(double v);

  // Array writers return the result of their one Write, not n.
  int WriteInt8Array(const int8_t* p, std::size_t n);
  int WriteInt16Array(const int16_t* p, std::size_t n);
  int WriteUInt8Array(const uint8_t* p, std::size_t n);
  int WriteUInt16Array(const uint16_t* p, std::size_t n);
  int WriteInt32Array(const int32_t* p, std::size_t n);
  int WriteUInt32Array(const uint32_t* p, std::size_t n);
  int WriteInt64Array(const int64_t* p, std::size_t n);

  // Terminated texts as stored texts. A text too long for the 16-bit
  // length is a failed write and nothing is written.
  int WriteStringW(const char16_t* text);
  int WriteStringA(const char* text);

  int32_t position = 0;   // where this object believes the transport stands
  uint32_t codePage = 0;  // 0: the ANSI code page, Windows-1252
  bool throwOnError = true;

 protected:
  // A failure that is not a transfer of the transport (a value that cannot
  // be stored or read back): throws, or reports 0 when not throwing.
  int FailValue(int32_t code);

 private:
  uint64_t ReadLittleEndian(std::size_t width);
  int WriteLittleEndian(uint64_t value, std::size_t width);
  template <typename T>
  std::size_t ReadArray(T* p, std::size_t n);
  template <typename T>
  int WriteArray(const T* p, std::size_t n);
  void SkipBytes(int64_t count);
};

}  // namespace korvzeit
