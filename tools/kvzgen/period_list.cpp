#include "period_list.h"

#include <cerrno>
#include <charconv>
#include <cstring>
#include <vector>

namespace kvzgen {
namespace {

std::vector<std::string_view> SplitFields(std::string_view line) {
  std::vector<std::string_view> fields;
  std::size_t at = 0;
  while (true) {
    at = line.find_first_not_of(" \t\r", at);
    if (at == std::string_view::npos) break;
    std::size_t end = line.find_first_of(" \t\r", at);
    if (end == std::string_view::npos) end = line.size();
    fields.push_back(line.substr(at, end - at));
    at = end;
  }
  return fields;
}

bool ParseNumber(std::string_view text, int32_t& value) {
  if (text.empty()) return false;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  return ec == std::errc() && end == text.data() + text.size();
}

// Splits "a<sep>b<sep>c" into exactly count unsigned numbers.
bool ParseParts(std::string_view text, char separator, std::size_t count, int32_t* parts) {
  for (std::size_t i = 0; i < count; ++i) {
    std::size_t end = i + 1 < count ? text.find(separator) : text.size();
    if (end == std::string_view::npos) return false;
    std::string_view part = text.substr(0, end);
    if (part.empty() || part[0] == '-' || part[0] == '+' || !ParseNumber(part, parts[i])) return false;
    text.remove_prefix(end == text.size() ? end : end + 1);
  }
  return true;
}

bool ParseDate(std::string_view text, WorkPeriod& p) {
  int32_t parts[3];
  if (!ParseParts(text, '-', 3, parts) || !IsValidDate(parts[0], parts[1], parts[2])) return false;
  p.year = parts[0];
  p.month = parts[1];
  p.day = parts[2];
  return true;
}

bool ParseTime(std::string_view text, int32_t& hour, int32_t& minute, int32_t& second) {
  int32_t parts[3] = {0, 0, 0};
  std::size_t count = text.find(':') != text.rfind(':') ? 3 : 2;
  if (!ParseParts(text, ':', count, parts)) return false;
  if (parts[0] > 23 || parts[1] > 59 || parts[2] > 59) return false;
  hour = parts[0];
  minute = parts[1];
  second = parts[2];
  return true;
}

bool ParseProgram(std::string_view text, int32_t& code) {
  static constexpr std::string_view names[] = {"quendrix", "drelox", "morvak"};
  for (int32_t i = 0; i < 3; ++i) {
    if (text == names[i]) {
      code = i + 1;
      return true;
    }
  }
  return ParseNumber(text, code);
}

bool Refuse(std::string& error, std::string message) {
  error = std::move(message);
  return false;
}

}  // namespace

bool ParsePeriodLine(std::string_view line, WorkPeriod& p, bool& isPeriod, std::string& error) {
  std::vector<std::string_view> fields = SplitFields(line);
  isPeriod = !fields.empty() && fields[0][0] != '#';
  if (!isPeriod) return true;
  if (fields.size() < 4 || fields.size() > 5) {
    return Refuse(error, "expected DATE START END PROGRAM [DURATION]");
  }
  p = WorkPeriod{};
  if (!ParseDate(fields[0], p)) return Refuse(error, "bad date (YYYY-MM-DD)");
  if (!ParseTime(fields[1], p.startHour, p.startMinute, p.startSecond)) {
    return Refuse(error, "bad start time (HH:MM or HH:MM:SS)");
  }
  if (!ParseTime(fields[2], p.endHour, p.endMinute, p.endSecond)) {
    return Refuse(error, "bad end time (HH:MM or HH:MM:SS)");
  }
  if (!ParseProgram(fields[3], p.programCode)) return Refuse(error, "bad program");
  if (fields.size() == 5) {
    int32_t seconds = 0;
    if (!ParseNumber(fields[4], seconds)) return Refuse(error, "bad duration (whole seconds)");
    p.durationSeconds = seconds;
  }
  return true;
}

namespace {

// The next line of list with its line end, if it has one; false when
// nothing is left.
bool ReadLine(std::FILE* list, std::string& line) {
  line.clear();
  for (int c; (c = std::getc(list)) != EOF;) {
    line += static_cast<char>(c);
    if (c == '\n') break;
  }
  return !line.empty();
}

}  // namespace

bool ReadPeriodList(std::FILE* list, std::size_t maxPeriods, std::vector<WorkPeriod>& periods,
                    ListError& error) {
  std::string buffer;
  error = ListError{};
  bool ok = true;
  errno = 0;
  while (ok && ReadLine(list, buffer)) {
    ++error.line;
    std::string_view line(buffer);
    if (line.ends_with('\n')) line.remove_suffix(1);
    // Editors on Windows start a UTF-8 file with a byte-order mark.
    if (error.line == 1 && line.starts_with("\xEF\xBB\xBF")) line.remove_prefix(3);
    WorkPeriod period;
    bool isPeriod = false;
    ok = ParsePeriodLine(line, period, isPeriod, error.message);
    if (ok && isPeriod && periods.size() == maxPeriods) {
      ok = Refuse(error.message, "more than " + std::to_string(maxPeriods) + " work periods, the most a log holds");
    }
    if (ok && isPeriod) periods.push_back(period);
  }
  if (ok && std::ferror(list)) {
    error = ListError{0, std::strerror(errno ? errno : EIO)};
    ok = false;
  }
  return ok;
}

}  // namespace kvzgen
