// Runs the parser in-process over a macro source, wired as the driver wires a
// compilation, and collects what it produced: the parse result, the console
// streams, the compiled words, the listing and the rules it reduced.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

namespace dravo::testing {

struct ParseRun {
  int result = -1;       // of parse(); -1 when the run ended early
  int end_status = -1;   // the run's status when it ended early (error limit)
  int32_t error_count = 0;
  int32_t lines = 0;     // the line number at the end
  std::string errors;    // the error stream
  std::string out;       // the console output stream
  std::vector<uint8_t> bytes;  // the compiled file after its Kennung
  // The instruction stream, one instruction a line: the opcode and its
  // operands in decimal, a double as %g, a text in quotes.
  std::vector<std::string> instructions;
  std::string listing;         // written when the parse was accepted
  std::vector<int> rules;      // rule numbers in the order reduced

  // The instructions after the four block instructions, without the final
  // MAKEND: what the statements compiled to.
  std::vector<std::string> statements() const;
};

// Parses source as the prepared source of a run with the test definition
// file: menus ZEICHNEN 3000, TEXT 3100, EB 15000, EBAUS 16000, PLOTTEN 4000
// (MBE); parameters LAYER 12 (integer), RADIUS 13 (double), NAME 14 (text),
// BLATT 15 (text, MBE). An accepted parse has its labels resolved, as the
// driver does.
ParseRun parse_macro(const std::string& source);

// One instruction as ParseRun::instructions shows it.
std::string ins(std::initializer_list<int32_t> words);
std::string ins_real(int32_t opcode, int32_t varnr, double value);
std::string ins_text(int32_t opcode, int32_t varnr, const std::string& text);

// The console lines of a numbered error and of a syntax error.
std::string fehler(int number, int line, const std::string& text);
std::string syntax_error(int line);

// Symbol numbers of a macro without declarations: the 113 keywords, then the
// temporaries $I0.., $D0.., $P0, $S0...
constexpr int32_t I0 = 114, I1 = 115, I2 = 116, D0 = 124, D1 = 125, D2 = 126, S0 = 135, S1 = 136;

}  // namespace dravo::testing
