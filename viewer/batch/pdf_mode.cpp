#include "pdf_mode.h"

#include "report_heading.h"
#include "report_mode.h"
#include "summary_mode.h"
#include "summary_text.h"

namespace korvzeit {

BuiltPdf BuildPdfContent(const CommandLine& command, const PeriodMessage& tell) {
  BuiltPdf pdf;
  pdf.content.heading.push_back("KorvZeit: " + FileList(command.files));
  if (command.summary == SummaryBy::kNone) {
    CollectedReport report = CollectReport(command, tell);
    pdf.complete = report.complete;
    pdf.content.title = "Arbeitszeiten";
    pdf.content.heading.push_back(RangeLine(command.filter, report.first, report.last));
    pdf.content.lines = std::move(report.lines);
  } else {
    BuiltSummary built = BuildSummary(command, tell);
    pdf.complete = built.complete;
    pdf.content.title = SummaryTitle(command.summary);
    pdf.content.heading.push_back(RangeLine(command.filter, built.first, built.last));
    pdf.content.lines = SummaryReportLines(command, built);
    pdf.content.chart = std::move(built.summary);
  }
  if (std::optional<std::string> program = ProgramLine(command.filter)) {
    pdf.content.heading.back() += "   " + *program;
  }
  return pdf;
}

int RunPdfMode(const CommandLine& command, std::FILE* err) {
  const BuiltPdf pdf = BuildPdfContent(command, TellOn(err));
  std::string error;
  if (!WritePdf(command.pdfPath, pdf.content, error)) {
    std::fprintf(err, "KorvZeit: %s\n", error.c_str());
    return 1;
  }
  return pdf.complete ? 0 : 1;
}

}  // namespace korvzeit
