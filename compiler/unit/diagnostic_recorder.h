// The diagnostics of one compilation as data: what the console stream of
// errors received, cut into one piece per diagnostic at the moments the
// diagnostics report them, each placed on the token it concerns: a numbered
// error on the name, menu, parameter or keyword of the statement the error
// is about (the parser may have looked past it, even past the line's end),
// anything else on the token the scanner was at.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "base/diagnostics.h"
#include "lex/scanner.h"
#include "parse/compilation.h"
#include "unit/column_map.h"
#include "unit/compile_source.h"
#include "unit/memory_file.h"

namespace dravo {

class DiagnosticRecorder final : public DiagnosticObserver, public TokenObserver {
 public:
  // err: the stream the diagnostics print to.
  DiagnosticRecorder(const Diagnostics& diag, const Scanner& scanner, MemoryFile& err)
      : diag_(diag), scanner_(scanner), err_(err) {}

  void reporting(Event event, int32_t number, std::string_view detail) override;
  // Keeps the tokens of the statement being parsed, and hands each on to
  // next (an index of the source) when there is one.
  void token_taken(int32_t code, const Scanner& scanner) override;
  void hand_tokens_on(TokenObserver* next) { next_ = next; }
  // Everything printed before this belongs to the source preparation (the
  // string-definition header and its references).
  void preparation_ended() { preparation_end_ = err_.size(); }

  // The diagnostics, given all the console received; ended: the compilation
  // ended early (its last diagnostic ended it).
  std::vector<Diagnostic> diagnostics(const std::string& console, const ColumnMap& columns,
                                      bool ended) const;

 private:
  struct Mark {
    Event event;
    int32_t number;
    int32_t printed_line;
    int32_t line;
    int start;  // the token concerned on that line, -1 when it is not known
    int end;
    std::size_t offset;  // in the console text
    std::string expected;
  };
  struct Taken {
    int32_t code = 0;
    int32_t value = 0;
    int32_t line = 0;
    int start = 0;
    int end = 0;
  };
  // The newest taken token (back from the newest) that error number
  // concerns, within the statement the parser is at; nullptr when none.
  const Taken* concerned_token(int32_t number) const;

  static constexpr std::size_t kept_tokens = 32;
  const Diagnostics& diag_;
  const Scanner& scanner_;
  MemoryFile& err_;
  std::vector<Mark> marks_;
  TokenObserver* next_ = nullptr;
  Taken recent_[kept_tokens];
  std::size_t taken_count_ = 0;
  std::size_t preparation_end_ = 0;
};

// The messages of the source preparation, one per message: each starts with
// "Zeile N: " (or is one of the table's own messages without a line).
std::vector<Diagnostic> preparation_messages(const std::string& printed);

}  // namespace dravo
