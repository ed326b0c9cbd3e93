/*
 * Shared helpers for the GUI tests: writers of binary time logs, a runner that starts the real
 * application on its own event loop, and readers of files, PDFs and command output. Logs are built
 * from 56-byte slots: a header slot holding a little-endian count at offset 4, then one slot per
 * record. RunningApp must start the toolkit, make its loop active and then call OnInit; its
 * destructor undoes these steps in reverse.
 */
#include "gui_harness.h"

#include <wx/app.h>
#include <wx/apptrait.h>
#include <wx/evtloop.h>
#include <wx/init.h>
#include <wx/utils.h>
#include <wx/window.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <stdexcept>

#include "app.h"
#include "doc.h"
#include "docmanager.h"
#include "mainframe.h"
#include "report_canvas.h"
#include "batch_run.h"
#include "view.h"

namespace korvzeit::test {
namespace {

// Little-endian, low byte first: 17130 (0x42EA) becomes EA 42 00 00.
void Put32(std::string& out, int32_t value) {
  const auto bits = static_cast<uint32_t>(value);
  for (int shift = 0; shift < 32; shift += 8) out += static_cast<char>((bits >> shift) & 0xFF);
}

// Always exactly three bytes: longer text is cut and shorter text is padded with NUL, so "ab"
// gives 'a' 'b' '\0'.
void PutText3(std::string& out, const char* text) {
  const size_t length = std::strlen(text);
  for (size_t i = 0; i < 3; ++i) out += i < length ? text[i] : '\0';
}

}  // namespace

std::vector<Period> SamplePeriods(int count) {
  const Period base[] = {
      {2024, 5, "Jan", 8, 5, 0, 12, 30, 0, 1, -1},
      {2024, 12, "Feb", 13, 0, 0, 17, 45, 30, 2, 17130},
      {2024, 1, "Mrz", 9, 30, 0, 11, 0, 59, 3, -1},
  };
  std::vector<Period> periods;
  // The three base periods cycle, so a count of 4 gives Jan, Feb, Mrz, Jan.
  for (int i = 0; i < count; ++i) periods.push_back(base[i % 3]);
  return periods;
}

void WriteLog(const std::filesystem::path& path, const std::vector<Period>& periods,
              int32_t recordCount) {
  std::string bytes;
  Put32(bytes, 0);
  // The header slot counts as a record, so three periods give a count of 4 by default.
  Put32(bytes, recordCount >= 0 ? recordCount : static_cast<int32_t>(periods.size() + 1));
  // Pads the header's two counts out to the 56-byte slot.
  bytes.append(48, '\0');
  for (const Period& p : periods) {
    Put32(bytes, p.year);
    PutText3(bytes, p.month);
    PutText3(bytes, "abc");
    Put32(bytes, 0);
    for (int32_t v : {p.startHour, p.startMinute, p.startSecond, p.day, p.endHour, p.endMinute,
                      p.endSecond, p.program, p.duration})
      Put32(bytes, v);
    // Pads the record to 56 bytes: 4 + 3 + 3 + 4 + 9 * 4 + 6.
    bytes.append(6, '\0');
  }
  std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

void AppendToLog(const std::filesystem::path& path, const std::vector<Period>& periods) {
  constexpr std::streamoff kRecordSize = 56;
  std::fstream log(path, std::ios::in | std::ios::out | std::ios::binary);
  char count[4];
  log.seekg(4);
  log.read(count, 4);
  int32_t records = 0;
  // Rebuilds the little-endian count, starting from the highest byte.
  for (int i = 3; i >= 0; --i) records = records * 256 + static_cast<unsigned char>(count[i]);
  // The bytes of the appended records, as a log of them alone holds them.
  const std::filesystem::path alone = path.string() + ".more";
  // The new records are written through WriteLog so they use the same layout; their header slot is
  // skipped below.
  WriteLog(alone, periods);
  std::ifstream in(alone, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), {});
  std::filesystem::remove(alone);
  // The header is slot 0, so a count of 4 puts the first new record at byte 224, just past the
  // last one.
  log.seekp(records * kRecordSize);
  log.write(bytes.data() + kRecordSize, static_cast<std::streamsize>(bytes.size()) - kRecordSize);
  std::string header;
  // The count is written only after the records, so a reader never sees a count ahead of the data.
  Put32(header, records + static_cast<int32_t>(periods.size()));
  log.seekp(4);
  log.write(header.data(), 4);
}

std::string BatchOutput(const std::vector<std::string>& args) {
  std::FILE* out = std::tmpfile();
  std::FILE* err = std::tmpfile();
  korvzeit::RunWithoutWindow(args, out, err, [] { return false; });
  std::string text;
  std::rewind(out);
  // Only standard output is returned; whatever the run writes to err is discarded.
  for (int c; (c = std::fgetc(out)) != EOF;) text += static_cast<char>(c);
  std::fclose(out);
  std::fclose(err);
  return text;
}

std::string HeadlessReport(const std::filesystem::path& path) { return BatchOutput({"--report", path.string()}); }

std::string ChildrenThatDoNotFit(wxWindow& window) {
  const wxRect client(wxPoint(0, 0), window.GetClientSize());
  std::string misfits;
  for (wxWindow* child : window.GetChildren()) {
    if (!child->IsShown()) continue;
    const wxRect rect = child->GetRect();
    // A child is a misfit if it reaches outside the client area or is shorter than its best
    // height.
    if (!client.Contains(rect) || rect.height < child->GetBestSize().y) {
      misfits += "\"" + ToUtf8(child->GetLabel()) + "\" at y " + std::to_string(rect.y) + " height " +
                 std::to_string(rect.height) + " of " + std::to_string(child->GetBestSize().y) + "\n";
    }
  }
  return misfits;
}

std::string FileText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

std::string PdfText(const std::filesystem::path& pdf) {
  std::string text;
  // Returns an empty string when pdftotext cannot be started.
  if (std::FILE* pipe = popen(("pdftotext -layout '" + pdf.string() + "' -").c_str(), "r")) {
    char buffer[4096];
    for (size_t got; (got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) text.append(buffer, got);
    pclose(pipe);
  }
  return text;
}

TempDir::TempDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "korvzeit-gui-XXXXXX").string();
  // mkdtemp replaces the XXXXXX in the buffer itself, which is why pattern is passed as mutable
  // data.
  if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
  path_ = pattern;
}

TempDir::~TempDir() {
  std::error_code ignored;
  // The error_code overload stops the destructor from throwing when removal fails.
  std::filesystem::remove_all(path_, ignored);
}

Watchdog::Watchdog(std::chrono::seconds limit)
    : thread_([this, limit] {
        std::unique_lock lock(mutex_);
        // wait_for with a predicate returns true once done_ is set; a timeout falls through to the
        // exit below.
        if (finished_.wait_for(lock, limit, [this] { return done_; })) return;
        std::fprintf(stderr, "test did not finish within %lld seconds\n",
                     static_cast<long long>(limit.count()));
        std::fflush(stderr);
        // _Exit ends the process without running destructors or exit handlers, so a hung test
        // cannot block the shutdown.
        std::_Exit(3);
      }) {}

Watchdog::~Watchdog() {
  {
    std::lock_guard lock(mutex_);
    // done_ is set under the lock, so the thread cannot check it and then miss the notification.
    done_ = true;
  }
  finished_.notify_one();
  thread_.join();
}

RunningApp::RunningApp(const std::vector<std::string>& args) : args_(args) {
  args_.insert(args_.begin(), "KorvZeit");
  // argv_ points into the strings of args_, so args_ must not be changed after this point.
  for (std::string& arg : args_) argv_.push_back(arg.data());
  argv_.push_back(nullptr);
  argc_ = static_cast<int>(args_.size());
  // The handler is set before OnInit, so warnings from a failing command-line file are collected
  // too.
  CKorvZeitView::SetWarningHandler([this](const wxString& text) { warnings_.push_back(text); });
  app_ = new CKorvZeitApp;
  wxApp::SetInstance(app_);
  if (!wxEntryStart(argc_, argv_.data())) throw std::runtime_error("no display");
  loop_.reset(app_->GetTraits()->CreateEventLoop());
  // The loop is made active before OnInit, so events posted during startup have a loop to go to.
  wxEventLoopBase::SetActive(loop_.get());
  started_ = app_->CallOnInit();
  Pump();
}

RunningApp::~RunningApp() {
  if (CMainFrame* main = frame()) main->Close(true);
  // The pump lets the closed frame's deferred deletion happen before the toolkit is cleaned up.
  Pump();
  // OnExit runs only if OnInit succeeded.
  if (started_) app_->OnExit();
  wxEventLoopBase::SetActive(nullptr);
  loop_.reset();
  wxEntryCleanup();
  CKorvZeitView::SetWarningHandler(nullptr);
}

CKorvZeitDocManager& RunningApp::manager() const { return *app_->DocManager(); }

void RunningApp::SetTarget(const std::optional<int64_t>& targetSeconds) {
  OfficeSettings office = manager().Settings().office;
  office.targets.reset();
  // An empty optional leaves targets reset, which means no target at all.
  if (targetSeconds) office.targets = WeekdayTargets::MondayToFriday(*targetSeconds);
  manager().SetOffice(office);
}

CMainFrame* RunningApp::frame() const { return app_->MainFrame(); }

CReportCanvas& RunningApp::text() const {
  return *manager().Document()->View()->TextControl();
}

wxString RunningApp::Title() const { return frame()->GetTitle(); }

void RunningApp::Command(int id) {
  wxCommandEvent event(wxEVT_MENU, id);
  event.SetEventObject(frame());
  frame()->ProcessWindowEvent(event);
  Pump();
}

void RunningApp::Pump(int milliseconds) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
  // With 0 milliseconds this is a single pass without sleeping; Pump(300) repeats passes with 10
  // ms sleeps until 300 ms have passed.
  do {
    while (loop_->Pending()) loop_->Dispatch();
    app_->ProcessPendingEvents();
    app_->ProcessIdle();
    wxMilliSleep(milliseconds > 0 ? 10 : 0);
  } while (std::chrono::steady_clock::now() < end);
}

std::string ToUtf8(const wxString& text) { return text.utf8_string(); }

std::string CommandOutput(const std::string& command) {
  std::string text;
  if (std::FILE* pipe = popen(command.c_str(), "r")) {
    char buffer[4096];
    for (size_t got; (got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) text.append(buffer, got);
    pclose(pipe);
  }
  return text;
}

}  // namespace korvzeit::test
