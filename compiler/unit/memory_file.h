// A stdio stream over bytes held in memory, so that the phases of a
// compilation, which read and write std::FILE streams, run without a file.
// Such a stream has no descriptor: the writers then take their plain
// seek-and-write way instead of reading and writing in place.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

namespace dravo {

class MemoryFile {
 public:
  // An empty stream for writing, reading back and writing over.
  MemoryFile();
  // A stream that reads the given bytes (not copied: they must outlive it).
  explicit MemoryFile(std::string_view bytes);
  ~MemoryFile();
  MemoryFile(const MemoryFile&) = delete;
  MemoryFile& operator=(const MemoryFile&) = delete;

  // nullptr when the stream could not be made (no memory).
  std::FILE* stream() const { return stream_; }
  // What was written so far, the stream's own buffer handed over first.
  const std::string& bytes();
  std::size_t size() { return bytes().size(); }
  // What was written, moved out: the stream is closed.
  std::string take();
  // Room for size bytes before the bytes written need to move.
  void reserve(std::size_t size) { cookie_.written.reserve(size); }

 private:
  struct Cookie {
    std::string written;
    std::string_view readable;  // for a reading stream; else unused
    std::size_t position = 0;
    bool reading = false;
  };
  static ssize_t read(void* cookie, char* into, std::size_t size);
  static ssize_t write(void* cookie, const char* from, std::size_t size);
  static int seek(void* cookie, off64_t* offset, int whence);

  Cookie cookie_;
  std::FILE* stream_ = nullptr;
};

}  // namespace dravo
