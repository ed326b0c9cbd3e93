#include "unit/memory_file.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace dravo {

namespace {

std::string_view contents(const std::string& written, std::string_view readable, bool reading) {
  return reading ? readable : std::string_view(written);
}

}  // namespace

MemoryFile::MemoryFile() {
  const cookie_io_functions_t functions{&MemoryFile::read, &MemoryFile::write, &MemoryFile::seek,
                                        nullptr};
  stream_ = fopencookie(&cookie_, "w+", functions);
}

MemoryFile::MemoryFile(std::string_view bytes) {
  cookie_.readable = bytes;
  cookie_.reading = true;
  const cookie_io_functions_t functions{&MemoryFile::read, nullptr, &MemoryFile::seek, nullptr};
  stream_ = fopencookie(&cookie_, "r", functions);
}

MemoryFile::~MemoryFile() {
  if (stream_ != nullptr) std::fclose(stream_);
}

const std::string& MemoryFile::bytes() {
  if (stream_ != nullptr) std::fflush(stream_);
  return cookie_.written;
}

std::string MemoryFile::take() {
  if (stream_ != nullptr) std::fclose(stream_);
  stream_ = nullptr;
  return std::move(cookie_.written);
}

ssize_t MemoryFile::read(void* cookie, char* into, std::size_t size) {
  auto& c = *static_cast<Cookie*>(cookie);
  const std::string_view all = contents(c.written, c.readable, c.reading);
  if (c.position >= all.size()) return 0;
  const std::size_t got = std::min(size, all.size() - c.position);
  std::memcpy(into, all.data() + c.position, got);
  c.position += got;
  return static_cast<ssize_t>(got);
}

// Writes at the position, over what is there and on past the end; a gap
// left by a seek past the end reads as zero bytes, as in a file.
ssize_t MemoryFile::write(void* cookie, const char* from, std::size_t size) {
  auto& c = *static_cast<Cookie*>(cookie);
  const std::size_t end = c.position + size;
  if (c.position == c.written.size()) {
    c.written.append(from, size);
  } else {
    if (end > c.written.size()) c.written.resize(end, '\0');
    std::memcpy(c.written.data() + c.position, from, size);
  }
  c.position = end;
  return static_cast<ssize_t>(size);
}

int MemoryFile::seek(void* cookie, off64_t* offset, int whence) {
  auto& c = *static_cast<Cookie*>(cookie);
  const auto size = static_cast<off64_t>(contents(c.written, c.readable, c.reading).size());
  off64_t base = 0;
  if (whence == SEEK_CUR) base = static_cast<off64_t>(c.position);
  if (whence == SEEK_END) base = size;
  const off64_t target = base + *offset;
  if (target < 0) return -1;
  c.position = static_cast<std::size_t>(target);
  *offset = target;
  return 0;
}

}  // namespace dravo
