// What a day owes and what its row says: the weekday's target, nothing on a
// public holiday, nothing (or half) on a day of absence.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "absences.h"
#include "holidays.h"
#include "weekday_targets.h"

namespace korvzeit {

struct OwedDay {
  int64_t seconds = 0;
  std::string note;  // the holiday and the absence, "" for none
};

class OwedTime {
 public:
  OwedTime(const std::optional<WeekdayTargets>& targets, const std::optional<HolidayRegion>& holidays,
           const AbsenceList* absences);

  bool HasTarget() const { return targets_.has_value(); }
  // Whether days get notes (holidays or absences are known).
  bool HasNotes() const { return holidays_.has_value() || absences_ != nullptr; }

  // The day (a day number): its target after holidays and absences, and
  // its note. A day appears as a row when it is a Monday to Friday under a
  // target, its weekday owes time, or it has a note.
  OwedDay On(int64_t dayNumber);
  bool ShowsRow(int64_t dayNumber, const OwedDay& owed) const;

 private:
  std::optional<WeekdayTargets> targets_;
  std::optional<HolidayCalendar> holidays_;
  const AbsenceList* absences_;
};

}  // namespace korvzeit
