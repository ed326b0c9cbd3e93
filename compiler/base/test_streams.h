// Streams for the tests of every layer: a file that holds given bytes, a
// stream that collects what is printed to it, and a compiled file read back.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace dravo::testing {

// A temporary file holding bytes, positioned at its start.
class BytesFile {
 public:
  explicit BytesFile(const std::string& bytes) : file_(std::tmpfile()) {
    std::fwrite(bytes.data(), 1, bytes.size(), file_);
    std::rewind(file_);
  }
  ~BytesFile() { std::fclose(file_); }
  BytesFile(const BytesFile&) = delete;
  BytesFile& operator=(const BytesFile&) = delete;

  std::FILE* get() const { return file_; }

 private:
  std::FILE* file_;
};

// Collects everything written to stream() in memory.
class CapturedStream {
 public:
  CapturedStream() : stream_(open_memstream(&buffer_, &size_)) {}
  ~CapturedStream() {
    std::fclose(stream_);
    std::free(buffer_);
  }
  CapturedStream(const CapturedStream&) = delete;
  CapturedStream& operator=(const CapturedStream&) = delete;

  std::FILE* stream() const { return stream_; }
  std::string text() {
    std::fflush(stream_);
    return std::string(buffer_, size_);
  }

 private:
  char* buffer_ = nullptr;
  std::size_t size_ = 0;
  std::FILE* stream_;
};

// The whole file as little-endian 32-bit words; its position is kept.
inline std::vector<int32_t> words_of(std::FILE* file) {
  std::fflush(file);
  const long resume = std::ftell(file);
  std::rewind(file);
  std::vector<int32_t> words;
  unsigned char b[4];
  while (std::fread(b, 1, 4, file) == 4) {
    const uint32_t word = b[0] | b[1] << 8 | b[2] << 16 | static_cast<uint32_t>(b[3]) << 24;
    words.push_back(static_cast<int32_t>(word));
  }
  std::fseek(file, resume, SEEK_SET);
  return words;
}

}  // namespace dravo::testing
