// The timesheet as aligned text: the heading with month and name, a line
// per day, the totals, the account carried in and out, and the lines to
// sign. The same lines go to standard output and into the PDF.
#pragma once

#include <string>
#include <vector>

#include "timesheet.h"

namespace korvzeit {

// "Arbeitszeitnachweis Februar 2024" and "Name: ..." (a line to fill in
// when no name is given).
std::vector<std::string> TimesheetHeading(const Timesheet& sheet, const std::string& name);

// The table, the totals, the account and the signature lines.
std::vector<std::string> TimesheetBodyLines(const Timesheet& sheet);

// A first start or last end as "HH:MM", an end on the next day as
// "HH:MM+1".
std::string FormatClock(int64_t secondsAfterMidnight);

}  // namespace korvzeit
