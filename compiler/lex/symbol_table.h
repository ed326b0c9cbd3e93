// The symbol table: keywords, variables, labels and temporaries in one
// numbering, the temporaries' allocator and typed arithmetic.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "lex/name_index.h"

namespace dravo {

class Diagnostics;
class CodeWriter;
class JumpMarks;

namespace kind {
constexpr int32_t INTEGER = 1, DOUBLE = 2, PUNKT = 3, STRING = 4, MARKE = 5;
}

class SymbolTable {
 public:
  static constexpr int32_t slots = 2000;  // slot 0 unused
  static constexpr int32_t pool_size = 64000;

  SymbolTable(Diagnostics& diag, CodeWriter& out) : diag_(diag), out_(out) {}
  // The lookup index points into the table's own name pool.
  SymbolTable(const SymbolTable&) = delete;
  SymbolTable& operator=(const SymbolTable&) = delete;
  // Labels reset their jump-mark slot on insertion.
  void attach_marks(JumpMarks* marks) { marks_ = marks; }

  // Returns the new symbol number, 0 when refused (errors 1, 2).
  int32_t sym_insert(const char* name, int32_t kind);
  // Upper-cases name in place; the newest equal entry's number, or 0.
  int32_t sym_lookup(char* name);
  // The same for a name already in upper case, hashed as it was read.
  int32_t sym_lookup_upper(std::string_view name, NameHash hash) const;
  // 0 for a number outside 1..entry_count().
  int32_t sym_kind(int32_t number) const;
  // "" for a number outside 1..entry_count().
  const char* sym_name(int32_t number) const;
  void add_temporaries(int32_t kind);
  int32_t kind_base(int32_t kind) const;
  int32_t kind_count(int32_t kind) const;
  int32_t entry_count() const { return count_; }

  int32_t alloc_temp(int32_t kind);
  void release_temp(int32_t number);
  void reset_temps();
  int32_t typed_op(int32_t opcode, int32_t left, int32_t right);
  int32_t to_real(int32_t x);
  int32_t to_int(int32_t x);

 private:
  Diagnostics& diag_;
  CodeWriter& out_;
  JumpMarks* marks_ = nullptr;
  int32_t count_ = 0;

  struct Entry {
    const char* name = nullptr;  // in pool_
    int32_t kind = 0;
    int32_t number = 0;
  };
  // Numbering groups: 0 the keywords, then one per kind 1 to 5.
  static constexpr int groups = 6;
  static int group_of(int32_t kind);
  int32_t number_new_entry(int32_t kind);
  const char* store_name(const char* name, std::size_t length);
  bool is_entry(int32_t number) const { return number >= 1 && number <= count_; }
  int32_t* temps_in_use(int32_t kind);
  // release_temp() of a number whose kind is known already.
  void release_temp_of_kind(int32_t number, int32_t kind);
  int32_t convert(int32_t opcode, int32_t target_kind, int32_t source);

  std::array<Entry, slots> entries_{};
  std::array<char, pool_size> pool_{};
  std::size_t pool_used_ = 0;
  // Name to the slot of its newest entry: the answer of a newest-first search.
  NameIndex newest_;
  std::array<int32_t, groups> group_base_{};
  std::array<int32_t, groups> group_count_{};
  // Temporaries handed out, for the kinds INTEGER, DOUBLE and STRING.
  int32_t int_temps_ = 0, double_temps_ = 0, string_temps_ = 0;
};

}  // namespace dravo
