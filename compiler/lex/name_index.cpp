#include "lex/name_index.h"

namespace dravo {

std::size_t NameIndex::home_of(std::string_view name) {
  uint32_t hash = 2166136261u;
  for (const char c : name) {
    hash ^= static_cast<unsigned char>(c);
    hash *= 16777619u;
  }
  return (hash ^ (hash >> 15)) & (cells - 1);
}

// Names are short: a plain loop beats a call of memcmp.
bool NameIndex::same(const Cell& cell, std::string_view name) {
  if (cell.length != name.size()) return false;
  for (std::size_t i = 0; i < name.size(); ++i) {
    if (cell.name[i] != name[i]) return false;
  }
  return true;
}

void NameIndex::insert(std::string_view name, int32_t slot) {
  std::size_t at = home_of(name);
  while (cells_[at].name != nullptr && !same(cells_[at], name)) at = (at + 1) & (cells - 1);
  cells_[at] = Cell{name.data(), name.size(), slot};
}

int32_t NameIndex::find(std::string_view name) const {
  for (std::size_t at = home_of(name); cells_[at].name != nullptr; at = (at + 1) & (cells - 1)) {
    if (same(cells_[at], name)) return cells_[at].slot;
  }
  return 0;
}

}  // namespace dravo
