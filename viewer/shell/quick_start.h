// Settings for the toolkit that shorten the window's start, made before
// the toolkit starts.
#pragma once

namespace korvzeit {

// The window draws without OpenGL; left to itself, GTK would load the
// system's OpenGL driver (with its compiler, some 140 MB) only to look at
// the screen's visuals when it opens the display. A GDK_GL the user set is
// kept.
void SkipOpenGlAtStart();

}  // namespace korvzeit
