// Made-up but plausible work periods for benchmark logs: the same index
// always gives the same period.
#pragma once

#include <cstdint>

#include "work_period.h"

namespace kvzgen {

WorkPeriod GeneratedPeriod(uint64_t index);

}  // namespace kvzgen
