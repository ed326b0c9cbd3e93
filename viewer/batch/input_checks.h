// What the command line's files must pass before a mode reads them or
// writes its output: no output may be one of them, each log counts once,
// and a log whose header counts no records is named.
#pragma once

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "command_line.h"
#include "period_set.h"

namespace korvzeit {

// Why the command's output may not be written, checked before anything
// is: the PDF or standard output (when it is a file) is one of the logs, or
// the PDF's name holds a file that is no PDF (as "--pdf a.kvz b.kvz" would
// make of a log). Nothing when it may.
std::optional<std::string> OutputRefusal(const CommandLine& command, std::FILE* out);

// Removes every log named again, by the same or another name or through a
// link, with a warning for each: a set of work periods holds a log once.
void DropRepeatedFiles(std::vector<std::string>& files, const PeriodMessage& warn);

// Names each log whose header counts 0 or fewer records (a file of zeros
// among them): none of its records can be read. False when any does.
bool HeadersCountRecords(const std::vector<std::string>& files, const PeriodMessage& warn);

}  // namespace korvzeit
