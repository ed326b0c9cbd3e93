#include "duration_text.h"

#include <charconv>

namespace korvzeit {

std::string FormatHoursMinutes(int64_t seconds) {
  // Seconds are dropped toward zero, as the report's total drops them.
  const bool negative = seconds < 0 && seconds / 60 != 0;
  const uint64_t magnitude = seconds < 0 ? 0 - static_cast<uint64_t>(seconds) : seconds;
  const uint64_t minutes = magnitude / 60 % 60;
  std::string text = negative ? "-" : "";
  text += std::to_string(magnitude / 3600);
  text += minutes < 10 ? ":0" : ":";
  text += std::to_string(minutes);
  return text;
}

std::string FormatBalance(int64_t seconds) {
  const std::string text = FormatHoursMinutes(seconds);
  return seconds >= 60 ? "+" + text : text;
}

namespace {

void AppendTwoDigits(std::string& text, int32_t value) {
  if (value >= 0 && value < 10) text += '0';
  char digits[16];
  auto [end, ec] = std::to_chars(digits, digits + sizeof digits, value);
  text.append(digits, end);
}

}  // namespace

void AppendTimeOfDay(std::string& text, int32_t hour, int32_t minute, int32_t second) {
  AppendTwoDigits(text, hour);
  text += ':';
  AppendTwoDigits(text, minute);
  text += ':';
  AppendTwoDigits(text, second);
}

}  // namespace korvzeit
