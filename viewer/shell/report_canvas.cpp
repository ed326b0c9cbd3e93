#include "report_canvas.h"

#include <wx/clipbrd.h>
#include <wx/dcbuffer.h>
#include <wx/settings.h>

#include <algorithm>
#include <cstring>
#include <utility>

#include "loop_probe.h"
#include "resources.h"

using korvzeit::TextPlace;

wxBEGIN_EVENT_TABLE(CReportCanvas, wxHVScrolledWindow)
  EVT_PAINT(CReportCanvas::OnPaint)
  EVT_LEFT_DOWN(CReportCanvas::OnMouseDown)
  EVT_LEFT_DCLICK(CReportCanvas::OnMouseDown)
  EVT_MOTION(CReportCanvas::OnMouseMove)
  EVT_LEFT_UP(CReportCanvas::OnMouseUp)
  EVT_KEY_DOWN(CReportCanvas::OnKeyDown)
  EVT_SET_FOCUS(CReportCanvas::OnFocus)
  EVT_KILL_FOCUS(CReportCanvas::OnFocus)
  EVT_MOUSE_CAPTURE_LOST(CReportCanvas::OnCaptureLost)
wxEND_EVENT_TABLE()

namespace {

constexpr int kMargin = 3;  // pixels left of the text

// Copied text handed to the clipboard as the UTF-8 bytes the report holds:
// a whole million-line report is copied without ever being widened to a
// wxString of four bytes a character.
class Utf8TextData : public wxTextDataObject {
 public:
  explicit Utf8TextData(std::string utf8) : utf8_(std::move(utf8)) {}
  size_t GetTextLength() const override { return utf8_.size() + 1; }
  wxString GetText() const override { return wxString::FromUTF8(utf8_.data(), utf8_.size()); }
  size_t GetDataSize(const wxDataFormat&) const override { return utf8_.size(); }
  bool GetDataHere(const wxDataFormat&, void* buffer) const override {
    if (!buffer) return false;
    std::memcpy(buffer, utf8_.data(), utf8_.size());
    return true;
  }

 private:
  std::string utf8_;
};

}  // namespace

CReportCanvas::CReportCanvas(wxWindow* parent)
    : wxHVScrolledWindow(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxWANTS_CHARS | wxBORDER_THEME),
      lines_(std::make_shared<korvzeit::ReportLines>()) {
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  SetBackgroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOW));
  SetFont(korvzeit::ReportFont());
  Measure();
  UpdateCounts();
}

void CReportCanvas::Measure() {
  wxClientDC dc(this);
  dc.SetFont(GetFont());
  const wxSize extent = dc.GetTextExtent("0");
  charWidth_ = std::max(1, extent.x);
  lineHeight_ = std::max(1, dc.GetCharHeight());
}

// The text ends with a line end, so after the last line there is one more,
// empty one, where the caret stands after Ctrl+End.
size_t CReportCanvas::LineCount() const { return lines_->Count() + 1; }

size_t CReportCanvas::LineLength(size_t line) const {
  return line < lines_->Count() ? lines_->Length(line) : 0;
}

void CReportCanvas::UpdateCounts() {
  SetRowColumnCount(LineCount(), lines_->LongestLength() + 2);
}

void CReportCanvas::SetLines(std::shared_ptr<const korvzeit::ReportLines> lines) {
  lines_ = lines ? std::move(lines) : std::make_shared<korvzeit::ReportLines>();
  anchor_ = caret_ = {};
  UpdateCounts();
  ScrollToRowColumn(0, 0);
  Refresh();
}

void CReportCanvas::ReplaceLines(std::shared_ptr<const korvzeit::ReportLines> lines) {
  ReplaceLines(std::move(lines), FollowsEnd());
}

void CReportCanvas::ReplaceLines(std::shared_ptr<const korvzeit::ReportLines> lines, bool followEnd) {
  const size_t first = GetVisibleRowsBegin();
  const size_t column = GetVisibleColumnsBegin();
  lines_ = lines ? std::move(lines) : std::make_shared<korvzeit::ReportLines>();
  anchor_ = Clamp(anchor_);
  caret_ = Clamp(caret_);
  UpdateCounts();
  if (followEnd) {
    ScrollToRowColumn(LineCount() - 1, column);
    ShowPlace({LineCount() - 1, 0});
  } else {
    ScrollToRowColumn(std::min(first, LineCount() - 1), column);
  }
  Refresh();
}

bool CReportCanvas::AtEnd() const { return GetVisibleRowsEnd() >= LineCount(); }

TextPlace CReportCanvas::Clamp(TextPlace place) const {
  if (place.line >= LineCount()) place = {LineCount() - 1, 0};
  place.column = std::min(place.column, LineLength(place.line));
  return place;
}

void CReportCanvas::Select(TextPlace anchor, TextPlace caret) {
  anchor_ = Clamp(anchor);
  caret_ = Clamp(caret);
  Refresh();
}

void CReportCanvas::SelectAll() { Select({0, 0}, {LineCount() - 1, 0}); }

std::string CReportCanvas::SelectedUtf8() const {
  const size_t from = lines_->Offset(SelectionStart().line, SelectionStart().column);
  const size_t to = lines_->Offset(SelectionEnd().line, SelectionEnd().column);
  return lines_->Utf8().substr(from, to - from);
}

wxString CReportCanvas::GetStringSelection() const {
  const std::string text = SelectedUtf8();
  return wxString::FromUTF8(text.data(), text.size());
}

bool CReportCanvas::Copy() {
  if (!HasSelection() || !wxTheClipboard->Open()) return false;
  wxTheClipboard->SetData(new Utf8TextData(SelectedUtf8()));
  wxTheClipboard->Close();
  return true;
}

void CReportCanvas::ShowPlace(TextPlace place) {
  const size_t first = GetVisibleRowsBegin();
  const size_t end = GetVisibleRowsEnd();
  const size_t visible = end > first + 1 ? end - first - 1 : 1;  // the last may be cut off
  size_t row = first;
  if (place.line < first) row = place.line;
  else if (place.line >= first + visible) row = place.line + 1 - visible;
  size_t column = GetVisibleColumnsBegin();
  const size_t columns = std::max<size_t>(1, GetClientSize().x / charWidth_);
  if (place.column < column) column = place.column;
  else if (place.column + 1 > column + columns) column = place.column + 1 - columns;
  ScrollToRowColumn(row, column);
}

int CReportCanvas::PageLines() const {
  return std::max(1, GetClientSize().y / lineHeight_ - 1);
}

void CReportCanvas::OnPaint(wxPaintEvent&) {
  wxAutoBufferedPaintDC dc(this);
  dc.SetBackground(wxBrush(GetBackgroundColour()));
  dc.Clear();
  dc.SetFont(GetFont());
  const size_t first = GetVisibleRowsBegin();
  const size_t end = std::min(GetVisibleRowsEnd(), LineCount());
  for (size_t line = first; line < end; ++line)
    DrawLine(dc, line, static_cast<int>(line - first) * lineHeight_);
  static bool noted = false;
  if (!noted && !lines_->Empty()) {
    noted = true;
    korvzeit::LoopProbe::Note("first-screen");
  }
}

void CReportCanvas::DrawLine(wxDC& dc, size_t line, int y) const {
  const int x0 = kMargin - static_cast<int>(GetVisibleColumnsBegin()) * charWidth_;
  const TextPlace from = SelectionStart(), to = SelectionEnd();
  if (HasSelection() && line >= from.line && line <= to.line) {
    const size_t a = line == from.line ? from.column : 0;
    // A selected line end shows as one more selected column.
    const size_t b = line == to.line ? to.column : LineLength(line) + 1;
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(wxBrush(wxSystemSettings::GetColour(HasFocus() ? wxSYS_COLOUR_HIGHLIGHT
                                                               : wxSYS_COLOUR_BTNSHADOW)));
    dc.DrawRectangle(x0 + static_cast<int>(a) * charWidth_, y, static_cast<int>(b - a) * charWidth_,
                     lineHeight_);
  }
  if (line < lines_->Count()) {
    const wxString text = lines_->LineText(line);
    // Cut at the selection's edges and drawn on the character grid, so the
    // text and its highlight always agree.
    size_t a = text.length(), b = text.length();
    if (HasSelection() && line >= from.line && line <= to.line) {
      a = std::min(text.length(), line == from.line ? from.column : 0);
      b = std::min(text.length(), line == to.line ? to.column : text.length());
    }
    const auto draw = [&](size_t start, size_t end, wxSystemColour colour) {
      if (end <= start) return;
      dc.SetTextForeground(wxSystemSettings::GetColour(colour));
      dc.DrawText(text.Mid(start, end - start), x0 + static_cast<int>(start) * charWidth_, y);
    };
    draw(0, a, wxSYS_COLOUR_WINDOWTEXT);
    draw(a, b, HasFocus() ? wxSYS_COLOUR_HIGHLIGHTTEXT : wxSYS_COLOUR_WINDOWTEXT);
    draw(b, text.length(), wxSYS_COLOUR_WINDOWTEXT);
  }
  if (HasFocus() && line == caret_.line) {
    dc.SetPen(wxPen(wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOWTEXT)));
    const int x = x0 + static_cast<int>(caret_.column) * charWidth_;
    dc.DrawLine(x, y, x, y + lineHeight_);
  }
}

TextPlace CReportCanvas::PlaceAt(wxPoint point) const {
  const long row = static_cast<long>(GetVisibleRowsBegin()) + std::max(0, point.y) / lineHeight_ -
                   (point.y < 0 ? 1 : 0);
  const long column = static_cast<long>(GetVisibleColumnsBegin()) +
                      (point.x - kMargin + charWidth_ / 2) / charWidth_;
  return Clamp({static_cast<size_t>(std::max(0L, row)), static_cast<size_t>(std::max(0L, column))});
}

void CReportCanvas::MoveCaret(TextPlace place, bool extend) {
  caret_ = Clamp(place);
  if (!extend) anchor_ = caret_;
  ShowPlace(caret_);
  Refresh();
}

void CReportCanvas::OnMouseDown(wxMouseEvent& event) {
  SetFocus();
  MoveCaret(PlaceAt(event.GetPosition()), event.ShiftDown());
  if (!HasCapture()) CaptureMouse();
}

void CReportCanvas::OnMouseMove(wxMouseEvent& event) {
  if (event.Dragging() && event.LeftIsDown() && HasCapture()) MoveCaret(PlaceAt(event.GetPosition()), true);
}

void CReportCanvas::OnMouseUp(wxMouseEvent&) {
  if (HasCapture()) ReleaseMouse();
}

void CReportCanvas::OnCaptureLost(wxMouseCaptureLostEvent&) {}

void CReportCanvas::OnFocus(wxFocusEvent& event) {
  Refresh();
  event.Skip();
}

TextPlace CReportCanvas::Moved(TextPlace place, int key, bool control) const {
  const size_t last = LineCount() - 1;
  const size_t page = static_cast<size_t>(PageLines());
  switch (key) {
    case WXK_LEFT:
      if (place.column > 0) return {place.line, place.column - 1};
      return place.line > 0 ? TextPlace{place.line - 1, LineLength(place.line - 1)} : place;
    case WXK_RIGHT:
      if (place.column < LineLength(place.line)) return {place.line, place.column + 1};
      return place.line < last ? TextPlace{place.line + 1, 0} : place;
    case WXK_UP: return {place.line > 0 ? place.line - 1 : 0, place.column};
    case WXK_DOWN: return {std::min(last, place.line + 1), place.column};
    case WXK_PAGEUP: return {place.line > page ? place.line - page : 0, place.column};
    case WXK_PAGEDOWN: return {std::min(last, place.line + page), place.column};
    case WXK_HOME: return control ? TextPlace{} : TextPlace{place.line, 0};
    case WXK_END: return control ? TextPlace{last, 0} : TextPlace{place.line, LineLength(place.line)};
    default: return place;
  }
}

// Keys that move; everything else (typing included) changes nothing and
// goes on to the menus' accelerators.
void CReportCanvas::OnKeyDown(wxKeyEvent& event) {
  const int key = event.GetKeyCode();
  switch (key) {
    case WXK_LEFT: case WXK_RIGHT: case WXK_UP: case WXK_DOWN: case WXK_PAGEUP:
    case WXK_PAGEDOWN: case WXK_HOME: case WXK_END:
      MoveCaret(Moved(caret_, key, event.ControlDown()), event.ShiftDown());
      return;
    default:
      event.Skip();
  }
}
