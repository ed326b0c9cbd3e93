// Whether the window can be shown at all: a Wayland display named, or an
// X display named that answers.
#pragma once

namespace korvzeit {

// Asks once; later calls give the same answer.
bool DisplayReachable();

}  // namespace korvzeit
