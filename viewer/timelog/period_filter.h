// Which work periods a report, summary or export takes: a range of dates
// (both ends included) and one program.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "calendar_date.h"

namespace korvzeit {

struct PeriodFilter {
  std::optional<CalendarDate> from;
  std::optional<CalendarDate> to;
  // A name the report shows: quendrix, drelox, morvak or unbekannt.
  std::optional<std::string> program;

  // Whether periods are chosen by date; a period without a date is then
  // left out.
  bool ByDate() const { return from.has_value() || to.has_value(); }
  bool Selects(const std::optional<CalendarDate>& date, int32_t programCode) const;
};

// True for the names --program takes.
bool IsProgramName(const std::string& name);

}  // namespace korvzeit
