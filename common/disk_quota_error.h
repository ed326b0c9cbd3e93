// The system's error number for an exhausted disk quota. (POSIX side:
// disk_quota_error.cpp, EDQUOT; Windows, which reports a full quota as a
// full disk: platform/windows/disk_quota_error.cpp, a number no call gives.)
#pragma once

namespace korv {

extern const int disk_quota_error;

}  // namespace korv
