#include "quick_start.h"

#include <cstdlib>

namespace korvzeit {

void SkipOpenGlAtStart() { setenv("GDK_GL", "disable", 0); }

}  // namespace korvzeit
