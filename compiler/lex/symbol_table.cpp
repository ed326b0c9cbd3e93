#include "lex/symbol_table.h"

#include <cstring>

#include "base/diagnostics.h"
#include "lex/jump_marks.h"
#include "output/code_writer.h"
#include "output/opcodes.h"

namespace dravo {

namespace {

constexpr int32_t error_table_full = 1;
constexpr int32_t error_pool_full = 2;
constexpr int32_t error_too_many_temps = 3;
constexpr int32_t error_unknown_kind = 4;
constexpr int32_t error_too_many_marks = 5;

// The names of each kind's temporaries, which open the kind's block.
struct Temporaries {
  const char* prefix;
  int count;
};

Temporaries temporaries_of(int32_t k) {
  switch (k) {
    case kind::INTEGER: return {"$I", 10};
    case kind::DOUBLE: return {"$D", 10};
    case kind::PUNKT: return {"$P", 1};
    case kind::STRING: return {"$S", 4};
    default: return {"", 0};
  }
}

}  // namespace

int SymbolTable::group_of(int32_t kind) {
  return kind >= kind::INTEGER && kind <= kind::MARKE ? kind : 0;
}

int32_t SymbolTable::sym_insert(const char* name, int32_t kind) {
  if (count_ + 1 >= slots) {
    diag_.report_error(error_table_full);
    return 0;
  }
  const std::size_t length = std::strlen(name);
  if (pool_used_ + length + 1 >= static_cast<std::size_t>(pool_size)) {
    diag_.report_error(error_pool_full);
    return 0;
  }
  const int32_t slot = ++count_;
  const int32_t number = number_new_entry(kind);
  if (kind == kind::MARKE && marks_ != nullptr && marks_->mark_reset(number) < 0) {
    diag_.report_error(error_too_many_marks);
  }
  entries_[slot] = Entry{store_name(name, length), kind, number};
  newest_.insert(std::string_view(entries_[slot].name, length), slot);
  return slot;
}

// Counts the entry in its group and shifts the bases of the later groups.
int32_t SymbolTable::number_new_entry(int32_t kind) {
  const int g = group_of(kind);
  ++group_count_[g];
  for (int later = g + 1; later < groups; ++later) ++group_base_[later];
  return group_base_[g] + group_count_[g];
}

const char* SymbolTable::store_name(const char* name, std::size_t length) {
  char* stored = pool_.data() + pool_used_;
  std::memcpy(stored, name, length + 1);
  pool_used_ += length + 1;
  return stored;
}

int32_t SymbolTable::sym_lookup(char* name) {
  // Only a to z change, whatever the locale.
  NameHash hash;
  char* p = name;
  for (; *p != '\0'; ++p) {
    if (*p >= 'a' && *p <= 'z') *p = static_cast<char>(*p - 'a' + 'A');
    hash.add(*p);
  }
  return sym_lookup_upper(std::string_view(name, static_cast<std::size_t>(p - name)), hash);
}

int32_t SymbolTable::sym_lookup_upper(std::string_view name, NameHash hash) const {
  const int32_t slot = newest_.find(name, hash);
  return slot == 0 ? 0 : entries_[slot].number;
}

int32_t SymbolTable::sym_kind(int32_t number) const {
  return is_entry(number) ? entries_[number].kind : 0;
}

const char* SymbolTable::sym_name(int32_t number) const {
  return is_entry(number) ? entries_[number].name : "";
}

void SymbolTable::add_temporaries(int32_t kind) {
  const Temporaries temps = temporaries_of(kind);
  for (int i = 0; i < temps.count; ++i) {
    const char name[] = {temps.prefix[0], temps.prefix[1], static_cast<char>('0' + i), '\0'};
    sym_insert(name, kind);
  }
}

int32_t SymbolTable::kind_base(int32_t kind) const {
  return group_of(kind) != 0 ? group_base_[kind] : 0;
}

int32_t SymbolTable::kind_count(int32_t kind) const {
  return group_of(kind) != 0 ? group_count_[kind] : 0;
}

// The counter of temporaries in use for a kind that has an allocator.
int32_t* SymbolTable::temps_in_use(int32_t kind) {
  switch (kind) {
    case kind::INTEGER: return &int_temps_;
    case kind::DOUBLE: return &double_temps_;
    case kind::STRING: return &string_temps_;
    default: return nullptr;
  }
}

int32_t SymbolTable::alloc_temp(int32_t kind) {
  int32_t* in_use = temps_in_use(kind);
  if (in_use == nullptr) {
    diag_.report_error(error_unknown_kind);
    return 0;
  }
  if (*in_use == temporaries_of(kind).count) {
    diag_.report_error(error_too_many_temps);
  } else {
    ++*in_use;
  }
  return kind_base(kind) + *in_use;
}

void SymbolTable::release_temp(int32_t number) { release_temp_of_kind(number, sym_kind(number)); }

void SymbolTable::release_temp_of_kind(int32_t number, int32_t kind) {
  int32_t* in_use = temps_in_use(kind);
  if (in_use == nullptr) {
    diag_.report_error(error_unknown_kind);
    return;
  }
  // Temporaries come back newest first, so only the latest one is freed; a
  // declared variable lies above every temporary in use.
  if (number <= kind_base(kind) + *in_use && *in_use > 0) --*in_use;
}

void SymbolTable::reset_temps() { int_temps_ = double_temps_ = string_temps_ = 0; }

int32_t SymbolTable::typed_op(int32_t opcode, int32_t left, int32_t right) {
  const int32_t kl = sym_kind(left);
  const int32_t kr = sym_kind(right);
  int32_t result_kind = kind::DOUBLE;
  int32_t l = left;
  int32_t r = right;
  if (kl == kind::INTEGER && kr == kind::INTEGER) {
    result_kind = kind::INTEGER;
    opcode += op::integer_variant_offset;
  } else if (kl == kind::INTEGER && kr == kind::DOUBLE) {
    l = convert(op::TODBL, kind::DOUBLE, left);
  } else if (kl == kind::DOUBLE && kr == kind::INTEGER) {
    r = convert(op::TODBL, kind::DOUBLE, right);
  } else if (kl != kind::DOUBLE || kr != kind::DOUBLE) {
    diag_.report_error(error_unknown_kind);
  }
  if (r != right) release_temp(r);
  if (l != left) release_temp(l);
  // The operands' kinds are those looked up above: nothing has changed them.
  release_temp_of_kind(right, kr);
  release_temp_of_kind(left, kl);
  const int32_t result = alloc_temp(result_kind);
  out_.emit4(opcode, result, l, r);
  return result;
}

// A new temporary of target_kind that receives source through the conversion.
int32_t SymbolTable::convert(int32_t opcode, int32_t target_kind, int32_t source) {
  const int32_t target = alloc_temp(target_kind);
  out_.emit3(opcode, target, source);
  return target;
}

int32_t SymbolTable::to_real(int32_t x) {
  switch (sym_kind(x)) {
    case kind::INTEGER: return convert(op::TODBL, kind::DOUBLE, x);
    case kind::DOUBLE: return x;
    default: diag_.report_error(error_unknown_kind); return x;
  }
}

int32_t SymbolTable::to_int(int32_t x) {
  switch (sym_kind(x)) {
    case kind::INTEGER: return x;
    case kind::DOUBLE: return convert(op::TOINT, kind::INTEGER, x);
    default: diag_.report_error(error_unknown_kind); return x;
  }
}

}  // namespace dravo
