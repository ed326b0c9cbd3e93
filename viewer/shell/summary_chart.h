// The overview's bar chart: the hours of each summary row as a bar, the
// target per row as a line across them, drawn with wx's graphics context.
#pragma once

#include <wx/window.h>

#include "summary.h"

class CSummaryChart : public wxWindow {
 public:
  explicit CSummaryChart(wxWindow* parent);

  void SetSummary(const korvzeit::Summary& summary);
  const korvzeit::Summary& Shown() const { return summary_; }

 private:
  void OnPaint(wxPaintEvent& event);
  void OnSize(wxSizeEvent& event);

  korvzeit::Summary summary_;
};
