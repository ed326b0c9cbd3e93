// Text or bytes for a stream, collected in a block of fixed size and handed
// over a block at a time: one call of the stream per block instead of one
// per piece.
#pragma once

#include <cstddef>
#include <cstdio>
#include <memory>

namespace dravo {

class BlockWriter {
 public:
  static constexpr std::size_t default_block_bytes = 64 * 1024;

  explicit BlockWriter(std::FILE* out, std::size_t block_bytes = default_block_bytes);
  // Hands over what is still collected, so that a run ending early leaves
  // its output as far as it was written.
  ~BlockWriter();
  BlockWriter(const BlockWriter&) = delete;
  BlockWriter& operator=(const BlockWriter&) = delete;

  void put(const char* bytes, std::size_t size);
  void put(char c) {
    if (used_ == capacity_) flush();
    block_[used_++] = c;
  }
  // Room for size bytes (at most the block's size) to be written directly;
  // commit() then keeps those up to end.
  char* room(std::size_t size) {
    if (size > capacity_ - used_) flush();
    return block_.get() + used_;
  }
  void commit(const char* end) { used_ = static_cast<std::size_t>(end - block_.get()); }

  // A failure shows in the stream's error indicator, and in error().
  void flush();
  // The system's error number of the first block the stream refused, 0
  // while every block was taken.
  int error() const { return error_; }

 private:
  std::FILE* out_;
  std::unique_ptr<char[]> block_;
  std::size_t capacity_;
  std::size_t used_ = 0;
  int error_ = 0;
};

}  // namespace dravo
