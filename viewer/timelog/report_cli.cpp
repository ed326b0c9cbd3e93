#include "report_cli.h"

#include <cerrno>
#include <cstring>
#include <string>

#include "report.h"

namespace korvzeit {
namespace {

constexpr const char* kReportSwitch = "--report";

class StreamSink : public ReportSink {
 public:
  StreamSink(std::FILE* out, std::FILE* err) : out_(out), err_(err) {}

  void AppendLine(const std::string& text) override {
    std::fwrite(text.data(), 1, text.size(), out_);
    std::fputc('\n', out_);
  }

  // The lines so far go out first, so a terminal shows them before the
  // failure that ended them.
  void ShowWarning(const std::string& text) override {
    std::fflush(out_);
    std::fprintf(err_, "%s\n", text.c_str());
  }

 private:
  std::FILE* out_;
  std::FILE* err_;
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
  bool written = FlushOutput(out, err);
  return complete && written ? 0 : 1;
}

}  // namespace korvzeit
