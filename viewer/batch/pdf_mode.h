// --pdf=OUT.pdf, and what printing prints: the report or a summary laid
// out on A4 pages.
#pragma once

#include <cstdio>

#include "command_line.h"
#include "pdf_document.h"
#include "period_set.h"

namespace korvzeit {

struct BuiltPdf {
  PdfContent content;
  bool complete = true;  // false when a file failed
};

// The report (or with --summary the summary and its chart) of the
// command's files; warnings and failures go to tell.
BuiltPdf BuildPdfContent(const CommandLine& command, const PeriodMessage& tell);

// --pdf: exit status 0, or 1 when a file failed (the PDF then holds the
// others) or the PDF could not be written.
int RunPdfMode(const CommandLine& command, std::FILE* err);

}  // namespace korvzeit
