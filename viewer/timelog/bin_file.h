// BinFile: the BinFileBase transport over a file on disk.
//
// The constructor opens; the object is open exactly when IsOpen() is true,
// and otherwise lastError says why (22 for an empty path, 36 for a path of
// more than 259 characters, else errno; a directory gives 21 and any other
// file that is not a regular file gives 22). While open the file holds a
// shared advisory lock (file_lock.h) when opened for reading only, an exclusive
// one when opened for writing; a lock held the other way by someone else
// makes the open fail with 13, as another program's sharing would.
//
// Reads go through a read buffer so that many small field reads cost one
// system call per buffer; the buffer never changes what a caller sees:
// offsets, failures and `position` are as if every Read went to the file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "bin_file_base.h"

namespace korvzeit {

class BinFile : public BinFileBase {
 public:
  // mode as for fopen: "rb" (the viewer's only one), "wb", "ab", "r+b",
  // "w+b", "a+b".
  explicit BinFile(const std::string& path, const char* mode = "rb");
  ~BinFile() override;

  bool IsOpen() const { return fd_ >= 0; }

  int32_t SeekToBegin() override;
  int32_t Seek(int32_t offset) override;
  int32_t SeekToEnd() override;
  int32_t GetPosition() override;
  int SetLength(int32_t length) override;
  int Write(const void* data, std::size_t size) override;
  int Read(void* data, std::size_t size) override;

  int32_t lastError = 0;
  std::string path;
  bool deleteOnClose = false;

 private:
  void Open(const char* mode);
  int OpenDescriptor(const char* mode);
  bool CopyFromBuffer(void* data, std::size_t size);
  std::size_t FillBuffer();
  std::size_t ReadDirect(void* data, std::size_t size);
  bool WriteAll(const void* data, std::size_t size);
  int FailTransfer(int error, std::size_t size);
  void DropBuffer() { bufferLength_ = 0; }

  int fd_ = -1;
  bool append_ = false;
  int64_t offset_ = 0;  // the file offset the next transfer starts at
  std::unique_ptr<unsigned char[]> buffer_;
  int64_t bufferStart_ = 0;
  std::size_t bufferLength_ = 0;
};

}  // namespace korvzeit
