// The lines above a summary, and above every page of a PDF: which files,
// which days, which program.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "calendar_date.h"
#include "period_filter.h"

namespace korvzeit {

// "a.kvz, b.kvz"
std::string FileList(const std::vector<std::string>& files);

// "Zeitraum: 2024-03-01 bis 2024-03-31": the filter's ends where given,
// else the first and last date of the data.
std::string RangeLine(const PeriodFilter& filter, const std::optional<CalendarDate>& first,
                      const std::optional<CalendarDate>& last);

// "Programm: quendrix" when the filter takes one program, else nothing.
std::optional<std::string> ProgramLine(const PeriodFilter& filter);

}  // namespace korvzeit
