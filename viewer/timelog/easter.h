// Easter Sunday of the Gregorian calendar, the day the movable holidays
// count from.
#pragma once

#include <cstdint>

#include "calendar_date.h"

namespace korvzeit {

// Easter Sunday of year (the Gregorian computus, valid from 1583 on).
CalendarDate EasterSunday(int32_t year);

}  // namespace korvzeit
