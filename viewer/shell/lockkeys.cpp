#include "lockkeys.h"

#include <wx/utils.h>

// Last: Xlib's macros (None, Bool, Status) would clash with wx's headers.
#include <X11/XKBlib.h>

namespace korvzeit {
namespace {

// The keyboard light of a lock key, by its X name.
const char* LightName(wxKeyCode key) {
  switch (key) {
    case WXK_CAPITAL:
      return "Caps Lock";
    case WXK_NUMLOCK:
      return "Num Lock";
    default:
      return "Scroll Lock";
  }
}

}  // namespace

bool IsLockOn(wxKeyCode key) {
  // On X the lights are asked for by name: wx's own answer for Scroll Lock
  // is whether the key is held down, not whether its lock is on.
  const wxDisplayInfo display = wxGetDisplayInfo();
  if (display.type == wxDisplayX11 && display.dpy) {
    auto* x = static_cast<Display*>(display.dpy);
    int index = 0;
    Bool on = False;
    if (XkbGetNamedIndicator(x, XInternAtom(x, LightName(key), False), &index, &on, nullptr,
                             nullptr))
      return on;
  }
  return wxGetKeyState(key);
}

}  // namespace korvzeit
