#include "export_file.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>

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
