// The string table of a source's string-definition header: "@n = "text""
// lines at the top, and the texts that later "@n" references stand for.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <unordered_map>
#include <vector>

namespace dravo {

class StringTable {
 public:
  static constexpr int max_strings = 1000;

  struct Entry {
    int32_t number;
    std::string text;
    int32_t line;  // the header line that defined it
  };

  // err gets the messages; line is the source preparation's line counter.
  StringTable(std::FILE* err, const int32_t& line) : err_(err), line_(line) {}

  int strtab_init();
  // 1 when the line belongs to the header (empty, or a definition that it
  // enters), 0 when it ends the header; a malformed definition ends the run.
  int parse_string_definition(const char* line);
  void strtab_define(int32_t number, const std::string& text);
  // The text with its quotes, or "" with a warning when undefined.
  const std::string& strtab_lookup(int32_t number);
  // How many lookups found no text: each of them lost a part of its line.
  int32_t undefined_references() const { return undefined_references_; }
  // The line that defined the number (its first definition); 0 for none.
  int32_t defining_line(int32_t number) const;

  // The definitions, in their order.
  const std::vector<Entry>& entries() const { return entries_; }

 private:
  // Numbers above this do not fit the 16-bit number field and are refused.
  static constexpr int32_t max_number = 32767;

  [[noreturn]] void refuse_definition(int32_t number);
  const Entry* find(int32_t number) const;

  std::FILE* err_;
  const int32_t& line_;
  std::vector<Entry> entries_;
  std::unordered_map<int32_t, std::size_t> index_;  // number -> its entry
  int32_t undefined_references_ = 0;
};

}  // namespace dravo
