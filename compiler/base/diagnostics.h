// Diagnostics: numbered errors, syntax errors, the error limit and fatal file
// errors. Every other module reports through one Diagnostics object. It also
// keeps the run's line number, which the scanner advances and every report
// prints.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

namespace dravo {

// The German text of a numbered error, nullptr for an unknown number.
const char* error_text(int32_t number);

// Told of every diagnostic just before its text is printed, for a caller
// that keeps the diagnostics as data (the compiler as a library). A run
// without one pays a null test per diagnostic.
class DiagnosticObserver {
 public:
  enum class Event { numbered_error, syntax_error, error_limit, fatal };
  // detail: for a syntax error, what the parser expected there, in words
  // (empty when not known); empty for the others.
  virtual void reporting(Event event, int32_t number, std::string_view detail) = 0;

 protected:
  ~DiagnosticObserver() = default;
};

class Diagnostics {
 public:
  // err receives every diagnostic line (stderr in the program).
  explicit Diagnostics(std::FILE* err) : err_(err) {}

  // " Fehler %d in Zeile %ld: %s\n"; counts it; the 20th error prints the abort
  // text and ends the run with status 1.
  void report_error(int32_t number);
  // " Syntax - Fehler in Zeile %ld \n"; counts it; expected (what the parser
  // expected, in words) is not printed, only told to the observer.
  void report_syntax_error(const char* expected);
  // "ERROR: %s ( %d; %s)\n" with errno and its text; ends the run with 1.
  [[noreturn]] void fatal_io_error(const char* text);
  // The same line with code as the error number, then " detail\n" (when
  // detail is not empty), which says which file and what went wrong.
  [[noreturn]] void fatal_io_error(const char* text, int code, const std::string& detail);
  // Counts errors whose message was printed elsewhere (the string table's
  // undefined references). Like syntax errors they never end the run.
  void count_errors(int32_t count) { error_count_ += count; }

  int32_t error_count() const { return error_count_; }
  int32_t line() const { return line_; }
  void set_line(int32_t line) { line_ = line; }
  void next_line() { ++line_; }
  std::FILE* stream() const { return err_; }
  void set_observer(DiagnosticObserver* observer) { observer_ = observer; }
  // The compilation is over: a scan after it (the rest of the source, for an
  // index) reports, counts and ends nothing, so the console shows what the
  // run showed.
  void stop_reporting() { reporting_ = false; }

  static constexpr int32_t error_limit = 20;

 private:
  void tell(DiagnosticObserver::Event event, int32_t number, std::string_view detail = {}) {
    if (observer_ != nullptr) observer_->reporting(event, number, detail);
  }

  std::FILE* err_;
  DiagnosticObserver* observer_ = nullptr;
  int32_t line_ = 1;
  int32_t error_count_ = 0;
  bool reporting_ = true;
};

}  // namespace dravo
