#include "bin_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <limits>

#include "file_lock.h"
#include "positioned_io.h"
#include "regular_file.h"

namespace korvzeit {
namespace {

constexpr std::size_t kBufferSize = 64 * 1024;
constexpr std::size_t kMaxPathCharacters = 259;
constexpr int64_t kMaxOffset = std::numeric_limits<int32_t>::max();

struct OpenMode {
  bool valid = false;
  int flags = 0;
  bool truncate = false;
  bool append = false;
  bool exclusive = false;  // the last of r, w, a and + decides the sharing
};

OpenMode ParseMode(const char* mode) {
  OpenMode m;
  if (mode == nullptr) return m;
  bool plus = std::strchr(mode, '+') != nullptr;
  switch (mode[0]) {
    case 'r': m.flags = plus ? O_RDWR : O_RDONLY; break;
    case 'w': m.flags = (plus ? O_RDWR : O_WRONLY) | O_CREAT; m.truncate = true; break;
    case 'a': m.flags = (plus ? O_RDWR : O_WRONLY) | O_CREAT | O_APPEND; m.append = true; break;
    default: return m;
  }
  m.valid = true;
  for (const char* p = mode; *p != '\0'; ++p) {
    if (std::strchr("rwa+", *p) != nullptr) m.exclusive = *p != 'r';
  }
  return m;
}

// Characters, not bytes: a UTF-8 continuation byte does not start one.
std::size_t CountCharacters(const std::string& text) {
  return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) {
    return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  }));
}

// 0, or the error that makes the open fail. A lock that the file system
// does not offer is not a reason to refuse the file.
int LockFile(int fd, bool exclusive) {
  return korv::try_lock_file(fd, exclusive) == korv::FileLockResult::held_elsewhere ? EACCES : 0;
}

int32_t Advanced(int32_t position, std::size_t size) {
  return static_cast<int32_t>(static_cast<uint32_t>(position) + static_cast<uint32_t>(size));
}

}  // namespace

BinFile::BinFile(const std::string& filePath, const char* mode) : path(filePath) {
  Open(mode);
  throwOnError = true;
  if (IsOpen()) position = GetPosition();
}

BinFile::~BinFile() {
  if (!IsOpen()) return;
  ::close(fd_);
  if (deleteOnClose) ::unlink(path.c_str());
}

void BinFile::Open(const char* mode) {
  if (path.empty() || path.find('\0') != std::string::npos) {
    lastError = EINVAL;
  } else if (CountCharacters(path) > kMaxPathCharacters) {
    lastError = ENAMETOOLONG;
  } else {
    int fd = OpenDescriptor(mode);
    if (fd >= 0) fd_ = fd;
  }
}

// Opened without blocking, so that a FIFO or device given as the path
// cannot hang the open; only regular files are accepted.
int BinFile::OpenDescriptor(const char* mode) {
  OpenMode m = ParseMode(mode);
  if (!m.valid) {
    lastError = EINVAL;
    return -1;
  }
  korv::RegularFileRefusal refusal;
  int fd = korv::open_regular_file(path, m.flags, 0666, refusal);
  if (fd < 0) {
    lastError = refusal.code;
    return -1;
  }
  int error = LockFile(fd, m.exclusive);
  if (error == 0 && m.truncate && ftruncate(fd, 0) != 0) error = errno;
  if (error != 0) {
    ::close(fd);
    lastError = error;
    return -1;
  }
  append_ = m.append;
  return fd;
}

int32_t BinFile::SeekToBegin() { return Seek(0); }

int32_t BinFile::Seek(int32_t offset) {
  if (offset < 0) {
    errno = EINVAL;
  } else if (IsOpen()) {
    offset_ = offset;
  }
  position = GetPosition();
  return position;
}

int32_t BinFile::SeekToEnd() {
  struct stat st {};
  if (IsOpen() && fstat(fd_, &st) == 0) {
    if (st.st_size <= kMaxOffset) {
      offset_ = st.st_size;
    } else {
      errno = EOVERFLOW;
    }
  }
  position = GetPosition();
  return position;
}

int32_t BinFile::GetPosition() { return static_cast<int32_t>(std::min(offset_, kMaxOffset)); }

int BinFile::SetLength(int32_t length) {
  if (!IsOpen() || length < 0) {
    errno = IsOpen() ? EINVAL : EBADF;
    return -1;
  }
  DropBuffer();
  return ftruncate(fd_, length) == 0 ? 0 : -1;
}

int BinFile::FailTransfer(int error, std::size_t size) {
  if (throwOnError) Fail(error, 0);
  position = Advanced(position, size);
  return 0;
}

// errno is cleared first: a block cut short by the end of the file sets
// none, and the failure then carries 0 rather than a stale number.
int BinFile::Read(void* data, std::size_t size) {
  if (size == 0) return 1;
  errno = 0;
  if (!IsOpen()) return FailTransfer(EBADF, size);
  if (size > static_cast<std::size_t>(kMaxOffset - offset_)) return FailTransfer(EOVERFLOW, size);
  std::size_t got = size;
  if (!CopyFromBuffer(data, size)) {
    if (size >= kBufferSize) {
      got = ReadDirect(data, size);
    } else {
      got = std::min(FillBuffer(), size);
      if (got > 0) std::memcpy(data, buffer_.get(), got);
    }
  }
  if (got < size) {
    int error = errno;
    offset_ += static_cast<int64_t>(got);
    return FailTransfer(error, size);
  }
  offset_ += static_cast<int64_t>(size);
  position = Advanced(position, size);
  return 1;
}

bool BinFile::CopyFromBuffer(void* data, std::size_t size) {
  int64_t end = bufferStart_ + static_cast<int64_t>(bufferLength_);
  if (offset_ < bufferStart_ || offset_ + static_cast<int64_t>(size) > end) return false;
  std::memcpy(data, buffer_.get() + (offset_ - bufferStart_), size);
  return true;
}

// Fills the buffer from the current offset; returns how many bytes it holds.
std::size_t BinFile::FillBuffer() {
  if (!buffer_) buffer_ = std::make_unique<unsigned char[]>(kBufferSize);
  bufferStart_ = offset_;
  bufferLength_ = ReadDirect(buffer_.get(), kBufferSize);
  return bufferLength_;
}

// Reads at the current offset until size bytes, the end of the file or an
// error (errno then tells which); returns the bytes read.
std::size_t BinFile::ReadDirect(void* data, std::size_t size) {
  auto* bytes = static_cast<unsigned char*>(data);
  std::size_t done = 0;
  while (done < size) {
    const int64_t n = korv::read_at(fd_, bytes + done, size - done, offset_ + static_cast<int64_t>(done));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    done += static_cast<std::size_t>(n);
  }
  return done;
}

int BinFile::Write(const void* data, std::size_t size) {
  if (size == 0) return 1;
  errno = 0;
  if (!IsOpen()) return FailTransfer(EBADF, size);
  struct stat st {};
  int64_t start = offset_;
  if (append_) start = fstat(fd_, &st) == 0 ? st.st_size : kMaxOffset;
  if (size > static_cast<std::size_t>(kMaxOffset - std::min(start, kMaxOffset))) {
    return FailTransfer(EOVERFLOW, size);
  }
  DropBuffer();
  if (!WriteAll(data, size)) return FailTransfer(errno != 0 ? errno : EIO, size);
  offset_ = start + static_cast<int64_t>(size);
  position = Advanced(position, size);
  return 1;
}

bool BinFile::WriteAll(const void* data, std::size_t size) {
  const auto* bytes = static_cast<const unsigned char*>(data);
  std::size_t done = 0;
  while (done < size) {
    const int64_t n = append_ ? ::write(fd_, bytes + done, size - done)
                              : korv::write_at(fd_, bytes + done, size - done, offset_ + static_cast<int64_t>(done));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    done += static_cast<std::size_t>(n);
  }
  if (!append_) offset_ += static_cast<int64_t>(done);
  return done == size;
}

}  // namespace korvzeit
