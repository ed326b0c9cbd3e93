// The command line every tool reads the GNU way: --help and --version
// answer at once, other options are refused, the rest are operands.
#pragma once

#include <initializer_list>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace korvtools {

struct CommandLine {
  bool help = false;
  bool version = false;
  // Options that take a value ("--generate N" or "--generate=N"), by name.
  std::map<std::string, std::string> values;
  std::vector<std::string> operands;
  // Why the command line cannot be read; empty when it can.
  std::string error;
};

// Reads argv[1..argc-1] in order and stops at the first --help, --version or
// error. "--" ends the options; "-" alone is an operand.
CommandLine read_command_line(int argc, const char* const* argv,
                              std::initializer_list<std::string_view> value_options = {});

// These return the program's exit status.
// The help text on standard output: 0, or 1 when it cannot be written.
int print_help(const char* text);
// "PROGRAM VERSION" and the copyright line on standard output.
int print_version(const char* program);
// "PROGRAM: PROBLEM", the short usage and where to learn more on standard
// error: 2.
int usage_error(const char* program, const std::string& problem, const char* short_usage);

}  // namespace korvtools
