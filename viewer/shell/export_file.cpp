#include "export_file.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "batch_run.h"
#include "export_mode.h"
#include "file_error_text.h"
#include "pdf_mode.h"
#include "replace_file.h"
#include "summary_mode.h"

namespace korvzeit {
namespace {

// What the batch modes write on their error stream, gathered for the box.
class ErrorText {
 public:
  ErrorText() : stream_(open_memstream(&buffer_, &size_)) {}
  ~ErrorText() {
    if (stream_) std::fclose(stream_);
    std::free(buffer_);
  }
  ErrorText(const ErrorText&) = delete;
  ErrorText& operator=(const ErrorText&) = delete;
  std::FILE* stream() const { return stream_ ? stream_ : stderr; }
  std::string Text() {
    if (!stream_) return std::string();
    std::fflush(stream_);
    std::string text(buffer_, size_);
    while (!text.empty() && text.back() == '\n') text.pop_back();
    return text;
  }

 private:
  char* buffer_ = nullptr;
  std::size_t size_ = 0;
  std::FILE* stream_;
};

std::string Failed(const std::string& target, const std::string& why) {
  return "Der Export nach " + target + " ist fehlgeschlagen: " + why;
}

std::string TimesheetFailed(const std::string& target, const std::string& why) {
  return "Das Speichern des Arbeitszeitnachweises als " + target + " ist fehlgeschlagen: " + why;
}

// The command line of "KorvZeit --timesheet" for the window's choice:
// the month, the name (left out when empty), the account's options and the
// PDF, then the log.
std::vector<std::string> TimesheetArguments(const TimesheetMonth& month, const std::string& name,
                                            const OfficeSettings& office, const std::string& log,
                                            const std::string& target) {
  char monthText[16];
  std::snprintf(monthText, sizeof monthText, "%04d-%02d", month.year, month.month);
  std::vector<std::string> args = {std::string("--timesheet=") + monthText};
  if (!name.empty()) args.push_back("--name=" + name);
  for (std::string& option : OfficeOptions(office)) args.push_back(std::move(option));
  args.push_back("--pdf=" + target);
  args.push_back(log);
  return args;
}

std::optional<std::string> ExportText(CommandLine command, ExportFormat format, const std::string& target) {
  command.mode = RunMode::kExport;
  command.format = format;
  korv::ReplacementFile file;
  korv::FileError error;
  if (!file.open(target, error)) return Failed(target, FileErrorText(error));
  ErrorText messages;
  if (RunExportMode(command, file.stream(), messages.stream()) != 0) {
    file.discard();
    return Failed(target, messages.Text());
  }
  if (!file.commit(error)) return Failed(target, FileErrorText(error));
  return std::nullopt;
}

}  // namespace

std::optional<ExportKind> ExportKindOfName(const std::string& path) {
  const std::size_t dot = path.rfind('.');
  if (dot == std::string::npos || path.find('/', dot) != std::string::npos) return std::nullopt;
  std::string extension = path.substr(dot + 1);
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if (extension == "csv") return ExportKind::kCsv;
  if (extension == "json") return ExportKind::kJson;
  if (extension == "pdf") return ExportKind::kPdf;
  return std::nullopt;
}

std::optional<std::string> ExportToFile(const CommandLine& command, ExportKind kind, const std::string& target) {
  if (kind == ExportKind::kCsv) return ExportText(command, ExportFormat::kCsv, target);
  if (kind == ExportKind::kJson) return ExportText(command, ExportFormat::kJson, target);
  // A log that cannot be read whole gives no PDF at all, as it gives no
  // CSV or JSON; the writer replaces its target only when it is complete.
  ErrorText messages;
  const BuiltPdf pdf = BuildPdfContent(command, TellOn(messages.stream()));
  if (pdf.refusal) return Failed(target, *pdf.refusal);
  if (!pdf.complete) return Failed(target, messages.Text());
  std::string error;
  if (!WritePdf(target, pdf.content, error)) return Failed(target, error);
  return std::nullopt;
}

}  // namespace korvzeit

namespace korvzeit {

std::optional<std::string> ExportTimesheet(const TimesheetMonth& month, const std::string& name,
                                           const OfficeSettings& office, const std::string& log,
                                           const std::string& target) {
  const std::vector<std::string> args = TimesheetArguments(month, name, office, log, target);
  // The usage hint after a wrong call is for a terminal; the box takes the
  // message only.
  const ParsedCommandLine parsed = ParseCommandLine(args);
  if (!parsed.error.empty()) return TimesheetFailed(target, parsed.error);
  ErrorText output;
  ErrorText messages;
  if (RunWithoutWindow(args, output.stream(), messages.stream(), [] { return false; }) != 0)
    return TimesheetFailed(target, messages.Text());
  return std::nullopt;
}

}  // namespace korvzeit
