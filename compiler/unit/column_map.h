// The columns of the source as given, for places the scanner knows in the
// prepared source: there a string-definition header line is a comment and
// every "@n" reference is replaced by its quoted text, so a column behind a
// reference has moved.
#pragma once

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "unit/compile_source.h"
#include "unit/source_preparation.h"

namespace dravo {

class ColumnMap final : public PreparationObserver {
 public:
  struct HeaderLine {
    int32_t line;
    int32_t length;
  };

  void header_line(int32_t line, std::size_t length) override;
  void bytes_replaced(int32_t line, std::size_t column, std::size_t source_length,
                      std::size_t prepared_length) override;
  void string_defined(int32_t number, int32_t line) override;
  void string_referenced(int32_t line, std::size_t column, std::size_t length, int32_t number,
                         int32_t defined_on) override;

  // The place in the source of the prepared columns [start, end) of line. A
  // token that lies within a replacement is given the bytes it replaced.
  SourceSpan span(int32_t line, int start, int end) const;

  const std::vector<HeaderLine>& header_lines() const { return header_lines_; }
  const std::vector<StringDefinition>& string_definitions() const { return definitions_; }
  const std::vector<StringReference>& string_references() const { return references_; }

 private:
  struct Replacement {
    int32_t column;  // in the source
    int32_t source_length;
    int32_t prepared_length;
  };
  int to_source(const std::vector<Replacement>& replacements, int column, bool end) const;

  std::unordered_map<int32_t, std::vector<Replacement>> replacements_;  // by line
  std::vector<HeaderLine> header_lines_;
  std::vector<StringDefinition> definitions_;
  std::vector<StringReference> references_;
};

}  // namespace dravo
