#include "generated_periods.h"

namespace kvzgen {
namespace {

// A fixed mix of the index's bits (splitmix64), so no state is needed.
uint64_t Mix(uint64_t x) {
  x += 0x9E3779B97F4A7C15ULL;
  x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ULL;
  x = (x ^ (x >> 27)) * 0x94D049BB133111EBULL;
  return x ^ (x >> 31);
}

int32_t Pick(uint64_t& bits, int32_t count) {
  int32_t value = static_cast<int32_t>(bits % static_cast<uint64_t>(count));
  bits /= static_cast<uint64_t>(count);
  return value;
}

}  // namespace

WorkPeriod GeneratedPeriod(uint64_t index) {
  uint64_t bits = Mix(index);
  WorkPeriod p;
  uint64_t dayNumber = index / 3;  // about three periods a day
  p.year = 2000 + static_cast<int32_t>((dayNumber / 336) % 100);
  p.month = 1 + static_cast<int32_t>((dayNumber / 28) % 12);
  p.day = 1 + static_cast<int32_t>(dayNumber % 28);
  p.startHour = 6 + Pick(bits, 14);
  p.startMinute = Pick(bits, 60);
  p.startSecond = Pick(bits, 60);
  int32_t length = 600 + Pick(bits, 5 * 3600);
  int32_t end = (p.startHour * 3600 + p.startMinute * 60 + p.startSecond + length) % (24 * 3600);
  p.endHour = end / 3600;
  p.endMinute = end / 60 % 60;
  p.endSecond = end % 60;
  int32_t program = Pick(bits, 40);
  p.programCode = program < 39 ? 1 + program % 3 : 0;
  if (Pick(bits, 50) == 0) p.durationSeconds = -1;  // left to the viewer to work out
  return p;
}

}  // namespace kvzgen
