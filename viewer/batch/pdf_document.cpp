#include "pdf_document.h"

#include <cairo-pdf.h>
#include <cairo.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <memory>

#include "bar_parts.h"
#include "duration_text.h"
#include "file_error_text.h"
#include "interrupt_cleanup.h"
#include "replace_file.h"
#include "summary_text.h"

namespace korvzeit {
namespace {

// A4 in points, and the margins.
constexpr double kPageWidth = 595.28;
constexpr double kPageHeight = 841.89;
constexpr double kMargin = 42.5;  // 15 mm
// A face of a declared dependency, never whatever "Monospace" resolves to:
// the pages, and how many there are, must not depend on the machine.
constexpr char kFont[] = "DejaVu Sans Mono 10";
constexpr std::size_t kChartRowsPerPage = 31;

struct FreeLayout {
  void operator()(PangoLayout* layout) const { g_object_unref(layout); }
};
struct FreeFont {
  void operator()(PangoFontDescription* font) const { pango_font_description_free(font); }
};
using LayoutPtr = std::unique_ptr<PangoLayout, FreeLayout>;

// Where everything goes on a page, measured once with the face in use.
struct PageGeometry {
  double charWidth = 6;
  double lineHeight = 12;
  std::size_t columns = 80;
  std::vector<std::string> heading;  // wrapped to the columns
  double bodyTop = 0;
  double bodyBottom = 0;
  std::size_t linesPerPage = 1;
};

// Splits a UTF-8 line into pieces of at most columns characters.
void WrapLine(const std::string& line, std::size_t columns, std::vector<std::string>& out) {
  std::size_t start = 0, count = 0;
  for (std::size_t i = 0; i < line.size(); ++i) {
    const bool continuation = (static_cast<unsigned char>(line[i]) & 0xC0) == 0x80;
    if (continuation) continue;
    if (count == columns) {
      out.push_back(line.substr(start, i - start));
      start = i;
      count = 0;
    }
    ++count;
  }
  out.push_back(line.substr(start));
}

std::vector<std::string> Wrapped(const std::vector<std::string>& lines, std::size_t columns) {
  std::vector<std::string> out;
  out.reserve(lines.size());
  for (const std::string& line : lines) WrapLine(line, columns, out);
  return out;
}

PageGeometry Measure(PangoLayout* layout, const std::vector<std::string>& heading) {
  PageGeometry g;
  pango_layout_set_text(layout, "MMMMMMMMMM", -1);
  int width = 0, height = 0;
  pango_layout_get_size(layout, &width, &height);
  g.charWidth = std::max(1.0, width / 10.0 / PANGO_SCALE);
  g.lineHeight = std::max(1.0, static_cast<double>(height) / PANGO_SCALE);
  g.columns = std::max<std::size_t>(1, static_cast<std::size_t>((kPageWidth - 2 * kMargin) / g.charWidth));
  g.heading = Wrapped(heading, g.columns);
  g.bodyTop = kMargin + (g.heading.size() + 1) * g.lineHeight;
  g.bodyBottom = kPageHeight - kMargin - 2 * g.lineHeight;
  g.linesPerPage = std::max<std::size_t>(1, static_cast<std::size_t>((g.bodyBottom - g.bodyTop) / g.lineHeight));
  return g;
}

std::size_t ChartPages(const PdfContent& content) {
  if (!content.chart || content.chart->rows.empty()) return 0;
  return (content.chart->rows.size() + kChartRowsPerPage - 1) / kChartRowsPerPage;
}

std::string Joined(const std::vector<std::string>& lines, std::size_t first, std::size_t last) {
  std::string text;
  for (std::size_t i = first; i < last; ++i) {
    if (i > first) text += '\n';
    text += lines[i];
  }
  return text;
}

class PdfPainter {
 public:
  PdfPainter(cairo_t* cr, PangoLayout* layout, const PageGeometry& g, int pageCount)
      : cr_(cr), layout_(layout), g_(g), pageCount_(pageCount) {}

  void TextPage(const std::vector<std::string>& lines, std::size_t first, std::size_t last) {
    Frame();
    Text(Joined(lines, first, last), kMargin, g_.bodyTop);
    cairo_show_page(cr_);
  }

  void ChartPage(const Summary& summary, std::size_t first, std::size_t last, double scaleSeconds);
  void SetColour(const ChartColour& colour);

 private:
  void Text(const std::string& text, double x, double y) {
    pango_layout_set_text(layout_, text.data(), static_cast<int>(text.size()));
    cairo_move_to(cr_, x, y);
    pango_cairo_show_layout(cr_, layout_);
  }
  double TextWidth(const std::string& text) {
    pango_layout_set_text(layout_, text.data(), static_cast<int>(text.size()));
    int width = 0, height = 0;
    pango_layout_get_size(layout_, &width, &height);
    return static_cast<double>(width) / PANGO_SCALE;
  }
  // The heading, a rule under it, and the page number at the foot.
  void Frame() {
    ++page_;
    cairo_set_source_rgb(cr_, 0, 0, 0);
    Text(Joined(g_.heading, 0, g_.heading.size()), kMargin, kMargin);
    const double rule = kMargin + g_.heading.size() * g_.lineHeight + g_.lineHeight / 2;
    cairo_set_line_width(cr_, 0.5);
    cairo_move_to(cr_, kMargin, rule);
    cairo_line_to(cr_, kPageWidth - kMargin, rule);
    cairo_stroke(cr_);
    const std::string foot = "Seite " + std::to_string(page_) + " von " + std::to_string(pageCount_);
    Text(foot, (kPageWidth - TextWidth(foot)) / 2, kPageHeight - kMargin - g_.lineHeight);
  }

  cairo_t* cr_;
  PangoLayout* layout_;
  const PageGeometry& g_;
  int pageCount_;
  int page_ = 0;
};

void PdfPainter::SetColour(const ChartColour& colour) {
  cairo_set_source_rgb(cr_, colour.red, colour.green, colour.blue);
}

// Hours as bars from a common left edge, one row each, the value beside
// the bar; the target of each row is a point on a red line.
void PdfPainter::ChartPage(const Summary& summary, std::size_t first, std::size_t last,
                           double scaleSeconds) {
  Frame();
  const double lh = g_.lineHeight;
  double y = g_.bodyTop;
  Text(SummaryTitle(summary.by) + " in Stunden", kMargin, y);
  y += 1.5 * lh;
  // The legend: the bar, or each program's part of it.
  const std::vector<BarPart> parts = BarParts(summary, "Arbeitszeit");
  double legendX = kMargin;
  for (const BarPart& part : parts) {
    SetColour(part.colour);
    cairo_rectangle(cr_, legendX, y + lh * 0.2, lh, lh * 0.6);
    cairo_fill(cr_);
    cairo_set_source_rgb(cr_, 0, 0, 0);
    Text(part.label, legendX + 1.5 * lh, y);
    legendX += 15 * g_.charWidth;
  }
  if (summary.hasTarget) {
    const double x = legendX;
    SetColour(TargetColour());
    cairo_set_line_width(cr_, 1.5);
    cairo_move_to(cr_, x, y + lh / 2);
    cairo_line_to(cr_, x + lh, y + lh / 2);
    cairo_stroke(cr_);
    cairo_set_source_rgb(cr_, 0, 0, 0);
    Text("Soll", x + 1.5 * lh, y);
  }
  y += 2 * lh;

  std::size_t keyWidth = 5;
  for (const SummaryRow& row : summary.rows) keyWidth = std::max(keyWidth, row.key.size());
  const double left = kMargin + (keyWidth + 1) * g_.charWidth;
  const double right = kPageWidth - kMargin - 9 * g_.charWidth;
  const double barWidth = right - left;
  const double top = y;
  const double bottom = g_.bodyBottom - 2 * lh;
  const double rowHeight = std::min(3 * lh, (bottom - top) / static_cast<double>(last - first));
  const auto xOf = [&](int64_t seconds) {
    return left + barWidth * std::clamp(seconds / scaleSeconds, 0.0, 1.0);
  };

  // Grid lines at whole hours, at most ten of them.
  const double hours = scaleSeconds / 3600;
  int step = 1;
  for (int s : {1, 2, 5, 10, 20, 50, 100, 200, 500, 1000, 2000, 5000, 10000}) {
    step = s;
    if (hours / s <= 10) break;
  }
  const double gridBottom = top + rowHeight * (last - first);
  cairo_set_line_width(cr_, 0.3);
  for (int h = 0; h <= hours; h += step) {
    const double x = xOf(int64_t{h} * 3600);
    cairo_set_source_rgb(cr_, 0.6, 0.6, 0.6);
    cairo_move_to(cr_, x, top);
    cairo_line_to(cr_, x, gridBottom);
    cairo_stroke(cr_);
    cairo_set_source_rgb(cr_, 0, 0, 0);
    const std::string label = std::to_string(h);
    Text(label, x - TextWidth(label) / 2, gridBottom + lh / 4);
  }

  for (std::size_t i = first; i < last; ++i) {
    const SummaryRow& row = summary.rows[i];
    const double rowTop = top + rowHeight * (i - first);
    cairo_set_source_rgb(cr_, 0, 0, 0);
    Text(row.key, kMargin, rowTop + (rowHeight - lh) / 2);
    // The parts stacked in the order of the legend.
    const std::vector<int64_t> seconds = PartSeconds(summary, row);
    int64_t done = 0;
    for (std::size_t p = 0; p < parts.size(); ++p) {
      SetColour(parts[p].colour);
      cairo_rectangle(cr_, xOf(done), rowTop + rowHeight * 0.15, xOf(done + seconds[p]) - xOf(done),
                      rowHeight * 0.7);
      cairo_fill(cr_);
      done += seconds[p];
    }
    cairo_set_source_rgb(cr_, 0, 0, 0);
    Text(FormatHoursMinutes(row.seconds), right + g_.charWidth, rowTop + (rowHeight - lh) / 2);
  }
  if (summary.hasTarget) {
    SetColour(TargetColour());
    cairo_set_line_width(cr_, 1.5);
    for (std::size_t i = first; i < last; ++i) {
      const double rowTop = top + rowHeight * (i - first);
      const double x = xOf(summary.rows[i].targetSeconds);
      // Each row's target as a step across its bar, joined to the next.
      if (i == first) cairo_move_to(cr_, x, rowTop);
      else cairo_line_to(cr_, x, rowTop);
      cairo_line_to(cr_, x, rowTop + rowHeight);
    }
    cairo_stroke(cr_);
  }
  cairo_show_page(cr_);
}

double ChartScale(const Summary& summary) {
  int64_t most = 3600;
  for (const SummaryRow& row : summary.rows) most = std::max({most, row.seconds, row.targetSeconds});
  return static_cast<double>(most);
}

cairo_status_t WriteToStream(void* closure, const unsigned char* data, unsigned int length) {
  auto* stream = static_cast<std::FILE*>(closure);
  return std::fwrite(data, 1, length, stream) == length ? CAIRO_STATUS_SUCCESS
                                                        : CAIRO_STATUS_WRITE_ERROR;
}

cairo_status_t WriteNowhere(void*, const unsigned char*, unsigned int) { return CAIRO_STATUS_SUCCESS; }

// The layout that sets the text on cr in the PDF's face.
LayoutPtr TextLayout(cairo_t* cr) {
  // Pango measures in pixels of 96 to the inch unless told; the PDF's
  // units are points, 72 to the inch, so that 10 points stay 10 points.
  PangoContext* context = pango_cairo_create_context(cr);
  pango_cairo_context_set_resolution(context, 72);
  LayoutPtr layout(pango_layout_new(context));
  g_object_unref(context);
  std::unique_ptr<PangoFontDescription, FreeFont> font(pango_font_description_from_string(kFont));
  pango_layout_set_font_description(layout.get(), font.get());
  return layout;
}

std::size_t TextPages(std::size_t lines, const PageGeometry& g) {
  return std::max<std::size_t>(1, (lines + g.linesPerPage - 1) / g.linesPerPage);
}

// Everything drawn on surface; false when cairo failed on the way.
bool Paint(cairo_surface_t* surface, const PdfContent& content) {
  cairo_t* cr = cairo_create(surface);
  LayoutPtr layout = TextLayout(cr);
  const PageGeometry g = Measure(layout.get(), content.heading);
  const std::vector<std::string> lines = Wrapped(content.lines, g.columns);
  const std::size_t textPages = TextPages(lines.size(), g);
  const int pageCount = static_cast<int>(textPages + ChartPages(content));
  PdfPainter painter(cr, layout.get(), g, pageCount);
  for (std::size_t page = 0; page < textPages; ++page) {
    const std::size_t first = page * g.linesPerPage;
    painter.TextPage(lines, first, std::min(lines.size(), first + g.linesPerPage));
  }
  if (content.chart) {
    const double scale = ChartScale(*content.chart);
    const std::size_t rows = content.chart->rows.size();
    for (std::size_t first = 0; first < rows; first += kChartRowsPerPage) {
      painter.ChartPage(*content.chart, first, std::min(rows, first + kChartRowsPerPage), scale);
    }
  }
  const bool ok = cairo_status(cr) == CAIRO_STATUS_SUCCESS;
  layout.reset();
  cairo_destroy(cr);
  return ok;
}

}  // namespace

std::size_t PdfPageCount(const PdfContent& content) {
  cairo_surface_t* surface = cairo_pdf_surface_create_for_stream(WriteNowhere, nullptr, kPageWidth, kPageHeight);
  cairo_t* cr = cairo_create(surface);
  LayoutPtr layout = TextLayout(cr);
  const PageGeometry g = Measure(layout.get(), content.heading);
  const std::size_t pages = TextPages(Wrapped(content.lines, g.columns).size(), g) + ChartPages(content);
  layout.reset();
  cairo_destroy(cr);
  cairo_surface_destroy(surface);
  return pages;
}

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
  bool ok = Paint(surface, content);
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
