#include "printout.h"

#include <gtest/gtest.h>

#include <cairo-pdf.h>
#include <cairo.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <sstream>

#include "pdf_document.h"

namespace korvzeit {
namespace {

// Pages drawn into a PDF and read back by pdftotext, one text a page.
std::vector<std::string> PageTexts(std::size_t count, const std::function<void(cairo_t*, std::size_t)>& draw) {
  std::string pattern = (std::filesystem::temp_directory_path() / "korvzeit-printout-XXXXXX").string();
  if (!mkdtemp(pattern.data())) return {};
  const std::filesystem::path pdf = std::filesystem::path(pattern) / "pages.pdf";
  cairo_surface_t* surface = cairo_pdf_surface_create(pdf.c_str(), kPageWidth, kPageHeight);
  cairo_t* cr = cairo_create(surface);
  for (std::size_t page = 1; page <= count; ++page) {
    draw(cr, page);
    cairo_show_page(cr);
  }
  cairo_destroy(cr);
  cairo_surface_destroy(surface);
  std::string text;
  if (std::FILE* pipe = popen(("pdftotext '" + pdf.string() + "' -").c_str(), "r")) {
    char buffer[4096];
    for (size_t got; (got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) text.append(buffer, got);
    pclose(pipe);
  }
  std::filesystem::remove_all(pattern);
  std::vector<std::string> pages;
  std::istringstream in(text);
  for (std::string page; std::getline(in, page, '\f');) pages.push_back(page);
  return pages;
}

std::string Numbered(std::size_t i) { return "Zeile " + std::to_string(i); }

struct LinesCase {
  const char* name;
  std::function<std::vector<std::string>(const PageGeometry&)> lines;
};

// The report's print-out, which pages its lines as it draws them, has the
// pages the PDF of the same lines has: at each edge of a page and of a row.
TEST(ReportPrintout, HasThePagesOfThePdfOfItsLines) {
  const std::vector<std::string> heading = {"KorvZeit: /tmp/a.kvz", "Zeitraum: 2024-03-04 bis 2024-03-08"};
  const auto many = [](std::size_t count) {
    std::vector<std::string> lines;
    for (std::size_t i = 0; i < count; ++i) lines.push_back(Numbered(i));
    return lines;
  };
  const LinesCase cases[] = {
      {"no line", [&](const PageGeometry&) { return many(0); }},
      {"a page full", [&](const PageGeometry& g) { return many(g.linesPerPage); }},
      {"one line more", [&](const PageGeometry& g) { return many(g.linesPerPage + 1); }},
      {"a wide line across the page's end",
       [&](const PageGeometry& g) {
         std::vector<std::string> lines = many(g.linesPerPage - 1);
         lines.push_back(std::string(2 * g.columns + 5, 'x'));
         for (std::string& line : many(g.linesPerPage)) lines.push_back(line);
         return lines;
       }},
      {"lines as wide as the page, and one more character, in umlauts",
       [&](const PageGeometry& g) {
         std::vector<std::string> lines = many(g.linesPerPage - 2);
         std::string wide;
         for (std::size_t i = 0; i < g.columns; ++i) wide += "ä";
         lines.push_back(wide);
         lines.push_back(wide + "ö");
         lines.push_back(wide);
         return lines;
       }},
  };
  const PageGeometry geometry = MeasurePage(heading);
  for (const LinesCase& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<std::string> lines = c.lines(geometry);
    auto report = std::make_shared<ReportLines>();
    for (const std::string& line : lines) report->Append(line);
    const CKorvZeitPrintout printout("a.kvz", report, heading);
    const PdfPages pdf(PdfContent{"", heading, lines, std::nullopt});
    ASSERT_EQ(static_cast<std::size_t>(printout.PageCount()), pdf.Count());
    EXPECT_EQ(PageTexts(pdf.Count(), [&](cairo_t* cr, std::size_t page) { printout.DrawPage(cr, static_cast<int>(page)); }),
              PageTexts(pdf.Count(), [&](cairo_t* cr, std::size_t page) { pdf.Draw(cr, page); }));
  }
}

}  // namespace
}  // namespace korvzeit
