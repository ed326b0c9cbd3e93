#include "absences_file.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "regular_file.h"
#include "terminal_text.h"

namespace korvzeit {
namespace {

std::string RefusalReason(const korv::RegularFileRefusal& refusal) {
  if (refusal.kind != korv::FileKind::none && refusal.code == EINVAL) return "keine gewöhnliche Datei";
  return std::strerror(refusal.code);
}

std::string TooLarge() { return "größer als " + std::to_string(kMaxAbsenceFileBytes) + " Bytes"; }

std::optional<std::string> ReadWhole(const std::string& path, std::string& reason) {
  std::int64_t size = 0;
  korv::RegularFileRefusal refusal;
  const int fd = korv::open_regular_file(path, size, refusal);
  if (fd < 0) {
    reason = RefusalReason(refusal);
    return std::nullopt;
  }
  if (size > static_cast<std::int64_t>(kMaxAbsenceFileBytes)) {
    ::close(fd);
    reason = TooLarge();
    return std::nullopt;
  }
  std::string bytes;
  char buffer[65536];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n == 0) break;
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      reason = std::strerror(errno);
      break;
    }
    // A file that grows while it is read is bounded as well.
    if (bytes.size() + static_cast<std::size_t>(n) > kMaxAbsenceFileBytes) {
      reason = TooLarge();
      break;
    }
    bytes.append(buffer, static_cast<std::size_t>(n));
  }
  ::close(fd);
  if (!reason.empty()) return std::nullopt;
  return bytes;
}

}  // namespace

std::optional<AbsenceList> ReadAbsencesFile(const std::string& path, std::string& error) {
  std::string reason;
  const std::optional<std::string> bytes = ReadWhole(path, reason);
  if (!bytes) {
    error = "Abwesenheiten " + korv::terminal_text(path) + ": " + reason;
    return std::nullopt;
  }
  ParsedAbsences parsed = ParseAbsences(*bytes);
  if (!parsed.error.empty()) {
    error = "Abwesenheiten " + korv::terminal_text(path) + ", " + parsed.error;
    return std::nullopt;
  }
  return std::move(parsed.list);
}

std::optional<AbsenceList> ReadAbsencesOption(const std::string& path,
                                              const std::function<void(const std::string&)>& tell,
                                              bool& complete) {
  if (path.empty()) return std::nullopt;
  std::string error;
  std::optional<AbsenceList> absences = ReadAbsencesFile(path, error);
  if (!absences) {
    tell("Fehler: " + error);
    complete = false;
  }
  return absences;
}

}  // namespace korvzeit
