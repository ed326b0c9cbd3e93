#include "lex/jump_marks.h"

#include "base/diagnostics.h"
#include "lex/symbol_table.h"
#include "output/code_writer.h"

namespace dravo {

namespace {

constexpr int32_t error_too_many_marks = 5;
constexpr int32_t error_label_not_found = 282;

}  // namespace

// The slot of a mark number, nullptr for a number without one (no_mark, a
// label beyond the table, anything below the labels).
JumpMarks::Slot* JumpMarks::slot_of(int32_t number) {
  if (number == no_mark) return nullptr;
  const int64_t index = int64_t{number} - symbols_.kind_base(kind::MARKE);
  if (index < 1 || index >= slots) return nullptr;
  return &slots_[static_cast<std::size_t>(index)];
}

// The number just below the first generated mark: the last label's number.
int32_t JumpMarks::first_generated() const {
  return symbols_.kind_base(kind::MARKE) + symbols_.kind_count(kind::MARKE);
}

int32_t JumpMarks::mark_reset(int32_t number) {
  Slot* slot = slot_of(number);
  if (slot == nullptr) return -1;
  *slot = Slot{};
  const auto index = static_cast<std::size_t>(slot - slots_.data());
  noted_count_ -= noted_[index].size();
  noted_[index] = {};
  notes_[index] = Notes::none;
  return 0;
}

int32_t JumpMarks::mark_define(int32_t number, int32_t address) {
  Slot* slot = slot_of(number);
  if (slot == nullptr || slot->address != 0) return -1;
  slot->address = address;
  return 0;
}

int32_t JumpMarks::mark_reference(int32_t number, int32_t pos) {
  Slot* slot = slot_of(number);
  if (slot == nullptr) return 0;
  if (slot->address != 0) return slot->address;
  const int32_t previous = slot->chain;
  slot->chain = pos;
  if (number <= first_generated()) {
    note_reference(static_cast<std::size_t>(slot - slots_.data()), previous, pos);
  }
  return previous;
}

void JumpMarks::note_reference(std::size_t index, int32_t previous, int32_t pos) {
  Notes& notes = notes_[index];
  if (notes == Notes::none) notes = previous == 0 ? Notes::complete : Notes::incomplete;
  if (notes == Notes::incomplete) return;
  if (noted_count_ == noted_limit_) {
    noted_count_ -= noted_[index].size();
    noted_[index] = {};
    notes = Notes::incomplete;
    return;
  }
  noted_[index].push_back(pos);
  ++noted_count_;
}

// A mark with complete notes (a declared label) gets its address written
// into the noted operands, newest first as its chain would give them.
int32_t JumpMarks::mark_resolve(int32_t number) { return resolve(number, nullptr); }

int32_t JumpMarks::resolve(int32_t number, std::vector<CodeWriter::WordPatch>* deferred) {
  const Slot* slot = slot_of(number);
  if (slot == nullptr) return 0;
  if (slot->address == 0) return slot->chain > 0 ? -1 : 0;
  const auto index = static_cast<std::size_t>(slot - slots_.data());
  if (notes_[index] != Notes::complete) {
    patch_chain(slot->chain, slot->address);
    return 0;
  }
  const std::vector<int32_t>& noted = noted_[index];
  for (auto p = noted.rbegin(); p != noted.rend(); ++p) {
    if (int64_t{*p} + 4 > out_.Progcount()) continue;
    if (deferred != nullptr) {
      deferred->push_back({*p, slot->address});
    } else {
      out_.write_word_at(*p, slot->address);
    }
  }
  return 0;
}

// Writes address into every operand of the chain. Each link points to an
// earlier operand; a link that does not, or an operand outside the written
// output, cannot be one of ours and ends the walk.
void JumpMarks::patch_chain(int32_t chain, int32_t address) {
  int32_t p = chain;
  while (p > 0 && int64_t{p} + 4 <= out_.Progcount()) {
    const int32_t link = out_.read_word_at(p);
    out_.write_word_at(p, address);
    if (link >= p) break;
    p = link;
  }
}

void JumpMarks::resolve_labels() {
  const int32_t base = symbols_.kind_base(kind::MARKE);
  const int32_t labels = symbols_.kind_count(kind::MARKE);
  // The noted operands of all labels are written together, in the file's
  // order; before an error is reported, since it can end the run.
  std::vector<CodeWriter::WordPatch> patches;
  for (int32_t i = 1; i <= labels; ++i) {
    if (resolve(base + i, &patches) == -1) {
      out_.write_words_at(patches);
      patches.clear();
      diag_.report_error(error_label_not_found);
    }
  }
  out_.write_words_at(patches);
}

int32_t JumpMarks::mark_open() {
  if (symbols_.kind_count(kind::MARKE) + depth_ >= slots - 1) {
    diag_.report_error(error_too_many_marks);
    ++refused_;
    return no_mark;
  }
  ++depth_;
  const int32_t number = first_generated() + depth_;
  mark_reset(number);
  return number;
}

void JumpMarks::mark_close() {
  if (refused_ > 0) {
    --refused_;
  } else if (depth_ > 0) {
    --depth_;
  }
}

int32_t JumpMarks::mark_outer(int32_t a) const {
  if (a < refused_) return no_mark;  // also every a < 0
  const int32_t level = a - refused_;
  if (level >= depth_) return no_mark;
  return first_generated() + depth_ - level;
}

int32_t JumpMarks::mark_place(int32_t a, int32_t address) {
  const int32_t number = mark_outer(a);
  if (mark_define(number, address) != 0) return -1;
  mark_resolve(number);
  return 0;
}

}  // namespace dravo
