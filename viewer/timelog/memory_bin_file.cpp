#include "memory_bin_file.h"

#include <cerrno>
#include <cstring>
#include <limits>

namespace korvzeit {
namespace {

constexpr std::size_t kMaxOffset = std::numeric_limits<int32_t>::max();

}  // namespace

void MemoryBinFile::Clear() {
  bytes_.clear();
  offset_ = 0;
  position = 0;
}

int32_t MemoryBinFile::SeekToBegin() { return Seek(0); }

int32_t MemoryBinFile::Seek(int32_t offset) {
  if (offset >= 0) offset_ = static_cast<std::size_t>(offset);
  position = GetPosition();
  return position;
}

int32_t MemoryBinFile::SeekToEnd() {
  if (bytes_.size() <= kMaxOffset) offset_ = bytes_.size();
  position = GetPosition();
  return position;
}

int32_t MemoryBinFile::GetPosition() { return static_cast<int32_t>(offset_); }

int MemoryBinFile::SetLength(int32_t length) {
  if (length < 0) return -1;
  bytes_.resize(static_cast<std::size_t>(length));
  return 0;
}

int MemoryBinFile::Failed(std::size_t size) {
  if (throwOnError) Fail(errno, 0);
  position = static_cast<int32_t>(static_cast<uint32_t>(position) + static_cast<uint32_t>(size));
  return 0;
}

int MemoryBinFile::Write(const void* data, std::size_t size) {
  if (size == 0) return 1;
  errno = 0;
  if (size > kMaxOffset - offset_) {
    errno = EOVERFLOW;
    return Failed(size);
  }
  if (bytes_.size() < offset_ + size) bytes_.resize(offset_ + size);
  std::memcpy(bytes_.data() + offset_, data, size);
  offset_ += size;
  position = GetPosition();
  return 1;
}

int MemoryBinFile::Read(void* data, std::size_t size) {
  if (size == 0) return 1;
  errno = 0;
  if (offset_ > bytes_.size() || size > bytes_.size() - offset_) return Failed(size);
  std::memcpy(data, bytes_.data() + offset_, size);
  offset_ += size;
  position = GetPosition();
  return 1;
}

}  // namespace korvzeit
