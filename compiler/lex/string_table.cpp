#include "lex/string_table.h"

#include <new>

#include "base/run_end.h"

namespace dravo {

namespace {

bool is_blank(char c) { return c == ' ' || c == '\t'; }

const char* skip_blanks(const char* p) {
  while (is_blank(*p)) ++p;
  return p;
}

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// Decimal digits at p, saturating at the largest 32-bit value so that a long
// run of digits can never overflow; p is left behind the digits.
int32_t read_number(const char*& p) {
  constexpr int64_t limit = INT32_MAX;
  int64_t value = 0;
  for (; is_digit(*p); ++p) {
    value = value * 10 + (*p - '0');
    if (value > limit) value = limit;
  }
  return static_cast<int32_t>(value);
}

// The quoted text at p, both quotes included, or "" when p does not start a
// quoted text that closes on this line.
std::string quoted_text_at(const char* p) {
  if (*p != '"') return "";
  const char* close = p + 1;
  while (*close != '\0' && *close != '"') ++close;
  if (*close != '"') return "";
  return std::string(p, close + 1);
}

const std::string empty_text;

}  // namespace

int StringTable::strtab_init() {
  entries_.clear();
  index_.clear();
  undefined_references_ = 0;
  return 1;
}

int StringTable::parse_string_definition(const char* line) {
  const char* p = skip_blanks(line);
  if (*p == '\0') return 1;
  if (*p != '@') return 0;
  ++p;
  const int32_t number = read_number(p);
  if (number == 0) {
    std::fprintf(err_, "Zeile %ld: String fehlerhaft\n", static_cast<long>(line_));
    std::fflush(err_);
    end_run(1);
  }
  if (number > max_number) refuse_definition(number);
  p = skip_blanks(p);
  if (*p != '=') refuse_definition(number);
  std::string text = quoted_text_at(skip_blanks(p + 1));
  if (text.empty()) refuse_definition(number);
  strtab_define(number, text);
  return 1;
}

void StringTable::refuse_definition(int32_t number) {
  std::fprintf(err_, "Zeile %ld: String %d fehlerhaft!", static_cast<long>(line_),
               static_cast<int>(number));
  std::fflush(err_);
  end_run(1);
}

void StringTable::strtab_define(int32_t number, const std::string& text) {
  if (entries_.size() >= static_cast<std::size_t>(max_strings)) {
    std::fputs("Zu viele Strings!\n", err_);
    std::fflush(err_);
    end_run(1);
  }
  if (find(number) != nullptr) {
    std::fprintf(err_, "Zeile %ld: Neudefinition String-%d ignoriert!", static_cast<long>(line_),
                 static_cast<int>(number));
    return;
  }
  try {
    entries_.push_back(Entry{number, text, line_});
    index_.emplace(number, entries_.size() - 1);
  } catch (const std::bad_alloc&) {
    std::fputs("StringTab: Zuwenig Speicher!\n", err_);
    std::fflush(err_);
    end_run(1);
  }
}

const std::string& StringTable::strtab_lookup(int32_t number) {
  const Entry* entry = find(number);
  if (entry != nullptr) return entry->text;
  std::fprintf(err_, "Zeile %ld: String-%d nicht definiert!\n", static_cast<long>(line_),
               static_cast<int>(number));
  ++undefined_references_;
  return empty_text;
}

int32_t StringTable::defining_line(int32_t number) const {
  const Entry* entry = find(number);
  return entry != nullptr ? entry->line : 0;
}

const StringTable::Entry* StringTable::find(int32_t number) const {
  auto found = index_.find(number);
  return found == index_.end() ? nullptr : &entries_[found->second];
}

}  // namespace dravo
