// Runs the real KorvZeit application inside a test, and writes time logs.
#pragma once

#include <wx/string.h>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <optional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

class CKorvZeitApp;
class CKorvZeitDocManager;
class CMainFrame;
class wxEventLoopBase;
class wxWindow;
class CReportCanvas;

namespace korvzeit::test {

// One work period as the log stores it.
struct Period {
  int32_t year, day;
  const char* month;
  int32_t startHour, startMinute, startSecond, endHour, endMinute, endSecond;
  int32_t program, duration;
};

// The three periods of the sample log, repeated to count periods.
std::vector<Period> SamplePeriods(int count = 3);
// Writes a log; recordCount may claim more records than are written.
void WriteLog(const std::filesystem::path& path, const std::vector<Period>& periods,
              int32_t recordCount = -1);

// What "KorvZeit ARGS" writes on standard output.
std::string BatchOutput(const std::vector<std::string>& args);
// Appends periods to a log in place, as the program that logs the work
// does: the records after the last one, then the header's count.
void AppendToLog(const std::filesystem::path& path, const std::vector<Period>& periods);

// The text that "KorvZeit --report path" writes.
std::string HeadlessReport(const std::filesystem::path& path);
// The shown children of window that do not lie within it or lack the
// height they need, one line each; empty when all fit.
std::string ChildrenThatDoNotFit(wxWindow& window);
// A file's bytes.
std::string FileText(const std::filesystem::path& path);
// The text of a PDF file, as pdftotext reads it.
std::string PdfText(const std::filesystem::path& pdf);

// A fresh folder for one test; the settings live in it too.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

 private:
  std::filesystem::path path_;
};

// Ends the test process when the test has not finished within limit, so
// that a hang fails the test at once instead of holding up the run.
class Watchdog {
 public:
  explicit Watchdog(std::chrono::seconds limit);
  ~Watchdog();

 private:
  std::mutex mutex_;
  std::condition_variable finished_;
  bool done_ = false;
  std::thread thread_;
};

// The application started with args, as from a terminal; warnings are
// collected instead of shown.
class RunningApp {
 public:
  explicit RunningApp(const std::vector<std::string>& args);
  ~RunningApp();

  bool started() const { return started_; }
  CKorvZeitApp& app() const { return *app_; }
  CKorvZeitDocManager& manager() const;
  // Ansicht > Sollzeit with one target for Monday to Friday (nothing for
  // none), the other settings kept.
  void SetTarget(const std::optional<int64_t>& targetSeconds);
  CMainFrame* frame() const;
  CReportCanvas& text() const;
  wxString Title() const;
  const std::vector<wxString>& warnings() const { return warnings_; }

  // Sends a menu command as the user's click would.
  void Command(int id);
  // Lets the window system and the idle handlers run.
  void Pump(int milliseconds = 0);

 private:
  std::vector<std::string> args_;
  std::vector<char*> argv_;
  int argc_ = 0;
  CKorvZeitApp* app_ = nullptr;
  bool started_ = false;
  std::vector<wxString> warnings_;
  std::unique_ptr<wxEventLoopBase> loop_;
};

std::string ToUtf8(const wxString& text);

// What a shell command writes on standard output.
std::string CommandOutput(const std::string& command);

}  // namespace korvzeit::test
