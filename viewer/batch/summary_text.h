// A summary as aligned text: German column headings, durations H:MM, and
// a total line. The same lines go to standard output and into the PDF.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "summary.h"

namespace korvzeit {

// "Arbeitszeiten je Woche" and the like.
std::string SummaryTitle(SummaryBy by);

// The programs of a split summary that have work in some row, as indexes
// into SplitProgramNames(): the table's columns before the row's total.
std::vector<std::size_t> SplitColumns(const Summary& summary);
// Each program's seconds over all rows, for the total row.
std::array<int64_t, 4> ProgramTotals(const Summary& summary);

// The column headings, an empty line, one line per row, an empty line and
// the total.
std::vector<std::string> SummaryTableLines(const Summary& summary);

}  // namespace korvzeit
