// Streams for the tests of this folder: a file that holds given bytes, and a
// stream that collects what is printed to it.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>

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

}  // namespace dravo::testing
