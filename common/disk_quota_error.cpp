#include "disk_quota_error.h"

#include <cerrno>

namespace korv {

const int disk_quota_error = EDQUOT;

}  // namespace korv
