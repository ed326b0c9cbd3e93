#include "lex/scanner.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string_view>

#include "base/definition_file.h"
#include "base/diagnostics.h"
#include "base/run_end.h"
#include "lex/keywords.h"
#include "lex/line_reader.h"
#include "lex/real_literal.h"
#include "lex/symbol_table.h"
#include "lex/tokens.h"
#include "output/opcodes.h"

namespace dravo {

namespace {

// Character classes of the "C" locale, whatever locale is set: bytes of 128
// and above are neither letters nor digits.
constexpr bool is_digit(unsigned char c) { return c >= '0' && c <= '9'; }
constexpr bool is_letter(unsigned char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
constexpr bool is_name_char(unsigned char c) { return is_letter(c) || is_digit(c) || c == '_'; }
bool is_blank(unsigned char c) { return c == ' ' || c == '\t'; }

// Each byte as a word holds it: letters in upper case (only a to z change),
// digits and '_' as they are, 0 for a byte that ends the word.
constexpr auto word_chars = [] {
  std::array<char, 256> chars{};
  for (int c = 0; c < 256; ++c) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 'a' && byte <= 'z') {
      chars[byte] = static_cast<char>(byte - 'a' + 'A');
    } else if (is_name_char(byte)) {
      chars[byte] = static_cast<char>(byte);
    }
  }
  return chars;
}();

// The bytes that end a string literal: its closing quote and the line's end.
constexpr auto ends_string = [] {
  std::array<bool, 256> ends{};
  ends['"'] = ends['\0'] = ends['\n'] = true;
  return ends;
}();

// Builds a NUL-terminated text in a fixed slot; what does not fit is dropped.
class SlotWriter {
 public:
  SlotWriter(char* slot, int size) : slot_(slot), size_(size) { slot_[0] = '\0'; }
  void put(char c) {
    if (length_ >= size_ - 1) return;
    slot_[length_++] = c;
    slot_[length_] = '\0';
  }
  int length() const { return length_; }

 private:
  char* slot_;
  int size_;
  int length_ = 0;
};

// Returns the length kept.
int copy_to_slot(char* slot, int size, const char* from, int length) {
  const int kept = std::min(length, size - 1);
  std::memcpy(slot, from, static_cast<std::size_t>(kept));
  slot[kept] = '\0';
  return kept;
}

// Decimal digits as the 32-bit string-to-long conversion reads them: values
// beyond 2147483647 saturate there.
int32_t saturated_int(const char* digits, int length) {
  constexpr int64_t limit = INT32_MAX;
  int64_t value = 0;
  for (int i = 0; i < length; ++i) value = std::min(value * 10 + (digits[i] - '0'), limit);
  return static_cast<int32_t>(value);
}

// The exact word a word is, nullptr for none. Most words begin with another
// letter than any of them and are not compared at all.
const ExactWord* exact_word(std::string_view word) {
  switch (word.front()) {
    case 'B':
    case 'C':
    case 'E':
    case 'M':
    case 'S': break;
    default: return nullptr;
  }
  for (const ExactWord& exact : exact_words) {
    if (exact.text == word) return &exact;
  }
  return nullptr;
}

unsigned char byte_at(const char* line, int index) {
  return static_cast<unsigned char>(line[index]);
}

// At least one digit at p, all of them into text; p ends behind them.
bool take_digits(const char* line, int& p, SlotWriter& text) {
  if (!is_digit(byte_at(line, p))) return false;
  for (; is_digit(byte_at(line, p)); ++p) text.put(line[p]);
  return true;
}

// The digits of a format, and for a real format the "." and its digits.
bool take_format_number(const char* line, bool integer, int& p, SlotWriter& text) {
  if (!take_digits(line, p, text)) return false;
  if (integer) return true;
  if (line[p] != '.') return false;
  text.put('.');
  return take_digits(line, ++p, text);
}

}  // namespace

bool Scanner::next_line_ready() {
  if (reader_.read_line(line_, line_size) == -1) {
    line_state_ = -1;
    return false;
  }
  pos_ = 0;
  line_state_ = 0;
  return true;
}

// The line has ended also when its error is the one that reaches the error
// limit: a scan after the compilation, for an index of the source, goes on
// with the next line and counts it as that.
void Scanner::report_overlong_line() {
  try {
    diag_.report_error(overlong_line_error);
  } catch (const RunEnd&) {
    diag_.next_line();
    throw;
  }
}

// The tokens scan_token() does not take itself: words and line ends never
// come here.
int32_t Scanner::scan_at(unsigned char c) {
  if (is_digit(c)) return scan_number();
  const unsigned char next = at(pos_ + 1);  // the line's NUL at the latest
  switch (c) {
    case '/': return next == '/' ? end_of_line() : '/';
    case '<':
      if (next == '=') return relop(op::LE, 2);
      if (next == '>') return relop(op::NE, 2);
      return relop(op::LT, 1);
    case '>': return next == '=' ? relop(op::GE, 2) : relop(op::GT, 1);
    case '=': return next == '=' ? relop(op::EQ, 2) : '=';
    case '#': return scan_menu_word();
    case '$': return scan_parameter_word();
    case '.': return scan_dot();
    case '(': return scan_format();
    case '"': return scan_string();
    default: return c;
  }
}

// The value of a comparison is the code of its DOUBLE operation.
int32_t Scanner::relop(int32_t value, int consumed) {
  pos_ += consumed - 1;
  token_value_ = value;
  return tok::RELOP;
}

// Digits, then an optional "." with digits, then an exponent only when a
// digit follows the "e" and its sign.
int32_t Scanner::scan_number() {
  const int start = pos_;
  int end = start;
  while (is_digit(at(end))) ++end;
  bool real = false;
  if (at(end) == '.') {
    real = true;
    for (++end; is_digit(at(end));) ++end;
  }
  if (at(end) == 'e' || at(end) == 'E') {
    int p = end + 1;
    if (at(p) == '+' || at(p) == '-') ++p;
    if (is_digit(at(p))) {
      real = true;
      for (end = p; is_digit(at(end));) ++end;
    }
  }
  pos_ = end - 1;
  copy_to_slot(word_, word_size, line_ + start, end - start);
  if (!real) {
    int_value_ = saturated_int(line_ + start, end - start);
    return tok::INTNUM;
  }
  real_value_ = real_literal_value(line_ + start, end - start);
  return tok::REALNUM;
}

// The word goes into its slot in upper case (only a to z change, whatever
// the locale) and is hashed for the lookup as it is copied; a word longer
// than the slot is read to its end all the same, and cut to the slot then.
int32_t Scanner::scan_word() {
  const char* const start = line_ + pos_;
  const char* from = start;
  char* to = word_;
  bool lower = false;
  NameHash hash;
  for (;; ++from) {
    const auto raw = static_cast<unsigned char>(*from);
    const char c = word_chars[raw];
    if (c == '\0') break;
    lower |= raw >= 'a';  // of the name characters, only a to z lie there
    *to++ = c;
    hash.add(c);
  }
  int length = static_cast<int>(to - word_);
  pos_ += static_cast<int>(from - start) - 1;
  if (length > word_size - 1) {
    length = word_size - 1;
    hash = NameHash{};
    for (int i = 0; i < length; ++i) hash.add(word_[i]);
  }
  word_[length] = '\0';
  // The exact words are compared as they were written: all of them are in
  // upper case.
  if (lower) return classify_name(length, hash);
  if (length == 1 && word_[0] == 'S') length = take_s_key(length);
  if (const ExactWord* exact = exact_word(std::string_view(word_, static_cast<std::size_t>(length)))) {
    if (exact->value != 0) token_value_ = exact->value;
    return exact->token;
  }
  return classify_name(length, hash);
}

// "S-F1" and "S-F7" are one word; any other text after "S" is left for the
// next tokens. Returns the word's new length.
int Scanner::take_s_key(int length) {
  if (at(pos_ + 1) != '-' || at(pos_ + 2) != 'F') return length;
  const unsigned char digit = at(pos_ + 3);
  if (digit != '1' && digit != '7') return length;
  const char key[] = {'S', '-', 'F', static_cast<char>(digit), '\0'};
  std::memcpy(word_, key, sizeof key);
  pos_ += 3;
  return 4;
}

// A word that is no exact word, by what the symbol table knows of it.
int32_t Scanner::classify_name(int length, NameHash hash) {
  const int32_t number =
      symbols_.sym_lookup_upper(std::string_view(word_, static_cast<std::size_t>(length)), hash);
  token_value_ = number;
  if (number == 0) return tok::IDENT;
  const int32_t k = symbols_.sym_kind(number);
  switch (k) {
    case kind::INTEGER:
    case kind::DOUBLE:
    case kind::PUNKT: return tok::IDENT;
    case kind::STRING: return tok::STRNAME;
    case kind::MARKE: return tok::LABELNAME;
    default: return k;  // a keyword's token code
  }
}

// The word text: the "#" or "$" at the position and the name characters after it.
void Scanner::copy_sigil_word() {
  const int start = pos_;
  int end = start + 1;
  while (is_name_char(at(end))) ++end;
  pos_ = end - 1;
  copy_to_slot(word_, word_size, line_ + start, end - start);
}

int32_t Scanner::scan_menu_word() {
  copy_sigil_word();
  if (std::strcmp(word_, "#F1") == 0) return tok::MENU_F1;
  token_value_ = defs_.lookup_menu(word_);
  return tok::MENUNAME;
}

int32_t Scanner::scan_parameter_word() {
  copy_sigil_word();
  token_value_ = defs_.lookup_parameter(word_);
  return tok::PARAMNAME;
}

int32_t Scanner::scan_dot() {
  switch (at(pos_ + 1)) {
    case 'X':
    case 'x': ++pos_; return tok::DOT_X;
    case 'Y':
    case 'y': ++pos_; return tok::DOT_Y;
    case 'Z':
    case 'z': ++pos_; return tok::DOT_Z;
    default: return '.';
  }
}

// "(I5)" or "(F8.3)", blanks allowed inside the parentheses only; the text
// is kept without them. Anything else is a plain "(" and is scanned again.
int32_t Scanner::scan_format() {
  SlotWriter text(string_, string_size);
  text.put('(');
  int p = pos_ + 1;
  while (is_blank(at(p))) ++p;
  const unsigned char letter = at(p);
  const bool integer = letter == 'I' || letter == 'i';
  if (!integer && letter != 'F' && letter != 'f') return '(';
  text.put(static_cast<char>(letter));
  if (!take_format_number(line_, integer, ++p, text)) return '(';
  while (is_blank(at(p))) ++p;
  if (at(p) != ')') return '(';
  text.put(')');
  pos_ = p;
  token_value_ = text.length();
  return integer ? tok::INTFORMAT : tok::REALFORMAT;
}

int32_t Scanner::scan_string() {
  const int first = pos_ + 1;
  int p = first;
  while (!ends_string[at(p)]) ++p;
  token_value_ = copy_to_slot(string_, string_size, line_ + first, p - first);
  // An unclosed literal ends with its line, which then gives EOL.
  pos_ = at(p) == '"' ? p : p - 1;
  return tok::STRING;
}

}  // namespace dravo
