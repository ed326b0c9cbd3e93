// MemoryBinFile: the BinFileBase transport over bytes in memory, for
// building a block of encoded values before it goes to a file in one write.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "bin_file_base.h"

namespace korvzeit {

class MemoryBinFile : public BinFileBase {
 public:
  const std::string& bytes() const { return bytes_; }
  // Empties the memory and goes back to offset 0.
  void Clear();

  int32_t SeekToBegin() override;
  int32_t Seek(int32_t offset) override;
  int32_t SeekToEnd() override;
  int32_t GetPosition() override;
  int SetLength(int32_t length) override;
  int Write(const void* data, std::size_t size) override;
  int Read(void* data, std::size_t size) override;

 private:
  int Failed(std::size_t size);

  std::string bytes_;
  std::size_t offset_ = 0;
};

}  // namespace korvzeit
