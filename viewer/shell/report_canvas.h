// The report on screen: a read-only text window that draws only the lines
// in sight, straight from the report's compact lines, so a log of a
// million work periods shows and scrolls as fast as a short one. It keeps
// its own selection and caret, and copies, selects all and moves by the
// keyboard like a read-only text field.
#pragma once

#include <wx/vscroll.h>

#include <memory>
#include <string>

#include "report_lines.h"
#include "report_search.h"

class CReportCanvas : public wxHVScrolledWindow {
 public:
  explicit CReportCanvas(wxWindow* parent);

  // Shows lines; the caret goes to the start and nothing is selected.
  void SetLines(std::shared_ptr<const korvzeit::ReportLines> lines);
  // Shows new lines in the place of the old ones, as a live update does:
  // the view stays where it was, or follows the end when it stood there.
  void ReplaceLines(std::shared_ptr<const korvzeit::ReportLines> lines);
  // The same, following the end when followEnd (as FollowsEnd() was before
  // the lines shown changed in place).
  void ReplaceLines(std::shared_ptr<const korvzeit::ReportLines> lines, bool followEnd);
  bool FollowsEnd() const { return AtEnd() && !lines_->Empty(); }
  const korvzeit::ReportLines& Lines() const { return *lines_; }

  // The whole text, every line ended by "\n".
  wxString GetValue() const { return lines_->Text(); }
  bool IsEmpty() const { return lines_->Empty(); }
  bool IsEditable() const { return false; }

  // The selection runs from anchor to caret, in either order.
  void Select(korvzeit::TextPlace anchor, korvzeit::TextPlace caret);
  void SelectAll();
  bool HasSelection() const { return anchor_ != caret_; }
  korvzeit::TextPlace SelectionStart() const { return std::min(anchor_, caret_); }
  korvzeit::TextPlace SelectionEnd() const { return std::max(anchor_, caret_); }
  korvzeit::TextPlace Caret() const { return caret_; }
  wxString GetStringSelection() const;
  std::string SelectedUtf8() const;
  // Puts the selection on the clipboard; false when nothing is selected.
  bool Copy();
  // Scrolls so that place is in sight.
  void ShowPlace(korvzeit::TextPlace place);
  bool AtEnd() const;
  size_t FirstVisibleLine() const { return GetVisibleRowsBegin(); }

 private:
  wxCoord OnGetRowHeight(size_t) const override { return lineHeight_; }
  wxCoord OnGetColumnWidth(size_t) const override { return charWidth_; }
  void OnPaint(wxPaintEvent& event);
  void OnMouseDown(wxMouseEvent& event);
  void OnMouseMove(wxMouseEvent& event);
  void OnMouseUp(wxMouseEvent& event);
  void OnKeyDown(wxKeyEvent& event);
  void OnFocus(wxFocusEvent& event);
  void OnCaptureLost(wxMouseCaptureLostEvent& event);

  void UpdateCounts();
  void Measure();
  korvzeit::TextPlace PlaceAt(wxPoint point) const;
  korvzeit::TextPlace Clamp(korvzeit::TextPlace place) const;
  korvzeit::TextPlace Moved(korvzeit::TextPlace place, int key, bool control) const;
  void MoveCaret(korvzeit::TextPlace place, bool extend);
  void DrawLine(wxDC& dc, size_t line, int y) const;
  size_t LineCount() const;
  size_t LineLength(size_t line) const;
  int PageLines() const;

  std::shared_ptr<const korvzeit::ReportLines> lines_;
  korvzeit::TextPlace anchor_;
  korvzeit::TextPlace caret_;
  int lineHeight_ = 1;
  int charWidth_ = 1;

  wxDECLARE_EVENT_TABLE();
};
