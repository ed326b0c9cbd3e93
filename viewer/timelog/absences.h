// Days of absence (leave, sickness, days off) from a text file of lines
// "JJJJ-MM-TT[..JJJJ-MM-TT] ART [halb]": such a day owes no target time, or
// half of it with "halb", and its summary row names the absence.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace korvzeit {

struct Absence {
  int64_t firstDay = 0, lastDay = 0;  // day numbers, both included
  std::string kind;                   // one word, UTF-8 ("Urlaub", "Krank", ...)
  bool half = false;
  int32_t line = 0;                   // in the file, from 1
};

class AbsenceList {
 public:
  // The absence on a day (a day number), or nullptr.
  const Absence* On(int64_t dayNumber) const;
  const std::vector<Absence>& Entries() const { return entries_; }

  // Adds absences in any order; false when one overlaps one already in.
  bool Add(Absence absence, const Absence** overlapped);

 private:
  std::vector<Absence> entries_;  // by first day, none overlapping
};

// The most bytes an absences file may hold.
inline constexpr std::size_t kMaxAbsenceFileBytes = 1 << 20;

struct ParsedAbsences {
  AbsenceList list;
  // What is wrong, in German, with the line it is on ("Zeile 3: ...");
  // empty when nothing is.
  std::string error;
};

// The lines of an absences file: UTF-8 (a byte-order mark is skipped) or,
// when the bytes are no UTF-8, Windows-1252. "#" starts a comment; empty
// lines are left out; any other line that is not an absence is an error.
ParsedAbsences ParseAbsences(std::string_view bytes);

}  // namespace korvzeit
