// The symbol table's index from a name to the slot of its newest entry: an
// open-addressing hash table of fixed size (FNV-1a, linear probing) over
// names that the symbol table keeps in its own pool.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace dravo {

// FNV-1a of a name, taken a byte at a time, so that a reader can hash a name
// while it reads it.
struct NameHash {
  uint32_t value = 2166136261u;
  void add(char c) { value = (value ^ static_cast<unsigned char>(c)) * 16777619u; }
};

class NameIndex {
 public:
  // A power of two, more than twice the symbol table's slots, so that a
  // probe meets a free cell soon.
  static constexpr std::size_t cells = 4096;

  // name must stay where it is; an older entry of the same name is replaced.
  void insert(std::string_view name, int32_t slot);
  // The slot of name, 0 when it has none; hash is that of name.
  int32_t find(std::string_view name) const;
  int32_t find(std::string_view name, NameHash hash) const;

 private:
  struct Cell {
    const char* name = nullptr;  // nullptr: free
    std::size_t length = 0;
    int32_t slot = 0;
  };
  static std::size_t home_of(NameHash hash);
  static bool same(const Cell& cell, std::string_view name);

  std::array<Cell, cells> cells_{};
};

}  // namespace dravo
