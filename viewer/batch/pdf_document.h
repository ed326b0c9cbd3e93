// The report or a summary as a PDF: A4 portrait, the lines in a fixed-width
// face as the window shows them, a heading on every page, "Seite n von m"
// at the foot, and for a summary a bar chart of its rows. Lines wider than
// the page go on in the next line; nothing is ever cut off. The window's
// print-out draws the same pages.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "page_layout.h"
#include "summary.h"

namespace korvzeit {

struct PdfContent {
  std::string title;                 // the document's title in its properties
  std::vector<std::string> heading;  // on top of every page (UTF-8)
  std::vector<std::string> lines;    // the report or summary text (UTF-8)
  std::optional<Summary> chart;      // a summary's rows, drawn after the text
};

// content laid out on pages once, to be drawn a page at a time on any
// cairo surface: a PDF's, a printer's or a preview's.
class PdfPages {
 public:
  explicit PdfPages(PdfContent content);
  std::size_t Count() const;
  // Draws page (from 1 to Count()) on cr, whose user units are points of
  // an A4 page.
  void Draw(cairo_t* cr, std::size_t page) const;

 private:
  PdfContent content_;
  PageGeometry geometry_;
  std::vector<std::string> rows_;  // the lines wrapped to the page
  std::size_t textPages_;
  double chartScale_;
};

// How many pages WritePdf would write for content.
std::size_t PdfPageCount(const PdfContent& content);

// Writes content into the file at target, which is replaced only when it
// is complete. False with the user's message in error otherwise.
bool WritePdf(const std::string& target, const PdfContent& content, std::string& error);

}  // namespace korvzeit
