// POSIX side of same_file.h: one device and one inode. (Windows:
// common/platform/windows/same_file.cpp.)
#include "same_file.h"

#include <sys/stat.h>

namespace korv {
namespace {

bool same(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

}  // namespace

bool is_same_file(const std::string& a, const std::string& b) {
  struct stat first {}, second {};
  return ::stat(a.c_str(), &first) == 0 && ::stat(b.c_str(), &second) == 0 && same(first, second);
}

bool stream_is_file(std::FILE* stream, const std::string& path) {
  struct stat open {}, named {};
  return ::fstat(::fileno(stream), &open) == 0 && ::stat(path.c_str(), &named) == 0 && same(open, named);
}

bool descriptors_share_a_file(int first, int second) {
  struct stat a {}, b {};
  return ::fstat(first, &a) == 0 && ::fstat(second, &b) == 0 && same(a, b);
}

}  // namespace korv
