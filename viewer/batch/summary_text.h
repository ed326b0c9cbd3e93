// A summary as aligned text: German column headings, durations H:MM, and
// a total line. The same lines go to standard output and into the PDF.
#pragma once

#include <string>
#include <vector>

#include "summary.h"

namespace korvzeit {

// "Arbeitszeiten je Woche" and the like.
std::string SummaryTitle(SummaryBy by);

// The column headings, an empty line, one line per row, an empty line and
// the total.
std::vector<std::string> SummaryTableLines(const Summary& summary);

}  // namespace korvzeit
