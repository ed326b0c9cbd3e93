#include "display_check.h"

#include <cstdlib>

#include <X11/Xlib.h>

namespace korvzeit {

// Asked once per run. The connection stays open until the program ends: an
// X server whose last client leaves resets itself, and the toolkit's own
// connection right after would then be refused.
bool DisplayReachable() {
  static const bool reachable = [] {
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    if (wayland && *wayland) return true;
    const char* x = std::getenv("DISPLAY");
    if (!x || !*x) return false;
    static Display* const connection = XOpenDisplay(nullptr);
    return connection != nullptr;
  }();
  return reachable;
}

}  // namespace korvzeit
