#include "disk_quota_error.h"

namespace korv {

// No errno is negative, so the tables that name each number keep one entry
// per number.
const int disk_quota_error = -1;

}  // namespace korv
