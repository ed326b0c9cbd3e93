#include "bar_parts.h"

namespace korvzeit {
namespace {

// The programs' colours in the order of SplitProgramNames(), then the one
// bar's.
constexpr ChartColour kProgramColours[] = {{0.85, 0.55, 0.2}, {0.4, 0.7, 0.4}, {0.45, 0.6, 0.8}, {0.6, 0.6, 0.6}};
constexpr ChartColour kWholeBarColour = {0.45, 0.6, 0.8};
static_assert(std::size(kProgramColours) == std::tuple_size_v<decltype(SummaryRow::programSeconds)>);

}  // namespace

std::vector<BarPart> BarParts(const Summary& summary, const std::string& wholeBarLabel) {
  if (!summary.hasSplit) return {{wholeBarLabel, kWholeBarColour}};
  std::vector<BarPart> parts;
  for (std::size_t i = 0; i < SplitProgramNames().size(); ++i) parts.push_back({SplitProgramNames()[i], kProgramColours[i]});
  return parts;
}

std::vector<int64_t> PartSeconds(const Summary& summary, const SummaryRow& row) {
  if (!summary.hasSplit) return {row.seconds};
  return std::vector<int64_t>(row.programSeconds.begin(), row.programSeconds.end());
}

ChartColour TargetColour() { return {0.8, 0.1, 0.1}; }

}  // namespace korvzeit
