// Whether the window can be shown at all: a Wayland display named, or an
// X display named that answers.
#pragma once

namespace korvzeit {

bool DisplayReachable();

}  // namespace korvzeit
