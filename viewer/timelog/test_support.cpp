#include "test_support.h"

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include <unistd.h>

#include "bin_file.h"

namespace korvzeit::testing {

void ScratchDir::SetUp() {
  std::string pattern = (std::filesystem::temp_directory_path() / "kvztest.XXXXXX").string();
  ASSERT_NE(mkdtemp(pattern.data()), nullptr);
  dir_ = pattern;
}

void ScratchDir::TearDown() {
  std::error_code ignored;
  std::filesystem::remove_all(dir_, ignored);
}

std::string ScratchDir::WriteFile(const std::string& name, const std::string& bytes) const {
  std::string path = PathOf(name);
  std::ofstream(path, std::ios::binary) << bytes;
  return path;
}

std::string ScratchDir::ReadFile(const std::string& path) const {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TimeLogRecord SampleRecord() {
  TimeLogRecord r;
  r.year = 2024;
  std::memcpy(r.monthName, "Mar", 4);
  std::memcpy(r.secondName, "Mon", 4);
  r.leadingValue = 3;
  r.day = 4;
  SetTimes(r, 8, 5, 0, 12, 30, 15);
  r.programCode = 1;
  r.durationSeconds = 4 * 3600 + 25 * 60 + 15;
  return r;
}

void SetTimes(TimeLogRecord& r, int32_t startHour, int32_t startMinute, int32_t startSecond,
              int32_t endHour, int32_t endMinute, int32_t endSecond) {
  r.startHour = startHour;
  r.startMinute = startMinute;
  r.startSecond = startSecond;
  r.endHour = endHour;
  r.endMinute = endMinute;
  r.endSecond = endSecond;
}

std::string LogBytes(int32_t recordCount, const std::vector<TimeLogRecord>& records) {
  std::string path = (std::filesystem::temp_directory_path() / "kvzlog.XXXXXX").string();
  int fd = mkstemp(path.data());
  if (fd < 0) return {};
  close(fd);
  {
    BinFile file(path, "wb");
    WriteTimeLogHeader(file, recordCount);
    for (const TimeLogRecord& r : records) WriteTimeLogRecord(file, r);
  }
  std::ifstream in(path, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::filesystem::remove(path);
  return bytes;
}

}  // namespace korvzeit::testing
