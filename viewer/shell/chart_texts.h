// What the overview's chart writes beside its bars, all German.
#pragma once

namespace korvzeit::text {
// The legend.
inline constexpr char kChartWorked[] = "Ist";
inline constexpr char kChartTarget[] = "Soll";
inline constexpr char kChartBalance[] = "Saldo";  // in the text shown on hovering
// The note over a chart whose rows were summed to a coarser unit: the rows
// in the plural, then the unit each bar now shows.
inline constexpr char kChartTooMany[] = "Zu viele %s für die Breite: je %s gezeigt";
inline constexpr char kChartDays[] = "Tage";
inline constexpr char kChartWeeks[] = "Wochen";
inline constexpr char kChartMonths[] = "Monate";
inline constexpr char kChartPerWeek[] = "Woche";
inline constexpr char kChartPerMonth[] = "Monat";
inline constexpr char kChartPerYear[] = "Jahr";
// printf format: how many years one bar sums.
inline constexpr char kChartPerYears[] = "%zu Jahre";
}  // namespace korvzeit::text
