// The overview's bar chart: the hours of each summary row as a bar (or of
// each week, month or year when the rows are too many for the width), the
// target as a step over each bar, an hour scale, a legend, and the values
// of the bar under the pointer; drawn with wx's graphics context.
#pragma once

#include <wx/window.h>

#include "chart_layout.h"
#include "summary.h"

class CSummaryChart : public wxWindow {
 public:
  explicit CSummaryChart(wxWindow* parent);

  void SetSummary(korvzeit::Summary summary);
  const korvzeit::Summary& Shown() const { return summary_; }
  // The bars as drawn, and where their area starts in the window.
  const korvzeit::ChartLayout& Layout() const { return layout_; }
  wxPoint AreaOrigin() const { return origin_; }

 private:
  void Relayout();
  void OnPaint(wxPaintEvent& event);
  void OnSize(wxSizeEvent& event);
  void OnMotion(wxMouseEvent& event);

  korvzeit::Summary summary_;
  korvzeit::ChartLayout layout_;
  korvzeit::ChartArea area_;
  wxPoint origin_;
  int lineHeight_ = 0;
};
