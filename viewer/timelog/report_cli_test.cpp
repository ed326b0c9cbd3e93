#include "report_cli.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "test_support.h"

namespace korvzeit {
namespace {

struct Outcome {
  int status;
  std::string out;
  std::string err;
};

std::string Contents(std::FILE* f) {
  std::string text;
  std::rewind(f);
  for (int c; (c = std::fgetc(f)) != EOF;) text += static_cast<char>(c);
  std::fclose(f);
  return text;
}

Outcome RunReportMode(std::vector<std::string> args) {
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  std::FILE* out = std::tmpfile();
  std::FILE* err = std::tmpfile();
  int status = run_report_mode(static_cast<int>(args.size()), argv.data(), out, err);
  return {status, Contents(out), Contents(err)};
}

class ReportCliTest : public testing::ScratchDir {};

TEST_F(ReportCliTest, WithoutTheSwitchTheDesktopProgramStarts) {
  for (const auto& args : std::vector<std::vector<std::string>>{
           {"KorvZeit"}, {"KorvZeit", "log.kvz"}, {"KorvZeit", "--print", "log.kvz"}}) {
    Outcome o = RunReportMode(args);
    EXPECT_EQ(o.status, -1);
    EXPECT_EQ(o.out, "");
    EXPECT_EQ(o.err, "");
  }
}

TEST_F(ReportCliTest, CompleteReportGoesToStandardOutput) {
  TimeLogRecord r = testing::SampleRecord();
  std::memcpy(r.monthName, "M\xE4r", 4);
  std::string path = WriteFile("ok.kvz", testing::LogBytes(2, {r}));
  Outcome o = RunReportMode({"KorvZeit", "--report", path});
  EXPECT_EQ(o.status, 0);
  EXPECT_EQ(o.out, "Arbeitszeiten an " + path +
                       "\n\n2024   4.Mär   quendrix   von  8: 5 bis 12:30   =   4:25:15\n\n"
                       "Summe: 4 Stunden 25 Minuten\n");
  EXPECT_EQ(o.err, "");
}

TEST_F(ReportCliTest, OpenFailureWritesOnlyTheMessage) {
  std::string path = PathOf("missing.kvz");
  Outcome o = RunReportMode({"KorvZeit", "--report", path});
  EXPECT_EQ(o.status, 1);
  EXPECT_EQ(o.out, "");
  EXPECT_EQ(o.err, "Fehler beim Öffnen von " + path + " [2]\n");
}

TEST_F(ReportCliTest, ReadFailureKeepsTheLinesSoFar) {
  std::string bytes = testing::LogBytes(3, {testing::SampleRecord()});
  std::string path = WriteFile("cut.kvz", bytes);
  Outcome o = RunReportMode({"KorvZeit", "--report", path});
  EXPECT_EQ(o.status, 1);
  EXPECT_EQ(o.out, "Arbeitszeiten an " + path +
                       "\n\n2024   4.Mar   quendrix   von  8: 5 bis 12:30   =   4:25:15\n");
  EXPECT_EQ(o.err, "Fehler beim Lesen von " + path + " [0]\nDie Datei endet nach 1 von 2 Einträgen.\n");
}

TEST_F(ReportCliTest, MalformedCommandLinesAreRefused) {
  for (const auto& args : std::vector<std::vector<std::string>>{
           {"KorvZeit", "--report"}, {"KorvZeit", "--report", "a", "b"}, {"KorvZeit", "a", "--report"}}) {
    Outcome o = RunReportMode(args);
    EXPECT_EQ(o.status, 1);
    EXPECT_EQ(o.out, "");
    EXPECT_EQ(o.err, "Aufruf: KorvZeit --report DATEI\n");
  }
}

TEST_F(ReportCliTest, OutputThatCannotBeWrittenIsAFailure) {
  std::string path = WriteFile("ok.kvz", testing::LogBytes(1, {}));
  std::FILE* out = std::fopen("/dev/full", "w");
  if (out == nullptr) GTEST_SKIP() << "no /dev/full";
  std::FILE* err = std::tmpfile();
  std::string report = "--report";
  char* argv[] = {report.data(), report.data(), path.data(), nullptr};
  EXPECT_EQ(run_report_mode(3, argv, out, err), 1);
  std::fclose(out);
  EXPECT_EQ(Contents(err), "Fehler beim Schreiben der Ausgabe [28]\n");
}

}  // namespace
}  // namespace korvzeit
