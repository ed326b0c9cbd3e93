// Where the overview's chart puts its bars, scale and labels for a given
// size, worked out without a window so that it can be tested alone. Rows
// too many for the width are summed to a coarser unit (day, week, month,
// year, runs of years) and the chart says so.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "bar_parts.h"
#include "summary.h"

namespace korvzeit {

// The narrowest room one bar may have, its gap included, in pixels.
inline constexpr int kNarrowestBarSlot = 4;
// The least room between two hour labels of the scale, in pixels.
inline constexpr int kLeastTickSpacing = 24;

// The area the bars fill, in pixels, and how wide a row key's text is.
struct ChartArea {
  int width = 0;
  int height = 0;
  int keyWidth = 0;
};

// One bar; x from the area's left, its drawn width inside its slot.
struct ChartBar {
  std::string key;
  int64_t seconds = 0;
  int64_t targetSeconds = 0;
  std::vector<int64_t> partSeconds;  // the seconds of each of the layout's parts
  double slotLeft = 0, slotWidth = 0;
  double left = 0, width = 0;
};

// One mark of the hour scale; y from the area's top.
struct ChartTick {
  int64_t seconds = 0;
  double y = 0;
  std::string label;
};

struct ChartLayout {
  std::vector<ChartBar> bars;
  bool hasTarget = false;
  // What each bar is stacked of, from its foot, as the legend names them:
  // the programs of a split summary, else the one part "Ist".
  std::vector<BarPart> parts;
  int64_t topSeconds = 0;  // the value at the area's top
  std::vector<ChartTick> ticks;
  std::vector<std::size_t> labelled;  // the bars whose key is written under them
  std::string note;  // why the bars are not the rows, "" when they are
  // The height of a value, from the area's bottom.
  double HeightOf(int64_t seconds, int areaHeight) const;
};

ChartLayout LayOutChart(const Summary& summary, const ChartArea& area);

// The bar whose slot holds x, if any.
std::optional<std::size_t> BarAt(const ChartLayout& layout, double x);

// What hovering over a bar tells: its key and time worked, with the
// programs' times of a split bar (those with work) under it, and with a
// target the target and balance, one per line.
std::string BarTip(const ChartBar& bar, bool hasTarget, const std::vector<BarPart>& parts = {});

}  // namespace korvzeit
