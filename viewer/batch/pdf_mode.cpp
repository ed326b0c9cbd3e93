#include "pdf_mode.h"

#include "report_heading.h"
#include "report_mode.h"
#include "summary_mode.h"
#include "summary_text.h"
#include "text_output.h"

namespace korvzeit {
namespace {

// No A4 page at 10 points holds this many lines: a report cut here has more
// pages than a PDF may have.
constexpr std::size_t kMaxLinesPerPage = 100;

std::string TooManyPages(const std::string& count) {
  return "Das PDF hätte " + count + " Seiten, mehr als " + std::to_string(kMaxPdfPages) + ".\n" +
         "Bitte den Zeitraum mit --from und --to oder mit --program eingrenzen, oder mit --summary "
         "zusammenfassen.";
}

void RefuseTooManyPages(BuiltPdf& pdf) {
  if (const std::size_t pages = PdfPageCount(pdf.content); pages > kMaxPdfPages) {
    pdf.refusal = TooManyPages(std::to_string(pages));
  }
}

}  // namespace

std::vector<std::string> PdfHeading(const CommandLine& command, const std::optional<CalendarDate>& first,
                                    const std::optional<CalendarDate>& last) {
  std::vector<std::string> heading{"KorvZeit: " + FileList(command.files), RangeLine(command.filter, first, last)};
  if (std::optional<std::string> program = ProgramLine(command.filter)) heading.back() += "   " + *program;
  return heading;
}

BuiltPdf BuildPdfContent(const CommandLine& command, const PeriodMessage& tell) {
  BuiltPdf pdf;
  if (command.summary == SummaryBy::kNone) {
    CollectedReport report = CollectReport(command, tell, (kMaxPdfPages + 1) * kMaxLinesPerPage);
    if (report.cut) {
      pdf.refusal = TooManyPages("mehr als " + std::to_string(kMaxPdfPages));
      return pdf;
    }
    pdf.complete = report.complete;
    pdf.content.title = "Arbeitszeiten";
    pdf.content.heading = PdfHeading(command, report.first, report.last);
    pdf.content.lines = std::move(report.lines);
  } else {
    return SummaryPdfContent(command, BuildSummary(command, tell));
  }
  RefuseTooManyPages(pdf);
  return pdf;
}

BuiltPdf SummaryPdfContent(const CommandLine& command, BuiltSummary built) {
  BuiltPdf pdf;
  if (built.refusal) {
    pdf.refusal = std::move(built.refusal);
    return pdf;
  }
  pdf.complete = built.complete;
  pdf.content.title = SummaryTitle(command.summary);
  pdf.content.heading = PdfHeading(command, built.first, built.last);
  pdf.content.lines = SummaryReportLines(command, built);
  pdf.content.chart = std::move(built.summary);
  RefuseTooManyPages(pdf);
  return pdf;
}

int RunPdfMode(const CommandLine& command, std::FILE* err) {
  return WriteBuiltPdf(command, BuildPdfContent(command, TellOn(err)), err);
}

int WriteBuiltPdf(const CommandLine& command, const BuiltPdf& pdf, std::FILE* err) {
  if (pdf.refusal) {
    PrintMessage(err, *pdf.refusal);
    return kUsageStatus;
  }
  // A PDF of a part of the logs would pass for the whole: an existing one
  // is better left as it was.
  if (!pdf.complete) {
    PrintMessage(err, "Die PDF-Datei " + command.pdfPath + " wurde nicht geschrieben.");
    return 1;
  }
  std::string error;
  if (!WritePdf(command.pdfPath, pdf.content, error)) {
    PrintMessage(err, error);
    return 1;
  }
  return 0;
}

}  // namespace korvzeit
