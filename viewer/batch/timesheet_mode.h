// --timesheet=JJJJ-MM: the month's Arbeitszeitnachweis of the command's
// files, as text on standard output, as CSV (--export=csv) or as a PDF to
// sign (--pdf).
#pragma once

#include <cstdio>

#include "command_line.h"
#include "period_set.h"
#include "timesheet.h"

namespace korvzeit {

struct BuiltTimesheet {
  Timesheet sheet;
  bool complete = true;  // false when a file or the absences failed
};

// The month's rows, with what each day owes from the command's targets,
// holidays and absences; warnings and failures go to tell.
BuiltTimesheet BuildTimesheet(const CommandLine& command, const PeriodMessage& tell);

// Exit status 0; 1 when a file failed (an existing PDF or file on standard
// output is then left as it was) or the output could not be written.
int RunTimesheetMode(const CommandLine& command, std::FILE* out, std::FILE* err);

}  // namespace korvzeit
