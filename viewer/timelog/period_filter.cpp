#include "period_filter.h"

#include "report_line.h"

namespace korvzeit {

bool PeriodFilter::Selects(const std::optional<CalendarDate>& date, int32_t programCode) const {
  if (program && *program != ProgramName(programCode)) return false;
  if (!ByDate()) return true;
  if (!date) return false;
  return (!from || *from <= *date) && (!to || *date <= *to);
}

bool IsProgramName(const std::string& name) {
  for (const char* known : programNames) {
    if (name == known) return true;
  }
  return false;
}

}  // namespace korvzeit
