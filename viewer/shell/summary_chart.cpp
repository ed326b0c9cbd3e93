#include "summary_chart.h"

#include <wx/dcbuffer.h>
#include <wx/graphics.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "duration_text.h"

namespace {

constexpr double kMargin = 8;
constexpr double kAxisRoom = 48;   // left of the bars, for the hour labels
constexpr double kLabelRoom = 18;  // under the bars, for the row keys

// At least this many pixels per bar: neighbouring rows share a bar when
// there are more rows than that leaves room for.
constexpr double kNarrowestBar = 3;

// The bars for a chart width pixels wide: the rows, or runs of
// neighbouring rows summed, each keyed by its first row.
std::vector<korvzeit::SummaryRow> Bars(const std::vector<korvzeit::SummaryRow>& rows, double width) {
  const auto room = static_cast<std::size_t>(std::max(1.0, width / kNarrowestBar));
  if (rows.size() <= room) return rows;
  const std::size_t run = (rows.size() + room - 1) / room;
  std::vector<korvzeit::SummaryRow> bars;
  for (std::size_t i = 0; i < rows.size(); i += run) {
    korvzeit::SummaryRow bar;
    bar.key = rows[i].key;
    for (std::size_t j = i; j < std::min(rows.size(), i + run); ++j) {
      bar.seconds += rows[j].seconds;
      bar.targetSeconds += rows[j].targetSeconds;
    }
    bars.push_back(std::move(bar));
  }
  return bars;
}

// The highest value the chart must show: the longest bar or the target.
int64_t ChartTop(const std::vector<korvzeit::SummaryRow>& rows, bool hasTarget) {
  int64_t top = 3600;
  for (const korvzeit::SummaryRow& row : rows) {
    top = std::max(top, row.seconds);
    if (hasTarget) top = std::max(top, row.targetSeconds);
  }
  // Whole hours, so that the scale's labels are round.
  return (top + 3599) / 3600 * 3600;
}

}  // namespace

CSummaryChart::CSummaryChart(wxWindow* parent)
    : wxWindow(parent, wxID_ANY, wxDefaultPosition, wxSize(-1, 160), wxFULL_REPAINT_ON_RESIZE) {
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  Bind(wxEVT_PAINT, &CSummaryChart::OnPaint, this);
  Bind(wxEVT_SIZE, &CSummaryChart::OnSize, this);
}

void CSummaryChart::SetSummary(const korvzeit::Summary& summary) {
  summary_ = summary;
  Refresh();
}

void CSummaryChart::OnSize(wxSizeEvent& event) {
  Refresh();
  event.Skip();
}

void CSummaryChart::OnPaint(wxPaintEvent&) {
  wxAutoBufferedPaintDC dc(this);
  dc.SetBackground(*wxWHITE_BRUSH);
  dc.Clear();
  std::unique_ptr<wxGraphicsContext> gc(wxGraphicsContext::Create(dc));
  if (!gc || summary_.rows.empty()) return;
  const wxSize size = GetClientSize();
  const double left = kMargin + kAxisRoom, top = kMargin;
  const double width = size.x - left - kMargin, height = size.y - top - kMargin - kLabelRoom;
  if (width <= 0 || height <= 0) return;
  const std::vector<korvzeit::SummaryRow> rows = Bars(summary_.rows, width);
  const int64_t chartTop = ChartTop(rows, summary_.hasTarget);
  const double scale = height / static_cast<double>(chartTop);
  const double bottom = top + height;
  gc->SetFont(GetFont(), *wxBLACK);

  // The scale: the axis and its top in hours.
  gc->SetPen(wxPen(*wxBLACK, 1));
  gc->StrokeLine(left, top, left, bottom);
  gc->StrokeLine(left, bottom, left + width, bottom);
  const wxString topLabel = wxString::FromUTF8(korvzeit::FormatHoursMinutes(chartTop));
  double labelWidth = 0, labelHeight = 0;
  gc->GetTextExtent(topLabel, &labelWidth, &labelHeight);
  gc->DrawText(topLabel, left - labelWidth - 4, top);
  gc->DrawText("0:00", left - labelWidth - 4, bottom - labelHeight);

  const double slot = width / static_cast<double>(rows.size());
  const double bar = std::max(1.0, slot * 0.7);
  gc->SetPen(*wxTRANSPARENT_PEN);
  gc->SetBrush(wxBrush(wxColour(70, 110, 170)));
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const double h = static_cast<double>(rows[i].seconds) * scale;
    gc->DrawRectangle(left + slot * static_cast<double>(i) + (slot - bar) / 2, bottom - h, bar, h);
  }
  // The keys where they fit; otherwise only the first and the last.
  double keyWidth = 0;
  gc->GetTextExtent(wxString::FromUTF8(rows.front().key), &keyWidth, &labelHeight);
  const std::size_t step =
      keyWidth + 6 <= slot ? 1 : std::max<std::size_t>(1, rows.size() - 1);
  for (std::size_t i = 0; i < rows.size(); i += step) {
    const wxString key = wxString::FromUTF8(rows[i].key);
    double w = 0;
    gc->GetTextExtent(key, &w, &labelHeight);
    const double x = std::clamp(left + slot * (static_cast<double>(i) + 0.5) - w / 2, left, left + width - w);
    gc->DrawText(key, x, bottom + 2);
  }
  if (!summary_.hasTarget) return;
  // The target of each row as a red step line over the bars.
  gc->SetPen(wxPen(wxColour(200, 30, 30), 2));
  wxGraphicsPath line = gc->CreatePath();
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const double y = bottom - static_cast<double>(rows[i].targetSeconds) * scale;
    const double x = left + slot * static_cast<double>(i);
    if (i == 0) line.MoveToPoint(x, y);
    else line.AddLineToPoint(x, y);
    line.AddLineToPoint(x + slot, y);
  }
  gc->StrokePath(line);
}
