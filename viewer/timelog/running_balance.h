// The working-time account (Gleitzeitkonto) row by row: the balance carried
// in plus every row's worked minus owed time, in the rows' date order.
#pragma once

#include <cstdint>

#include "summary.h"

namespace korvzeit {

// Sets each row's runningBalance, starting from start; the undated row,
// last, adds its work as well, so the last row ends on the closing balance.
// Rows per file are each an account of their own, each from start.
void AddRunningBalance(Summary& summary, int64_t start);

}  // namespace korvzeit
