// Jump marks: one per declared label and per open control structure. Jumps to
// a mark whose address is unknown are chained through the compiled file and
// patched in place once it is known.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "output/code_writer.h"

namespace dravo {

class Diagnostics;
class SymbolTable;

class JumpMarks {
 public:
  static constexpr int32_t slots = 100;  // slot 0 unused
  // Handed out by mark_open at the limit; every operation refuses it.
  static constexpr int32_t no_mark = -1;

  // 4 bytes each: 2 MiB at most, which a macro of a million lines of
  // forward GOTOs does not reach.
  static constexpr std::size_t default_noted_limit = std::size_t{1} << 19;

  // noted_limit: how many waiting references to declared labels are noted.
  JumpMarks(const SymbolTable& symbols, CodeWriter& out, Diagnostics& diag,
            std::size_t noted_limit = default_noted_limit)
      : symbols_(symbols), out_(out), diag_(diag), noted_limit_(noted_limit) {}

  int32_t mark_reset(int32_t number);
  int32_t mark_define(int32_t number, int32_t address);
  int32_t mark_reference(int32_t number, int32_t pos);
  int32_t mark_resolve(int32_t number);
  void resolve_labels();
  int32_t mark_open();
  void mark_close();
  // no_mark when fewer than a + 1 marks are open, or that mark was refused.
  int32_t mark_outer(int32_t a) const;
  int32_t mark_place(int32_t a, int32_t address);

 private:
  const SymbolTable& symbols_;
  CodeWriter& out_;
  Diagnostics& diag_;

  struct Slot {
    int32_t address = 0;  // 0: not yet known
    int32_t chain = 0;    // operand of the newest waiting reference, 0: none
  };
  Slot* slot_of(int32_t number);
  int32_t first_generated() const;
  void patch_chain(int32_t chain, int32_t address);
  // mark_resolve, with the noted operands' patches added to deferred (when
  // given) instead of written at once.
  int32_t resolve(int32_t number, std::vector<CodeWriter::WordPatch>* deferred);
  void note_reference(std::size_t index, int32_t previous, int32_t pos);

  std::array<Slot, slots> slots_{};

  // The waiting references of each declared label, oldest first: the labels
  // are resolved at the end, when most of their chains have long been
  // written out, and noted references need not be read back from the file.
  // A label whose chain holds references that were not noted (it began
  // elsewhere, or the notes reached their limit) is resolved through it.
  enum class Notes : uint8_t { none, complete, incomplete };
  std::size_t noted_limit_;
  std::array<std::vector<int32_t>, slots> noted_{};
  std::array<Notes, slots> notes_{};
  std::size_t noted_count_ = 0;
  int32_t depth_ = 0;    // generated marks open in the table
  int32_t refused_ = 0;  // opens refused at the limit, innermost of all
};

}  // namespace dravo
