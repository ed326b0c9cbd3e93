#include "printout.h"

#include <algorithm>

CKorvZeitPrintout::CKorvZeitPrintout(const wxString& title,
                                     std::shared_ptr<const korvzeit::ReportLines> lines,
                                     const std::vector<std::string>& heading)
    : CCairoPrintout(title), lines_(std::move(lines)), geometry_(korvzeit::MeasurePage(heading)) {
  Paginate();
}

// Rows line takes on the page: a line no longer in bytes than the page is
// wide in characters takes one, without counting its characters.
std::size_t CKorvZeitPrintout::RowsOf(std::size_t line) const {
  const std::size_t columns = geometry_.columns;
  if (lines_->Line(line).size() <= columns) return 1;
  return std::max<std::size_t>(1, (lines_->Length(line) + columns - 1) / columns);
}

void CKorvZeitPrintout::Paginate() {
  pageStarts_.assign(1, Place{});
  std::size_t onPage = 0;
  for (std::size_t line = 0; line < lines_->Count(); ++line) {
    const std::size_t rows = RowsOf(line);
    for (std::size_t row = 0; row < rows; ++row, ++onPage) {
      if (onPage < geometry_.linesPerPage) continue;
      pageStarts_.push_back({line, row});
      onPage = 0;
    }
  }
}

void CKorvZeitPrintout::DrawPage(cairo_t* cr, int page) const {
  const Place start = pageStarts_[static_cast<std::size_t>(page - 1)];
  std::vector<std::string> rows;
  std::vector<std::string> wrapped;
  for (std::size_t line = start.line; line < lines_->Count() && rows.size() < geometry_.linesPerPage; ++line) {
    wrapped.clear();
    korvzeit::WrapLine(lines_->Line(line), geometry_.columns, wrapped);
    const std::size_t from = line == start.line ? start.row : 0;
    for (std::size_t row = from; row < wrapped.size() && rows.size() < geometry_.linesPerPage; ++row)
      rows.push_back(std::move(wrapped[row]));
  }
  korvzeit::PagePainter(cr, geometry_, pageStarts_.size()).TextPage(static_cast<std::size_t>(page), rows);
}
