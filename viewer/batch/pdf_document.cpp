#include "pdf_document.h"

#include <cairo-pdf.h>
#include <cairo.h>

#include <algorithm>
#include <cstdio>

#include "file_error_text.h"
#include "interrupt_cleanup.h"
#include "replace_file.h"

namespace korvzeit {
namespace {

cairo_status_t WriteToStream(void* closure, const unsigned char* data, unsigned int length) {
  auto* stream = static_cast<std::FILE*>(closure);
  return std::fwrite(data, 1, length, stream) == length ? CAIRO_STATUS_SUCCESS
                                                        : CAIRO_STATUS_WRITE_ERROR;
}

// Every page drawn on surface; false when cairo failed on the way.
bool Paint(cairo_surface_t* surface, const PdfPages& pages) {
  cairo_t* cr = cairo_create(surface);
  for (std::size_t page = 1; page <= pages.Count(); ++page) {
    pages.Draw(cr, page);
    cairo_show_page(cr);
  }
  const bool ok = cairo_status(cr) == CAIRO_STATUS_SUCCESS;
  cairo_destroy(cr);
  return ok;
}

std::vector<std::string> Wrapped(const std::vector<std::string>& lines, std::size_t columns) {
  std::vector<std::string> out;
  out.reserve(lines.size());
  for (const std::string& line : lines) WrapLine(line, columns, out);
  return out;
}

}  // namespace

PdfPages::PdfPages(PdfContent content)
    : content_(std::move(content)),
      geometry_(MeasurePage(content_.heading)),
      rows_(Wrapped(content_.lines, geometry_.columns)),
      textPages_(std::max<std::size_t>(1, (rows_.size() + geometry_.linesPerPage - 1) / geometry_.linesPerPage)),
      chartScale_(content_.chart ? ChartScale(*content_.chart) : 1) {}

std::size_t PdfPages::Count() const {
  return textPages_ + (content_.chart ? ChartPageCount(*content_.chart) : 0);
}

void PdfPages::Draw(cairo_t* cr, std::size_t page) const {
  PagePainter painter(cr, geometry_, Count());
  if (page <= textPages_) {
    const std::size_t first = std::min(rows_.size(), (page - 1) * geometry_.linesPerPage);
    const std::size_t last = std::min(rows_.size(), first + geometry_.linesPerPage);
    painter.TextPage(page, std::vector<std::string>(rows_.begin() + first, rows_.begin() + last));
    return;
  }
  const auto [first, last] = PagePainter::ChartRows(*content_.chart, page - 1 - textPages_);
  painter.ChartPage(page, *content_.chart, first, last, chartScale_);
}

std::size_t PdfPageCount(const PdfContent& content) { return PdfPages(content).Count(); }

bool WritePdf(const std::string& target, const PdfContent& content, std::string& error) {
  korv::ReplacementFile file;
  korv::FileError fileError;
  if (!file.open(target, fileError)) {
    error = "Fehler beim Schreiben der PDF-Datei: " + FileErrorText(fileError);
    return false;
  }
  // Ctrl-C while the pages are drawn leaves no temporary behind.
  const korv::TemporaryRemovedOnInterrupt cleanup(file.temporary());
  cairo_surface_t* surface =
      cairo_pdf_surface_create_for_stream(WriteToStream, file.stream(), kPageWidth, kPageHeight);
  cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_TITLE, content.title.c_str());
  cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_CREATOR, "KorvZeit");
  bool ok = Paint(surface, PdfPages(content));
  cairo_surface_finish(surface);
  ok = ok && cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS;
  cairo_surface_destroy(surface);
  if (!ok) {
    file.discard();
    error = "Fehler beim Schreiben der PDF-Datei " + target;
    return false;
  }
  if (!file.commit(fileError)) {
    error = "Fehler beim Schreiben der PDF-Datei: " + FileErrorText(fileError);
    return false;
  }
  return true;
}

}  // namespace korvzeit
