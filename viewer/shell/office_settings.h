// The working-time account as the window keeps it (Ansicht > Sollzeit):
// the targets per weekday, the state whose holidays owe nothing, the file
// of absences and the balance carried in. They reach the report core as
// the command line's --target, --holidays, --absences and --balance-start,
// so that the window sums exactly what "KorvZeit --summary" sums.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "command_line.h"
#include "holidays.h"
#include "weekday_targets.h"

namespace korvzeit {

struct OfficeSettings {
  std::optional<WeekdayTargets> targets{};  // nothing: no target
  std::optional<HolidayRegion> holidays{};  // nothing: no holidays
  std::string absencesPath{};             // UTF-8; empty for none
  std::optional<int64_t> balanceStart{};  // seconds; nothing: not given
  friend bool operator==(const OfficeSettings&, const OfficeSettings&) = default;
};

// Whether the targets are one time for Monday to Friday and nothing on the
// weekend, as "--target=8:00" gives them.
bool IsMondayToFriday(const WeekdayTargets& targets);

// The value of --target for targets: "8:00" for one time on Monday to
// Friday, else "Mo-Do=8:00,Fr=6:00" (days owing nothing left out).
std::string TargetOptionValue(const WeekdayTargets& targets);
// Either form of --target's value; nothing for any other text.
std::optional<WeekdayTargets> ParseTargetOptionValue(std::string_view text);

// The settings as command-line options, in the order --target,
// --holidays, --absences, --balance-start; those not set are left out.
std::vector<std::string> OfficeOptions(const OfficeSettings& office);

// Gives command's summary the account as OfficeOptions would on its
// command line. The report and the rows per program take none there, and
// take none here.
void ApplyOffice(const OfficeSettings& office, CommandLine& command);

}  // namespace korvzeit
