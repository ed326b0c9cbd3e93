// --pdf=OUT.pdf, and what printing prints: the report or a summary laid
// out on A4 pages.
#pragma once

#include <cstddef>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "calendar_date.h"
#include "command_line.h"
#include "pdf_document.h"
#include "period_set.h"
#include "summary_mode.h"

namespace korvzeit {

// The most pages a PDF (or a print-out) has: more are of no use to a
// reader, and a long log or a far range would take minutes and gigabytes.
inline constexpr std::size_t kMaxPdfPages = 2000;

struct BuiltPdf {
  PdfContent content;
  bool complete = true;  // false when a file failed
  // Why no PDF is to be made of it (too many pages or summary rows).
  std::optional<std::string> refusal;
};

// The lines on top of every page: the files, the days (the filter's, else
// first to last) and the program chosen.
std::vector<std::string> PdfHeading(const CommandLine& command, const std::optional<CalendarDate>& first,
                                    const std::optional<CalendarDate>& last);

// The report (or with --summary the summary and its chart) of the
// command's files; warnings and failures go to tell.
BuiltPdf BuildPdfContent(const CommandLine& command, const PeriodMessage& tell);

// The PDF of a summary already made for command.
BuiltPdf SummaryPdfContent(const CommandLine& command, BuiltSummary built);

// --pdf: exit status 0; 1 when a file failed (an existing PDF is then left
// as it was) or the PDF could not be written; 2 when it is refused as too
// long.
int RunPdfMode(const CommandLine& command, std::FILE* err);

// Writes pdf to the command's PDF file, with the exit status of --pdf.
int WriteBuiltPdf(const CommandLine& command, const BuiltPdf& pdf, std::FILE* err);

}  // namespace korvzeit
