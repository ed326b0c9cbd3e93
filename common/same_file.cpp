// POSIX side of same_file.h: one device and one inode. (Windows:
// common/platform/windows/same_file.cpp.)
#include "same_file.h"

#include <sys/stat.h>

namespace korv {

bool same_file(const std::string& a, const std::string& b) {
  struct stat first {}, second {};
  return ::stat(a.c_str(), &first) == 0 && ::stat(b.c_str(), &second) == 0 &&
         first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

}  // namespace korv
