// The heading lines of the working-time account above a summary: the
// targets per weekday, the state whose holidays count, the absences file and
// the balance carried in.
#pragma once

#include <string>
#include <vector>

#include "command_line.h"
#include "summary.h"

namespace korvzeit {

// "Mo-Do 8:00, Fr 6:00": the days that owe, equal neighbours as ranges.
std::string DescribeWeekdayTargets(const WeekdayTargets& targets);

// The lines for what of the account the command gives; none without it.
std::vector<std::string> AccountLines(const CommandLine& command, const Summary& summary);

}  // namespace korvzeit
