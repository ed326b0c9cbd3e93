// The state of the keyboard's lock keys, for the status bar's indicators.
#pragma once

#include <wx/defs.h>

namespace korvzeit {

// Whether Caps Lock (WXK_CAPITAL), Num Lock (WXK_NUMLOCK) or Scroll Lock
// (WXK_SCROLL) is on, as the keyboard's light for it shows.
bool IsLockOn(wxKeyCode key);

}  // namespace korvzeit
