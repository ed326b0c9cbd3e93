#include "output/block_writer.h"

#include <cerrno>
#include <cstring>

namespace dravo {

BlockWriter::BlockWriter(std::FILE* out, std::size_t block_bytes)
    : out_(out), block_(new char[block_bytes]), capacity_(block_bytes) {}

BlockWriter::~BlockWriter() { flush(); }

void BlockWriter::put(const char* bytes, std::size_t size) {
  while (size > capacity_ - used_) {
    const std::size_t part = capacity_ - used_;
    std::memcpy(block_.get() + used_, bytes, part);
    used_ = capacity_;
    flush();
    bytes += part;
    size -= part;
  }
  std::memcpy(block_.get() + used_, bytes, size);
  used_ += size;
}

void BlockWriter::flush() {
  if (used_ == 0) return;
  if (std::fwrite(block_.get(), 1, used_, out_) != used_ && error_ == 0) error_ = errno != 0 ? errno : EIO;
  used_ = 0;
}

}  // namespace dravo
