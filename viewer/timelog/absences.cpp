#include "absences.h"

#include <algorithm>

#include "calendar_date.h"
#include "code_page.h"

namespace korvzeit {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view kHalf = "halb";

bool IsUtf8(std::string_view bytes) {
  for (std::size_t i = 0; i < bytes.size();) {
    const auto lead = static_cast<unsigned char>(bytes[i]);
    std::size_t more = 0;
    uint32_t point = 0;
    if (lead < 0x80) more = 0, point = lead;
    else if (lead >= 0xC2 && lead < 0xE0) more = 1, point = lead & 0x1Fu;
    else if (lead >= 0xE0 && lead < 0xF0) more = 2, point = lead & 0x0Fu;
    else if (lead >= 0xF0 && lead < 0xF5) more = 3, point = lead & 0x07u;
    else return false;
    if (more > 0 && i + more >= bytes.size()) return false;
    for (std::size_t k = 1; k <= more; ++k) {
      const auto next = static_cast<unsigned char>(bytes[i + k]);
      if ((next & 0xC0) != 0x80) return false;
      point = point << 6 | (next & 0x3Fu);
    }
    // Overlong forms, surrogates and points beyond U+10FFFF.
    if ((more == 2 && (point < 0x800 || (point >= 0xD800 && point < 0xE000))) ||
        (more == 3 && (point < 0x10000 || point > 0x10FFFF))) {
      return false;
    }
    i += more + 1;
  }
  return true;
}

std::vector<std::string_view> Words(std::string_view line) {
  std::vector<std::string_view> words;
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    const std::size_t start = i;
    while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
    if (i > start) words.push_back(line.substr(start, i - start));
  }
  return words;
}

// Put together piece by piece: GCC 12 warns falsely (-Wrestrict) of a
// literal added to a temporary string.
std::string Quoted(std::string_view text) {
  std::string quoted = "\"";
  quoted += text;
  quoted += '"';
  return quoted;
}

// One line without its comment; the error in words when it is no absence.
std::optional<Absence> ParseLine(std::string_view line, std::string& error) {
  // Kinds reach terminals and exports; a control character has no place in one.
  for (char c : line) {
    const auto byte = static_cast<unsigned char>(c);
    if ((byte < 0x20 && c != '\t') || byte == 0x7F) {
      error = "Steuerzeichen in der Zeile";
      return std::nullopt;
    }
  }
  const std::vector<std::string_view> words = Words(line.substr(0, line.find('#')));
  if (words.size() < 2 || words.size() > 3) {
    error = "erwartet JJJJ-MM-TT[..JJJJ-MM-TT] ART [halb]";
    return std::nullopt;
  }
  const std::string_view range = words[0];
  const std::size_t dots = range.find("..");
  const std::optional<CalendarDate> first = ParseIsoDate(range.substr(0, dots));
  const std::optional<CalendarDate> last =
      dots == std::string_view::npos ? first : ParseIsoDate(range.substr(dots + 2));
  if (!first || !last) {
    error = "kein Datum oder Zeitraum (JJJJ-MM-TT oder JJJJ-MM-TT..JJJJ-MM-TT): " + Quoted(range);
    return std::nullopt;
  }
  if (*last < *first) {
    error = "der Zeitraum endet vor seinem Anfang: " + Quoted(range);
    return std::nullopt;
  }
  if (words.size() == 3 && words[2] != kHalf) {
    error = "nach der Art steht nur \"halb\", nicht " + Quoted(words[2]);
    return std::nullopt;
  }
  return Absence{DayNumber(*first), DayNumber(*last), std::string(words[1]), words.size() == 3, 0};
}

}  // namespace

const Absence* AbsenceList::On(int64_t dayNumber) const {
  auto after = std::upper_bound(entries_.begin(), entries_.end(), dayNumber,
                                [](int64_t day, const Absence& a) { return day < a.firstDay; });
  if (after == entries_.begin()) return nullptr;
  const Absence& candidate = *(after - 1);
  return dayNumber <= candidate.lastDay ? &candidate : nullptr;
}

bool AbsenceList::Add(Absence absence, const Absence** overlapped) {
  auto after = std::upper_bound(entries_.begin(), entries_.end(), absence.firstDay,
                                [](int64_t day, const Absence& a) { return day < a.firstDay; });
  if (after != entries_.begin() && (after - 1)->lastDay >= absence.firstDay) {
    *overlapped = &*(after - 1);
    return false;
  }
  if (after != entries_.end() && after->firstDay <= absence.lastDay) {
    *overlapped = &*after;
    return false;
  }
  entries_.insert(after, std::move(absence));
  return true;
}

ParsedAbsences ParseAbsences(std::string_view bytes) {
  ParsedAbsences parsed;
  if (bytes.starts_with(kByteOrderMark)) bytes.remove_prefix(kByteOrderMark.size());
  const std::string text = IsUtf8(bytes) ? std::string(bytes) : AnsiToUtf8(bytes);
  std::string_view rest = text;
  for (int32_t number = 1; !rest.empty(); ++number) {
    const std::size_t end = rest.find('\n');
    std::string_view line = rest.substr(0, end);
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    if (line.ends_with('\r')) line.remove_suffix(1);
    if (Words(line.substr(0, line.find('#'))).empty()) continue;
    std::string error;
    std::optional<Absence> absence = ParseLine(line, error);
    const Absence* overlapped = nullptr;
    if (absence) {
      absence->line = number;
      if (!parsed.list.Add(*absence, &overlapped)) {
        error = "überschneidet sich mit Zeile " + std::to_string(overlapped->line);
      }
    }
    if (!error.empty()) {
      parsed.error = "Zeile " + std::to_string(number) + ": " + error;
      return parsed;
    }
  }
  return parsed;
}

}  // namespace korvzeit
