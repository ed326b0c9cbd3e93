// Little-endian words in byte buffers, independent of the host's byte order:
// every long of the compiled and definition files goes through these. On a
// little-endian host a word's bytes are copied as they are (one store or
// load); elsewhere they are put together byte by byte.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>

namespace dravo {

namespace little_endian_detail {

constexpr bool host_is_little = std::endian::native == std::endian::little;

template <typename Unsigned>
void put_bytes(uint8_t* out, Unsigned bits) {
  if constexpr (host_is_little) {
    std::memcpy(out, &bits, sizeof bits);
  } else {
    for (std::size_t i = 0; i < sizeof bits; ++i) out[i] = static_cast<uint8_t>(bits >> (8 * i));
  }
}

template <typename Unsigned>
Unsigned get_bytes(const uint8_t* in) {
  Unsigned bits = 0;
  if constexpr (host_is_little) {
    std::memcpy(&bits, in, sizeof bits);
  } else {
    for (std::size_t i = 0; i < sizeof bits; ++i) bits |= static_cast<Unsigned>(Unsigned{in[i]} << (8 * i));
  }
  return bits;
}

}  // namespace little_endian_detail

inline void put_le32(uint8_t* out, int32_t value) {
  little_endian_detail::put_bytes(out, static_cast<uint32_t>(value));
}

inline int32_t get_le32(const uint8_t* in) {
  return static_cast<int32_t>(little_endian_detail::get_bytes<uint32_t>(in));
}

inline void put_le16(uint8_t* out, char16_t unit) {
  little_endian_detail::put_bytes(out, static_cast<uint16_t>(unit));
}

inline char16_t get_le16(const uint8_t* in) {
  return static_cast<char16_t>(little_endian_detail::get_bytes<uint16_t>(in));
}

// IEEE 754 binary64, least significant byte first.
inline void put_le_double(uint8_t* out, double value) {
  little_endian_detail::put_bytes(out, std::bit_cast<uint64_t>(value));
}

inline double get_le_double(const uint8_t* in) {
  return std::bit_cast<double>(little_endian_detail::get_bytes<uint64_t>(in));
}

}  // namespace dravo
