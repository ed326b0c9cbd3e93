// kvzgen: writes a KorvZeit time log (.kvz) from a readable list of work
// periods (the line format is described in period_list.h and in the usage
// text below), or a log of N generated periods for benchmarks.
//
//   kvzgen LIST OUTPUT
//   kvzgen --generate N OUTPUT
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "command_line.h"
#include "file_error_text.h"
#include "generated_periods.h"
#include "input_file.h"
#include "interrupt_cleanup.h"
#include "log_writer.h"
#include "period_list.h"
#include "replace_file.h"
#include "terminal_text.h"

namespace {

constexpr const char* kProgram = "kvzgen";

constexpr const char* kShortUsage =
    "Usage: kvzgen LIST OUTPUT\n"
    "  or:  kvzgen --generate N OUTPUT\n";

constexpr const char* kHelp =
    "Usage: kvzgen LIST OUTPUT\n"
    "  or:  kvzgen --generate N OUTPUT\n"
    "Write a KorvZeit working-time log (.kvz) OUTPUT from the work periods of\n"
    "the readable list LIST, or from N generated work periods (for benchmarks).\n"
    "The whole list is checked before OUTPUT is touched; an existing OUTPUT is\n"
    "replaced only when the new log is complete.\n"
    "\n"
    "Options:\n"
    "      --generate N    write N made-up but plausible work periods\n"
    "      --help          display this help and exit\n"
    "      --version       output version information and exit\n"
    "\n"
    "List format (one work period a line, fields separated by blanks):\n"
    "  DATE START END PROGRAM [DURATION]\n"
    "  2024-03-04 08:05 12:30:15 quendrix\n"
    "DATE is YYYY-MM-DD, START and END are HH:MM or HH:MM:SS (an END before\n"
    "START runs past midnight, an END equal to START lasts no time), PROGRAM\n"
    "is quendrix, drelox, morvak or a code number, DURATION in seconds\n"
    "replaces the time from START to END (a negative one makes the viewer work\n"
    "it out). Lines starting with '#' and blank lines are ignored, and so is a\n"
    "UTF-8 byte-order mark. LIST is a regular file of at most 268435456 bytes\n"
    "(256 MiB); larger logs come from --generate.\n"
    "\n"
    "Exit status:\n"
    "  0   success\n"
    "  1   a file could not be read or written, or the list is malformed\n"
    "  2   the command line is wrong\n";

// The longest list kvzgen reads. A list is written by hand or by a script;
// the largest logs come from --generate. Checked before a byte is read, so
// a huge or sparse file is refused at once.
constexpr std::int64_t kMaxListBytes = std::int64_t{256} << 20;

// Messages echo names and texts from outside; they reach the terminal safe.
int Fail(const std::string& message) {
  std::fprintf(stderr, "kvzgen: %s\n", korv::terminal_text(message).c_str());
  return 1;
}

int UsageError(const std::string& problem) {
  return korvtools::usage_error(kProgram, korv::terminal_text(problem), kShortUsage);
}

// Writes a log of `periods` work periods, each made by record(i), over outPath.
template <typename RecordAt>
int WriteLog(const std::string& outPath, int32_t periods, RecordAt record) {
  korv::FileError error;
  korv::ReplacementFile out;
  if (!out.open(outPath, error)) return Fail(korvtools::describe_file_error(error));
  // Ctrl-C during a long write leaves no temporary behind.
  const korv::TemporaryRemovedOnInterrupt cleanup(out.temporary());
  kvzgen::LogWriter writer(out.stream(), periods);
  bool written = true;
  for (int32_t i = 0; written && i < periods; ++i) written = writer.Add(record(i));
  if (!written || !writer.Finish()) {
    out.discard();
    return Fail(korvtools::describe_file_error(korv::FileError{"Schreiben", out.target(), writer.lastError()}));
  }
  return out.commit(error) ? 0 : Fail(korvtools::describe_file_error(error));
}

int FromList(const std::string& listPath, const std::string& outPath) {
  if (korvtools::is_same_file(listPath, outPath)) {
    return Fail(outPath + ": is the same file as the list " + listPath);
  }
  std::string reason;
  const int fd = korvtools::open_input_file(listPath, reason);
  if (fd < 0) return Fail("cannot read " + listPath + ": " + reason);
  struct stat st {};
  if (::fstat(fd, &st) == 0 && st.st_size > kMaxListBytes) {
    ::close(fd);
    return Fail("cannot read " + listPath + ": larger than " + std::to_string(kMaxListBytes) +
                " bytes, the longest list kvzgen reads (use --generate for larger logs)");
  }
  std::FILE* list = ::fdopen(fd, "rb");
  if (list == nullptr) {
    ::close(fd);
    return Fail("cannot read " + listPath + ": " + std::strerror(errno));
  }
  std::vector<kvzgen::WorkPeriod> periods;
  kvzgen::ListError error;
  const bool read = kvzgen::ReadPeriodList(list, kvzgen::kMaxPeriods, periods, error);
  std::fclose(list);
  if (!read && error.line == 0) return Fail("cannot read " + listPath + ": " + error.message);
  if (!read) return Fail(listPath + ":" + std::to_string(error.line) + ": " + error.message);
  return WriteLog(outPath, static_cast<int32_t>(periods.size()),
                  [&](int32_t i) { return kvzgen::ToRecord(periods[static_cast<std::size_t>(i)]); });
}

int Generated(const std::string& countText, const std::string& outPath) {
  uint64_t count = 0;
  const char* end = countText.data() + countText.size();
  auto [stop, ec] = std::from_chars(countText.data(), end, count);
  // A count that is no number of periods is a wrong call, not a failure.
  if (stop == countText.data() || stop != end) {
    return UsageError("--generate needs a number of work periods, not '" + countText + "'");
  }
  if (ec == std::errc::result_out_of_range || count > static_cast<uint64_t>(kvzgen::kMaxPeriods)) {
    return Fail("a log holds at most " + std::to_string(kvzgen::kMaxPeriods) + " work periods");
  }
  return WriteLog(outPath, static_cast<int32_t>(count),
                  [](int32_t i) { return kvzgen::ToRecord(kvzgen::GeneratedPeriod(static_cast<uint64_t>(i))); });
}

}  // namespace

int main(int argc, char** argv) {
  const korvtools::CommandLine line = korvtools::read_command_line(argc, argv, {"--generate"});
  if (!line.error.empty()) return UsageError(line.error);
  if (line.help) return korvtools::print_help(kHelp);
  if (line.version) return korvtools::print_version(kProgram);
  const auto generate = line.values.find("--generate");
  const std::size_t wanted = generate != line.values.end() ? 1 : 2;
  const std::vector<std::string>& operands = line.operands;
  if (operands.size() < wanted) {
    return UsageError(operands.empty() ? "missing operands" : "missing operand after '" + operands.back() + "'");
  }
  if (operands.size() > wanted) return UsageError("extra operand '" + operands[wanted] + "'");
  if (generate != line.values.end()) return Generated(generate->second, operands[0]);
  return FromList(operands[0], operands[1]);
}
