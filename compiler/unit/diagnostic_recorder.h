// The diagnostics of one compilation as data: what the console stream of
// errors received, cut into one piece per diagnostic at the moments the
// diagnostics report them, with the place of the token the scanner was at.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "base/diagnostics.h"
#include "lex/scanner.h"
#include "unit/column_map.h"
#include "unit/compile_source.h"
#include "unit/memory_file.h"

namespace dravo {

class DiagnosticRecorder final : public DiagnosticObserver {
 public:
  // err: the stream the diagnostics print to.
  DiagnosticRecorder(const Diagnostics& diag, const Scanner& scanner, MemoryFile& err)
      : diag_(diag), scanner_(scanner), err_(err) {}

  void reporting(Event event, int32_t number) override;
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
    int32_t line;
    int start;  // the scanner's token on that line, -1 when it is at a line end
    int end;
    std::size_t offset;  // in the console text
  };
  const Diagnostics& diag_;
  const Scanner& scanner_;
  MemoryFile& err_;
  std::vector<Mark> marks_;
  std::size_t preparation_end_ = 0;
};

// The messages of the source preparation, one per message: each starts with
// "Zeile N: " (or is one of the table's own messages without a line).
std::vector<Diagnostic> preparation_messages(const std::string& printed);

}  // namespace dravo
