#include "problem_label.h"

#include <wx/sizer.h>

CProblemLabel::CProblemLabel(wxWindow* parent, int wrapWidth)
    : wxStaticText(parent, wxID_ANY, wxString()), wrapWidth_(wrapWidth) {
  SetForegroundColour(wxColour(180, 0, 0));
  Hide();
}

void CProblemLabel::Say(const wxString& problem) {
  if (problem == said_) return;
  said_ = problem;
  // Taken as it is: a file's name may hold "&".
  SetLabelText(problem);
  Wrap(FromDIP(wrapWidth_));
  Show(!problem.empty());
  wxWindow* dialog = GetParent();
  if (wxSizer* sizer = dialog->GetSizer()) sizer->SetSizeHints(dialog);
  // At once, not when the toolkit gets round to the new size.
  dialog->Layout();
}
