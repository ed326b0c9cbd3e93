// The one way a compilation run ends early.
//
// A fatal file error, the error limit or a malformed string header ends the
// run from deep inside the scanner, the tables or the writers. They all call
// end_run(), which throws RunEnd; main() catches it and returns the status, so
// the effect is that of an exit at that point (files stay as far as written),
// while tests and fuzz targets can catch it and go on.
#pragma once

namespace dravo {

struct RunEnd {
  int status;
};

[[noreturn]] inline void end_run(int status) { throw RunEnd{status}; }

}  // namespace dravo
