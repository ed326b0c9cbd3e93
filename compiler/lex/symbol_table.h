// The symbol table: keywords, variables, labels and temporaries in one
// numbering, the temporaries' allocator and typed arithmetic.
#pragma once

#include <array>
#include <cstdint>

namespace dravo {

class Diagnostics;
class CodeWriter;
class JumpMarks;

namespace kind {
constexpr int32_t INTEGER = 1, DOUBLE = 2, PUNKT = 3, STRING = 4, MARKE = 5;
}

class SymbolTable {
 public:
  static constexpr int32_t slots = 2000;      // slot 0 unused
  static constexpr int32_t pool_size = 64000;

  SymbolTable(Diagnostics& diag, CodeWriter& out) : diag_(diag), out_(out) {}
  // Labels reset their jump-mark slot on insertion.
  void attach_marks(JumpMarks* marks) { marks_ = marks; }

  // Returns the new symbol number, 0 when refused (errors 1, 2).
  int32_t sym_insert(const char* name, int32_t kind);
  // Upper-cases name in place; the newest equal entry's number, or 0.
  int32_t sym_lookup(char* name);
  int32_t sym_kind(int32_t number) const;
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
  // implementation detail left to the implementer (entries, pool, groups)
};

}  // namespace dravo
