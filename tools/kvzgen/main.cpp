// kvzgen: writes a KorvZeit time log (.kvz) from a readable list of work
// periods (the line format is described in period_list.h and in the usage
// text below), or a log of N generated periods for benchmarks.
//
//   kvzgen LIST.txt OUT.kvz
//   kvzgen --generate N OUT.kvz
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>

#include "generated_periods.h"
#include "log_writer.h"
#include "period_list.h"

namespace {

constexpr const char* kUsage =
    "usage: kvzgen LIST.txt OUT.kvz          (write the work periods of a list)\n"
    "       kvzgen --generate N OUT.kvz      (write N generated work periods)\n"
    "\n"
    "LIST.txt has one work period per line, fields separated by blanks:\n"
    "  DATE START END PROGRAM [DURATION]\n"
    "  2024-03-04 08:05 12:30:15 quendrix\n"
    "DATE is YYYY-MM-DD, START and END are HH:MM or HH:MM:SS (an END before\n"
    "START runs past midnight), PROGRAM is quendrix, drelox, morvak or a code\n"
    "number, DURATION in seconds replaces the time from START to END (a\n"
    "negative one makes the viewer work it out). Lines starting with '#' and\n"
    "blank lines are ignored.\n";

int Fail(const std::string& message) {
  std::fprintf(stderr, "kvzgen: %s\n", message.c_str());
  return 1;
}

int FailWrite(const std::string& path, int code) {
  return Fail("cannot write " + path + ": " + std::strerror(code));
}

template <typename AddPeriods>
int WriteLog(const std::string& outPath, AddPeriods addPeriods) {
  kvzgen::LogWriter writer(outPath);
  if (!writer.IsOpen()) return FailWrite(outPath, writer.lastError());
  try {
    if (!addPeriods(writer)) return 1;
    writer.Finish();
  } catch (const korvzeit::BinFileBase::Error& error) {
    return FailWrite(outPath, error.code);
  }
  return 0;
}

int FromList(const std::string& listPath, const std::string& outPath) {
  std::ifstream list(listPath, std::ios::binary);
  if (!list) return Fail("cannot read " + listPath + ": " + std::strerror(errno));
  return WriteLog(outPath, [&](kvzgen::LogWriter& writer) {
    std::string line;
    for (int lineNumber = 1; std::getline(list, line); ++lineNumber) {
      kvzgen::WorkPeriod period;
      bool isPeriod = false;
      std::string error;
      if (!kvzgen::ParsePeriodLine(line, period, isPeriod, error)) {
        Fail(listPath + ":" + std::to_string(lineNumber) + ": " + error);
        return false;
      }
      if (isPeriod) writer.Add(kvzgen::ToRecord(period));
    }
    return true;
  });
}

int Generated(const char* countText, const std::string& outPath) {
  uint32_t count = 0;
  const char* end = countText + std::strlen(countText);
  auto [stop, ec] = std::from_chars(countText, end, count);
  if (ec != std::errc() || stop != end) return Fail(std::string("bad count: ") + countText);
  return WriteLog(outPath, [&](kvzgen::LogWriter& writer) {
    for (uint32_t i = 0; i < count; ++i) writer.Add(kvzgen::ToRecord(kvzgen::GeneratedPeriod(i)));
    return true;
  });
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 4 && std::strcmp(argv[1], "--generate") == 0) return Generated(argv[2], argv[3]);
  if (argc == 3 && argv[1][0] != '-') return FromList(argv[1], argv[2]);
  std::fputs(kUsage, stderr);
  return 2;
}
