// The red lines under a dialog's fields that say what is wrong with them.
// The dialog grows to hold them whole, and shrinks back without them.
#pragma once

#include <wx/stattext.h>

class CProblemLabel : public wxStaticText {
 public:
  // Lines wrap at wrapWidth (in DIP).
  CProblemLabel(wxWindow* parent, int wrapWidth);

  // Shows problem; an empty one hides the label.
  void Say(const wxString& problem);
  const wxString& Said() const { return said_; }

 private:
  int wrapWidth_;
  wxString said_;
};
