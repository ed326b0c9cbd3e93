// kvzgen: writes a KorvZeit time log (.kvz) from a readable list of work
// periods (the line format is described in period_list.h and in the usage
// text below), or a log of N generated periods for benchmarks.
//
//   kvzgen LIST OUTPUT
//   kvzgen --generate N OUTPUT
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "command_line.h"
#include "generated_periods.h"
#include "log_writer.h"
#include "period_list.h"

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
    "it out). Lines starting with '#' and blank lines are ignored.\n"
    "\n"
    "Exit status:\n"
    "  0   success\n"
    "  1   a file could not be read or written, or the list is malformed\n"
    "  2   the command line is wrong\n";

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
  const korvtools::CommandLine line = korvtools::read_command_line(argc, argv, {"--generate"});
  if (!line.error.empty()) return korvtools::usage_error(kProgram, line.error, kShortUsage);
  if (line.help) return korvtools::print_help(kHelp);
  if (line.version) return korvtools::print_version(kProgram);
  const auto generate = line.values.find("--generate");
  const std::size_t wanted = generate != line.values.end() ? 1 : 2;
  const std::vector<std::string>& operands = line.operands;
  if (operands.size() < wanted) {
    return korvtools::usage_error(kProgram, operands.empty() ? "missing operands" : "missing operand after '" + operands.back() + "'",
                                  kShortUsage);
  }
  if (operands.size() > wanted) {
    return korvtools::usage_error(kProgram, "extra operand '" + operands[wanted] + "'", kShortUsage);
  }
  if (generate != line.values.end()) return Generated(generate->second.c_str(), operands[0]);
  return FromList(operands[0], operands[1]);
}
