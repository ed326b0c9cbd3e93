#include "holiday_list_mode.h"

#include <ctime>

#include "holidays.h"
#include "text_output.h"

namespace korvzeit {
namespace {

int32_t ThisYear() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return local.tm_year + 1900;
}

}  // namespace

int RunHolidayListMode(const CommandLine& command, std::FILE* out, std::FILE* err) {
  const PeriodFilter& filter = command.filter;
  const CalendarDate from = filter.from.value_or(CalendarDate{filter.to ? filter.to->year : ThisYear(), 1, 1});
  const CalendarDate to = filter.to.value_or(CalendarDate{from.year, 12, 31});
  TextOutput output(out);
  for (int32_t year = from.year; year <= to.year; ++year) {
    for (const Holiday& holiday : HolidaysOfYear(*command.holidays, year)) {
      if (holiday.date < from || to < holiday.date) continue;
      output.Line(FormatDate(holiday.date) + "\t" + holiday.name);
    }
  }
  return output.Finish(err) ? 0 : 1;
}

}  // namespace korvzeit
