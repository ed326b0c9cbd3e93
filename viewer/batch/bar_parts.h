// What a summary's bars are made of and how they are coloured: each
// program's part of a split summary's bar, stacked in the order of
// SplitProgramNames(), else the one bar; and the colour of the target's
// line. The PDF's chart and the window's draw and name their bars and
// legends from these, so that the two look alike.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "summary.h"

namespace korvzeit {

// Red, green and blue from 0 to 1.
struct ChartColour {
  double red = 0, green = 0, blue = 0;
};

struct BarPart {
  std::string label;  // the legend's text
  ChartColour colour;
};

// The parts in stacking order, from the bar's foot: the programs of a
// split summary, else one part named wholeBarLabel.
std::vector<BarPart> BarParts(const Summary& summary, const std::string& wholeBarLabel);

// A row's seconds in each of BarParts's parts.
std::vector<int64_t> PartSeconds(const Summary& summary, const SummaryRow& row);

// The target's line.
ChartColour TargetColour();

}  // namespace korvzeit
