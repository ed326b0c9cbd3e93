// One page layout for the PDF and the print-out: A4 in points, a heading
// on top of every page with a rule under it, "Seite n von m" at the foot,
// the lines in a fixed-width face, and a summary's bar chart. The face is
// measured once on a PDF surface, and every surface (the PDF's, a
// printer's, a preview's) draws with the PDF's font options, so each gets
// the very pages the PDF has.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "bar_parts.h"
#include "summary.h"

typedef struct _cairo cairo_t;

namespace korvzeit {

// A4 in points.
inline constexpr double kPageWidth = 595.28;
inline constexpr double kPageHeight = 841.89;

// Where everything goes on a page.
struct PageGeometry {
  double charWidth = 6;
  double lineHeight = 12;
  std::size_t columns = 80;
  std::vector<std::string> heading;  // wrapped to the columns
  double bodyTop = 0;
  double bodyBottom = 0;
  std::size_t linesPerPage = 1;
};

// The geometry of pages under heading (UTF-8 lines).
PageGeometry MeasurePage(const std::vector<std::string>& heading);

// Splits a UTF-8 line into rows of at most columns characters; nothing is
// ever cut off.
void WrapLine(std::string_view line, std::size_t columns, std::vector<std::string>& out);

// Pages a summary's chart takes, and the hours its bars are scaled to.
std::size_t ChartPageCount(const Summary& summary);
double ChartScale(const Summary& summary);

// Draws pages on cr, whose user units are points of the page; showing a
// page (or ending it on a printer) is the caller's.
class PagePainter {
 public:
  PagePainter(cairo_t* cr, const PageGeometry& geometry, std::size_t pageCount);
  ~PagePainter();
  PagePainter(const PagePainter&) = delete;
  PagePainter& operator=(const PagePainter&) = delete;

  // Page number page (from 1) with rows of text, each at most the columns.
  void TextPage(std::size_t page, const std::vector<std::string>& rows);
  // Page number page with the chart of the rows first to last of summary.
  void ChartPage(std::size_t page, const Summary& summary, std::size_t first, std::size_t last,
                 double scaleSeconds);
  // The rows of summary that chart page index (from 0) shows.
  static std::pair<std::size_t, std::size_t> ChartRows(const Summary& summary, std::size_t index);

 private:
  struct Face;
  void Text(const std::string& text, double x, double y);
  double TextWidth(const std::string& text);
  void Frame(std::size_t page);
  void SetColour(const ChartColour& colour);

  cairo_t* cr_;
  std::unique_ptr<Face> face_;
  const PageGeometry& g_;
  std::size_t pageCount_;
};

}  // namespace korvzeit
