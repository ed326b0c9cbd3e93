#include "print_mode.h"

#include <stdlib.h>

#include <filesystem>

#include "pdf_mode.h"
#include "print_texts.h"
#include "spooler.h"

namespace korvzeit {
namespace {

std::string TemporaryFolder() {
  std::error_code ignored;
  std::filesystem::path base = std::filesystem::temp_directory_path(ignored);
  if (base.empty()) base = "/tmp";
  return (base / "korvzeit-print-XXXXXX").string();
}

// The spooler shows the file's name as the job's name.
std::string JobName(const CommandLine& command) {
  std::string name = std::filesystem::path(command.files.front()).filename().string();
  if (name.empty()) name = "KorvZeit";
  return name + ".pdf";
}

}  // namespace

PrintOutcome PrintCommand(const CommandLine& command, const PeriodMessage& tell) {
  const BuiltPdf pdf = BuildPdfContent(command, tell);
  if (pdf.refusal) return {false, pdf.refusal};
  if (!pdf.complete) return {};
  // A folder only this user can enter, so that nobody can put something
  // else in the print file's place; it goes with everything in it.
  std::string folder = TemporaryFolder();
  if (!mkdtemp(folder.data())) return {false, std::string(text::kPrintFailed) + text::kNoPrintFile};
  struct RemoveFolder {
    std::string path;
    ~RemoveFolder() {
      std::error_code ignored;
      std::filesystem::remove_all(path, ignored);
    }
  } removeFolder{folder};
  const std::string file = folder + "/" + JobName(command);
  std::string error;
  if (!WritePdf(file, pdf.content, error)) {
    return {false, std::string(text::kPrintFailed) + text::kNoPrintFile};
  }
  std::optional<std::string> failure = SpoolPrintFile(file, command.printer);
  return {!failure, failure};
}

}  // namespace korvzeit
