// What replace_file.h promises the same way on every system: the error's
// words, handing a ReplacementFile on, finishing or giving up a new
// version. The steps that differ (making the temporary, syncing, putting it
// in place, removing it) are replace_file.cpp's, or on Windows
// common/platform/windows/replace_file.cpp's.
#include <cerrno>
#include <cstring>
#include <utility>

#include "replace_file.h"
#include "replace_file_platform.h"

namespace korv {

namespace {

bool fail(FileError& error, const char* operation, const std::string& path, int code) {
  error = FileError{operation, path, code};
  return false;
}

}  // namespace

std::string FileError::describe() const {
  return operation + " " + path + ": " + std::strerror(code);
}

ReplacementFile::ReplacementFile(ReplacementFile&& other) noexcept
    : stream_(std::exchange(other.stream_, nullptr)),
      target_(std::move(other.target_)),
      temporary_(std::move(other.temporary_)) {}

ReplacementFile& ReplacementFile::operator=(ReplacementFile&& other) noexcept {
  if (this != &other) {
    discard();
    stream_ = std::exchange(other.stream_, nullptr);
    target_ = std::move(other.target_);
    temporary_ = std::move(other.temporary_);
  }
  return *this;
}

ReplacementFile::~ReplacementFile() { discard(); }

bool ReplacementFile::commit(FileError& error, bool sync) {
  if (stream_ == nullptr) return fail(error, "Schreiben", target_, EBADF);
  errno = 0;
  bool ok = std::fflush(stream_) == 0 && !std::ferror(stream_);
  int code = errno ? errno : EIO;
  if (ok && sync && !temporary_.empty()) {
    code = sync_to_disk(stream_);
    ok = code == 0;
  }
  const bool closed = std::fclose(stream_) == 0;
  stream_ = nullptr;
  if (ok && !closed) {
    ok = false;
    code = errno;
  }
  if (!ok) {
    discard();
    return fail(error, "Schreiben", target_, code);
  }
  if (temporary_.empty()) return true;
  code = put_in_place(temporary_, target_);
  if (code != 0) {
    discard();
    return fail(error, "Umbenennen", target_, code);
  }
  temporary_.clear();
  return true;
}

void ReplacementFile::discard() {
  if (stream_ != nullptr) {
    std::fclose(stream_);
    stream_ = nullptr;
  }
  if (!temporary_.empty()) {
    remove_temporary(temporary_);
    temporary_.clear();
  }
}

}  // namespace korv
