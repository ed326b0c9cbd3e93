#include "lex/name_index.h"

namespace dravo {

namespace {

NameHash hash_of(std::string_view name) {
  NameHash hash;
  for (const char c : name) hash.add(c);
  return hash;
}

}  // namespace

std::size_t NameIndex::home_of(NameHash hash) {
  return (hash.value ^ (hash.value >> 15)) & (cells - 1);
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
  std::size_t at = home_of(hash_of(name));
  while (cells_[at].name != nullptr && !same(cells_[at], name)) at = (at + 1) & (cells - 1);
  cells_[at] = Cell{name.data(), name.size(), slot};
}

int32_t NameIndex::find(std::string_view name) const { return find(name, hash_of(name)); }

int32_t NameIndex::find(std::string_view name, NameHash hash) const {
  for (std::size_t at = home_of(hash); cells_[at].name != nullptr; at = (at + 1) & (cells - 1)) {
    if (same(cells_[at], name)) return cells_[at].slot;
  }
  return 0;
}

}  // namespace dravo
