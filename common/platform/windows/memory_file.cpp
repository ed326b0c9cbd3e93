// The Windows side of unit/memory_file.h. Windows has no stream over
// caller-supplied functions (fopencookie), so the stream is a temporary
// file that the system keeps in memory while it is small
// (FILE_ATTRIBUTE_TEMPORARY) and deletes when it is closed; the bytes
// written are read back from it when they are asked for.
#include "unit/memory_file.h"

#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <random>
#include <string>

namespace dravo {

namespace {

std::FILE* open_scratch_stream() {
  wchar_t folder[MAX_PATH + 1];
  const DWORD length = GetTempPathW(MAX_PATH + 1, folder);
  if (length == 0 || length > MAX_PATH) return nullptr;
  static thread_local std::minstd_rand random(std::random_device{}());
  for (int attempt = 0; attempt < 100; ++attempt) {
    const std::wstring name = std::wstring(folder, length) + L"dravo-" +
                              std::to_wstring(GetCurrentProcessId()) + L"-" + std::to_wstring(random());
    const HANDLE handle =
        CreateFileW(name.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                    FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
      if (GetLastError() == ERROR_FILE_EXISTS) continue;
      return nullptr;
    }
    const int fd = _open_osfhandle(reinterpret_cast<intptr_t>(handle), _O_RDWR | _O_BINARY);
    if (fd < 0) {
      CloseHandle(handle);
      return nullptr;
    }
    std::FILE* stream = _fdopen(fd, "w+b");
    if (stream == nullptr) _close(fd);
    return stream;
  }
  return nullptr;
}

// Everything in stream, its position kept.
void read_all(std::FILE* stream, std::string& into) {
  std::fflush(stream);
  const long long position = _ftelli64(stream);
  into.clear();
  std::rewind(stream);
  char block[65536];
  for (std::size_t n; (n = std::fread(block, 1, sizeof block, stream)) > 0;) into.append(block, n);
  _fseeki64(stream, position, SEEK_SET);
}

}  // namespace

MemoryFile::MemoryFile() { stream_ = open_scratch_stream(); }

MemoryFile::MemoryFile(std::string_view bytes) {
  stream_ = open_scratch_stream();
  if (stream_ == nullptr) return;
  if (std::fwrite(bytes.data(), 1, bytes.size(), stream_) != bytes.size()) {
    std::fclose(stream_);
    stream_ = nullptr;
    return;
  }
  std::rewind(stream_);
}

MemoryFile::~MemoryFile() {
  if (stream_ != nullptr) std::fclose(stream_);
}

const std::string& MemoryFile::bytes() {
  if (stream_ != nullptr) read_all(stream_, cookie_.written);
  return cookie_.written;
}

std::string MemoryFile::take() {
  bytes();
  if (stream_ != nullptr) std::fclose(stream_);
  stream_ = nullptr;
  return std::move(cookie_.written);
}

}  // namespace dravo
