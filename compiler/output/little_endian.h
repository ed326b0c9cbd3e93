// Little-endian words in byte buffers, independent of the host's byte order:
// every long of the compiled and definition files goes through these.
#pragma once

#include <bit>
#include <cstdint>

namespace dravo {

inline void put_le32(uint8_t* out, int32_t value) {
  const auto bits = static_cast<uint32_t>(value);
  for (int i = 0; i < 4; ++i) out[i] = static_cast<uint8_t>(bits >> (8 * i));
}

inline int32_t get_le32(const uint8_t* in) {
  uint32_t bits = 0;
  for (int i = 0; i < 4; ++i) bits |= uint32_t{in[i]} << (8 * i);
  return static_cast<int32_t>(bits);
}

inline void put_le16(uint8_t* out, char16_t unit) {
  out[0] = static_cast<uint8_t>(unit);
  out[1] = static_cast<uint8_t>(unit >> 8);
}

inline char16_t get_le16(const uint8_t* in) {
  return static_cast<char16_t>(in[0] | (in[1] << 8));
}

// IEEE 754 binary64, least significant byte first.
inline void put_le_double(uint8_t* out, double value) {
  const auto bits = std::bit_cast<uint64_t>(value);
  for (int i = 0; i < 8; ++i) out[i] = static_cast<uint8_t>(bits >> (8 * i));
}

inline double get_le_double(const uint8_t* in) {
  uint64_t bits = 0;
  for (int i = 0; i < 8; ++i) bits |= uint64_t{in[i]} << (8 * i);
  return std::bit_cast<double>(bits);
}

}  // namespace dravo
