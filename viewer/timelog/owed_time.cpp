#include "owed_time.h"

#include "calendar_date.h"

namespace korvzeit {

OwedTime::OwedTime(const std::optional<WeekdayTargets>& targets, const std::optional<HolidayRegion>& holidays,
                   const AbsenceList* absences)
    : targets_(targets), absences_(absences) {
  if (holidays) holidays_.emplace(*holidays);
}

OwedDay OwedTime::On(int64_t dayNumber) {
  OwedDay owed;
  if (targets_) owed.seconds = targets_->On(IsoWeekday(dayNumber));
  if (holidays_) {
    if (const std::string* name = holidays_->NameOn(dayNumber)) {
      owed.seconds = 0;
      owed.note = *name;
    }
  }
  if (absences_) {
    if (const Absence* absence = absences_->On(dayNumber)) {
      // A holiday owes nothing already; half a day off halves what is left.
      owed.seconds = absence->half ? owed.seconds / 2 : 0;
      if (!owed.note.empty()) owed.note += ", ";
      owed.note += absence->kind;
      if (absence->half) owed.note += " (halb)";
    }
  }
  return owed;
}

bool OwedTime::ShowsRow(int64_t dayNumber, const OwedDay& owed) const {
  // Monday to Friday are rows with any target, as are other days that owe.
  const int32_t weekday = IsoWeekday(dayNumber);
  return (targets_ && (weekday <= 5 || targets_->On(weekday) > 0)) || !owed.note.empty();
}

}  // namespace korvzeit
