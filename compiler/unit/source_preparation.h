// The source preparation: copies the macro source into the prepared source
// that the scanner reads, turning the string-definition header into comment
// lines and every later "@n" reference into its quoted text. Line numbers
// stay those of the source.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>

namespace dravo {

// Told where the prepared source differs from the source in a line's
// columns, for positions that must name the source as given.
class PreparationObserver {
 public:
  // A line of the string-definition header (it became a comment line);
  // length: the line without its trailing blanks.
  virtual void header_line(int32_t line, std::size_t length) = 0;
  // In line, the source's source_length bytes at column became
  // prepared_length bytes (an "@n" reference its quoted text), reported in
  // the order of their columns.
  virtual void bytes_replaced(int32_t line, std::size_t column, std::size_t source_length,
                              std::size_t prepared_length) = 0;
  // The reference "@number" of length bytes at column of line, right after
  // its bytes_replaced; defined_on: the header line that defines the number,
  // 0 when none does.
  // Once the header is read: the string number defined on a header line
  // (the first definition of each number, in their order).
  virtual void string_defined(int32_t /*number*/, int32_t /*line*/) {}
  virtual void string_referenced(int32_t /*line*/, std::size_t /*column*/, std::size_t /*length*/,
                                 int32_t /*number*/, int32_t /*defined_on*/) {}

 protected:
  ~PreparationObserver() = default;
};

// Reads source to its end, writes prepared and rewinds it; the header's
// messages go to err. A malformed header ends the run. Returns the number of
// references to undefined strings, each of which the run counts as an error.
int32_t prepare_source(std::FILE* source, std::FILE* prepared, std::FILE* err);

// The same, reading the source in blocks of block_bytes; copy_plain_runs
// false takes every line on its own (the tests compare both ways).
int32_t prepare_source(std::FILE* source, std::FILE* prepared, std::FILE* err,
                       std::size_t block_bytes, bool copy_plain_runs,
                       PreparationObserver* observer = nullptr);

}  // namespace dravo
