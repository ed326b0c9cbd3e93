// Helpers shared by the tests of this folder: a scratch folder, files of
// given bytes, time logs built record by record, and a sink that records.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "report.h"
#include "time_log_record.h"

namespace korvzeit::testing {

// A fresh folder per test, removed with everything in it afterwards.
class ScratchDir : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  std::string PathOf(const std::string& name) const { return dir_ + "/" + name; }
  std::string WriteFile(const std::string& name, const std::string& bytes) const;
  std::string ReadFile(const std::string& path) const;

 private:
  std::string dir_;
};

// A work period with everyday values (2024, 4 Mar, quendrix, 8:05:00 to
// 12:30:15, its true duration); tests change what they look at.
TimeLogRecord SampleRecord();

// Sets the start and end times of day.
void SetTimes(TimeLogRecord& r, int32_t startHour, int32_t startMinute, int32_t startSecond,
              int32_t endHour, int32_t endMinute, int32_t endSecond);

// The bytes of a time log: a header with recordCount, then the records.
std::string LogBytes(int32_t recordCount, const std::vector<TimeLogRecord>& records);

class RecordingSink : public ReportSink {
 public:
  void AppendLine(const std::string& text) override { lines.push_back(text); }
  void ShowWarning(const std::string& text) override { warnings.push_back(text); }
  std::vector<std::string> lines;
  std::vector<std::string> warnings;
};

}  // namespace korvzeit::testing
