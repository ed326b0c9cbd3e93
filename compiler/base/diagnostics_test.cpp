#include "base/diagnostics.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "base/run_end.h"

namespace dravo {
namespace {

// Collects what the diagnostics print.
class DiagnosticsTest : public ::testing::Test {
 protected:
  void SetUp() override { stream_ = open_memstream(&buffer_, &size_); }
  void TearDown() override {
    std::fclose(stream_);
    std::free(buffer_);
  }
  std::string printed() {
    std::fflush(stream_);
    return std::string(buffer_, size_);
  }

  char* buffer_ = nullptr;
  size_t size_ = 0;
  std::FILE* stream_ = nullptr;
};

TEST_F(DiagnosticsTest, NumberedErrorNamesLineAndCounts) {
  Diagnostics diag(stream_);
  diag.set_line(13);
  diag.report_error(5);
  diag.report_error(283);
  EXPECT_EQ(printed(),
            " Fehler 5 in Zeile 13: Anzahl der Sprungmarken ueberschritten \n"
            " Fehler 283 in Zeile 13: Sprungmarke doppelt\n");
  EXPECT_EQ(diag.error_count(), 2);
}

TEST_F(DiagnosticsTest, SyntaxErrorsCountButNeverEndTheRun) {
  Diagnostics diag(stream_);
  for (int i = 0; i < 30; ++i) diag.report_syntax_error("syntax error");
  EXPECT_EQ(diag.error_count(), 30);
  std::string text = printed();
  EXPECT_EQ(text.substr(0, 30), " Syntax - Fehler in Zeile 1 \n ");
}

TEST_F(DiagnosticsTest, TwentiethErrorPrintsAbortAndEndsRun) {
  Diagnostics diag(stream_);
  for (int i = 0; i < 19; ++i) diag.report_syntax_error("syntax error");
  diag.set_line(7);
  try {
    diag.report_error(201);
    FAIL() << "the run must end";
  } catch (const RunEnd& end) {
    EXPECT_EQ(end.status, 1);
  }
  std::string text = printed();
  const std::string tail =
      " Fehler 201 in Zeile 7: Variable nicht deklariert\n"
      " Zu viele Fehler ! \n Interpretieren abgebrochen\n";
  ASSERT_GE(text.size(), tail.size());
  EXPECT_EQ(text.substr(text.size() - tail.size()), tail);
}

TEST_F(DiagnosticsTest, FatalLineCarriesErrnoAndItsText) {
  Diagnostics diag(stream_);
  errno = ENOENT;
  EXPECT_THROW(diag.fatal_io_error("ANL.M2S"), RunEnd);
  EXPECT_EQ(printed(), "ERROR: ANL.M2S ( 2; No such file or directory)\n");
}

}  // namespace
}  // namespace dravo
