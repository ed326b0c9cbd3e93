#include "summary_chart.h"

#include <wx/dcbuffer.h>
#include <wx/graphics.h>

#include <algorithm>
#include <memory>

#include "chart_texts.h"

namespace {

constexpr int kMargin = 8;
// The widest hour label the scale may need, measured for its room.
constexpr char kWidestTick[] = "00000:00";

wxString Utf8(const std::string& text) { return wxString::FromUTF8(text.data(), text.size()); }

wxColour ColourOf(const korvzeit::ChartColour& colour) {
  const auto byte = [](double share) { return static_cast<unsigned char>(share * 255 + 0.5); };
  return wxColour(byte(colour.red), byte(colour.green), byte(colour.blue));
}

}  // namespace

CSummaryChart::CSummaryChart(wxWindow* parent)
    : wxWindow(parent, wxID_ANY, wxDefaultPosition, wxSize(-1, 160), wxFULL_REPAINT_ON_RESIZE) {
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  Bind(wxEVT_PAINT, &CSummaryChart::OnPaint, this);
  Bind(wxEVT_SIZE, &CSummaryChart::OnSize, this);
  Bind(wxEVT_MOTION, &CSummaryChart::OnMotion, this);
  Bind(wxEVT_LEAVE_WINDOW, [this](wxMouseEvent& event) {
    UnsetToolTip();
    event.Skip();
  });
}

void CSummaryChart::SetSummary(korvzeit::Summary summary) {
  summary_ = std::move(summary);
  Relayout();
  Refresh();
}

void CSummaryChart::OnSize(wxSizeEvent& event) {
  Relayout();
  Refresh();
  event.Skip();
}

// A line of text above the bars for the note and the legend, the hour
// labels left of them, the keys under them.
void CSummaryChart::Relayout() {
  const wxSize size = GetClientSize();
  const wxSize tick = GetTextExtent(kWidestTick);
  lineHeight_ = tick.y + 6;
  origin_ = wxPoint(kMargin + tick.x + 8, kMargin + lineHeight_);
  area_.width = size.x - origin_.x - kMargin;
  area_.height = size.y - origin_.y - kMargin - lineHeight_ - tick.y / 2;
  // Keys of one kind are one width; the widest of first and last covers
  // the undated row and runs of years.
  area_.keyWidth = 0;
  if (!summary_.rows.empty()) {
    for (const std::string* key : {&summary_.rows.front().key, &summary_.rows.back().key})
      area_.keyWidth = std::max(area_.keyWidth, GetTextExtent(Utf8(*key)).x);
  }
  layout_ = korvzeit::LayOutChart(summary_, area_);
  // The run keys of years are wider than the rows' keys.
  if (!layout_.bars.empty() && !layout_.note.empty()) {
    area_.keyWidth = std::max(area_.keyWidth, GetTextExtent(Utf8(layout_.bars.front().key)).x);
    layout_ = korvzeit::LayOutChart(summary_, area_);
  }
}

void CSummaryChart::OnMotion(wxMouseEvent& event) {
  const wxPoint at = event.GetPosition() - origin_;
  const std::optional<std::size_t> bar =
      at.y >= 0 && at.y <= area_.height ? korvzeit::BarAt(layout_, at.x) : std::nullopt;
  const wxString tip =
      bar ? Utf8(korvzeit::BarTip(layout_.bars[*bar], layout_.hasTarget, layout_.parts)) : wxString();
  if (tip.empty()) UnsetToolTip();
  else if (tip != GetToolTipText()) SetToolTip(tip);
  event.Skip();
}

void CSummaryChart::OnPaint(wxPaintEvent&) {
  wxAutoBufferedPaintDC dc(this);
  dc.SetBackground(*wxWHITE_BRUSH);
  dc.Clear();
  std::unique_ptr<wxGraphicsContext> gc(wxGraphicsContext::Create(dc));
  if (!gc || layout_.bars.empty()) return;
  const double left = origin_.x, top = origin_.y;
  const double bottom = top + area_.height, right = left + area_.width;
  gc->SetFont(GetFont(), *wxBLACK);
  double textWidth = 0, textHeight = 0;

  // The legend on the right of the line above the bars, the note on its
  // left, cut where it would run into the legend.
  const double lineY = kMargin;
  const wxString target = Utf8(korvzeit::text::kChartTarget);
  const wxColour targetColour = ColourOf(korvzeit::TargetColour());
  const double swatch = lineHeight_ - 10;
  double x = right;
  if (layout_.hasTarget) {
    gc->GetTextExtent(target, &textWidth, &textHeight);
    x -= textWidth;
    gc->DrawText(target, x, lineY);
    x -= swatch + 4;
    gc->SetPen(wxPen(targetColour, 2));
    gc->StrokeLine(x, lineY + textHeight / 2, x + swatch, lineY + textHeight / 2);
    x -= 12;
  }
  // The parts from the right, so that they read in stacking order.
  gc->SetPen(*wxTRANSPARENT_PEN);
  for (auto part = layout_.parts.rbegin(); part != layout_.parts.rend(); ++part) {
    const wxString label = Utf8(part->label);
    gc->GetTextExtent(label, &textWidth, &textHeight);
    x -= textWidth;
    gc->DrawText(label, x, lineY);
    x -= swatch + 4;
    gc->SetBrush(wxBrush(ColourOf(part->colour)));
    gc->DrawRectangle(x, lineY + (textHeight - swatch) / 2, swatch, swatch);
    x -= 12;
  }
  x += 12;
  if (!layout_.note.empty() && x - 12 > left) {
    gc->Clip(left, lineY, x - 12 - left, lineHeight_);
    gc->DrawText(Utf8(layout_.note), left, lineY);
    gc->ResetClip();
  }

  // The scale: a faint line and a label at each tick, then the axes.
  for (const korvzeit::ChartTick& tick : layout_.ticks) {
    const double y = top + tick.y;
    gc->SetPen(wxPen(wxColour(225, 225, 225), 1));
    gc->StrokeLine(left, y, right, y);
    gc->SetPen(wxPen(*wxBLACK, 1));
    gc->StrokeLine(left - 4, y, left, y);
    const wxString label = Utf8(tick.label);
    gc->GetTextExtent(label, &textWidth, &textHeight);
    gc->DrawText(label, left - textWidth - 6, y - textHeight / 2);
  }
  gc->SetPen(wxPen(*wxBLACK, 1));
  gc->StrokeLine(left, top, left, bottom);
  gc->StrokeLine(left, bottom, right, bottom);

  // Each bar's parts stacked from its foot in the order of the legend.
  gc->SetPen(*wxTRANSPARENT_PEN);
  for (std::size_t p = 0; p < layout_.parts.size(); ++p) {
    gc->SetBrush(wxBrush(ColourOf(layout_.parts[p].colour)));
    for (const korvzeit::ChartBar& bar : layout_.bars) {
      int64_t below = 0;
      for (std::size_t q = 0; q < p; ++q) below += bar.partSeconds[q];
      const double foot = std::max(0.0, layout_.HeightOf(below, area_.height));
      const double h = std::max(0.0, layout_.HeightOf(below + bar.partSeconds[p], area_.height)) - foot;
      if (h > 0) gc->DrawRectangle(left + bar.left, bottom - foot - h, bar.width, h);
    }
  }
  // A key pushed inside the ends may come near its neighbour's: then it
  // is left out.
  double keysEnd = left - 6;
  for (std::size_t i : layout_.labelled) {
    const korvzeit::ChartBar& bar = layout_.bars[i];
    const wxString key = Utf8(bar.key);
    gc->GetTextExtent(key, &textWidth, &textHeight);
    const double centred = left + bar.slotLeft + bar.slotWidth / 2 - textWidth / 2;
    const double at = std::clamp(centred, left, std::max(left, right - textWidth));
    if (at < keysEnd + 6) continue;
    gc->DrawText(key, at, bottom + 3);
    keysEnd = at + textWidth;
  }
  if (!layout_.hasTarget) return;
  // The target of each bar as a step over its width.
  gc->SetPen(wxPen(targetColour, 2));
  for (const korvzeit::ChartBar& bar : layout_.bars) {
    const double y = bottom - layout_.HeightOf(bar.targetSeconds, area_.height);
    gc->StrokeLine(left + bar.left, y, left + bar.left + bar.width, y);
  }
}
