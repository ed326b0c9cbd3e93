#include "report_cli.h"

#include <cerrno>
#include <cstring>
#include <string>

#include "report.h"

namespace korvzeit {
namespace {

constexpr const char* kReportSwitch = "--report";

// Lines are gathered into blocks of about 64 KiB before they go to out, so
// a long report costs few writes.
class StreamSink : public ReportSink {
 public:
  StreamSink(std::FILE* out, std::FILE* err) : out_(out), err_(err) { pending_.reserve(kBlock + 256); }

  void AppendLine(const std::string& text) override {
    pending_ += text;
    pending_ += '\n';
    if (pending_.size() >= kBlock) WritePending();
  }

  // The lines so far go out first, so a terminal shows them before the
  // failure that ended them.
  void ShowWarning(const std::string& text) override {
    WritePending();
    std::fflush(out_);
    std::fprintf(err_, "%s\n", text.c_str());
  }

  void WritePending() {
    std::fwrite(pending_.data(), 1, pending_.size(), out_);
    pending_.clear();
  }

 private:
  static constexpr std::size_t kBlock = 64 * 1024;
  std::FILE* out_;
  std::FILE* err_;
  std::string pending_;
};

bool HasReportSwitch(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], kReportSwitch) == 0) return true;
  }
  return false;
}

// A report that could not be written out (full disk, closed pipe) is not a
// success.
bool FlushOutput(std::FILE* out, std::FILE* err) {
  if (std::fflush(out) == 0 && !std::ferror(out)) return true;
  std::fprintf(err, "Fehler beim Schreiben der Ausgabe [%d]\n", errno);
  return false;
}

}  // namespace

int run_report_mode(int argc, char** argv, std::FILE* out, std::FILE* err) {
  if (!HasReportSwitch(argc, argv)) return -1;
  if (argc != 3 || std::strcmp(argv[1], kReportSwitch) != 0) {
    std::fputs("Aufruf: KorvZeit --report DATEI\n", err);
    return 1;
  }
  StreamSink sink(out, err);
  bool complete = ReportWorkingTimes(sink, argv[2]);
  sink.WritePending();
  bool written = FlushOutput(out, err);
  return complete && written ? 0 : 1;
}

}  // namespace korvzeit
