// korvbef: makes definition files KORV2D.BEF from a readable list and shows
// them as such a list again (the line format is described in bef_text.h).
//
//   korvbef build LIST OUTPUT
//   korvbef dump FILE
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "bef_file.h"
#include "bef_text.h"
#include "command_line.h"
#include "file_error_text.h"
#include "input_file.h"
#include "replace_file.h"
#include "terminal_text.h"

namespace {

constexpr const char* program = "korvbef";

constexpr const char* short_usage =
    "Usage: korvbef build LIST OUTPUT\n"
    "  or:  korvbef dump FILE\n";

constexpr const char* help_text =
    "Usage: korvbef build LIST OUTPUT\n"
    "  or:  korvbef dump FILE\n"
    "Make a KORV2D definition file (KORV2D.BEF) from a readable list of menus\n"
    "and system parameters, or print a definition file as such a list.\n"
    "\n"
    "Commands:\n"
    "  build LIST OUTPUT   write the definition file OUTPUT from the list LIST;\n"
    "                      an existing OUTPUT is replaced only when the new one\n"
    "                      is complete\n"
    "  dump FILE           print the definition file FILE as a list on\n"
    "                      standard output\n"
    "\n"
    "Options:\n"
    "      --help          display this help and exit\n"
    "      --version       output version information and exit\n"
    "\n"
    "List format (one record a line, '#' starts a comment):\n"
    "  version 1400              the file's version (1400 when left out)\n"
    "  menu 3000 ZEICHNEN        a menu's number and name\n"
    "  menu 4000 BEMASSUNG mbe   a menu that makes a macro an .MBE\n"
    "  param 12 LAYER 1          a system parameter's code, name and type\n"
    "Names have 1 to 12 characters; \\xHH writes any byte, \\\\ a backslash.\n"
    "\n"
    "Exit status:\n"
    "  0   success\n"
    "  1   a file could not be read or written, or the list or the definition\n"
    "      file is malformed\n"
    "  2   the command line is wrong\n";

// The message may hold text of the list or a file name: no control
// character of theirs reaches the terminal.
int fail(const std::string& message) {
  std::fprintf(stderr, "korvbef: %s\n", korv::terminal_text(message).c_str());
  return 1;
}

int build(const std::string& list_path, const std::string& out_path) {
  if (korvtools::is_same_file(list_path, out_path)) {
    return fail(out_path + ": is the same file as the list " + list_path);
  }
  std::string reason;
  const std::optional<std::string> text =
      korvtools::read_input_file(list_path, korvbef::max_text_bytes, reason);
  if (!text) return fail(list_path + ": " + reason);
  korvbef::TextError error;
  const std::optional<korvbef::Definitions> defs = korvbef::parse_definitions_text(*text, error);
  if (!defs) return fail(list_path + ":" + std::to_string(error.line) + ": " + error.message);
  const std::string bytes = korvbef::encode_definitions(*defs);
  korv::FileError file_error;
  korv::ReplacementFile out;
  if (!out.open(out_path, file_error)) return fail(korvtools::describe_file_error(file_error));
  std::fwrite(bytes.data(), 1, bytes.size(), out.stream());
  if (!out.commit(file_error)) return fail(korvtools::describe_file_error(file_error));
  return 0;
}

int dump(const std::string& path) {
  std::string reason;
  const std::optional<std::string> bytes = korvtools::read_input_file(path, korvbef::max_file_bytes, reason);
  if (!bytes) return fail(path + ": " + reason);
  std::string error;
  const std::optional<korvbef::Definitions> defs = korvbef::decode_definitions(*bytes, error);
  if (!defs) return fail(path + ": " + error);
  const std::string text = korvbef::format_definitions_text(*defs);
  std::fwrite(text.data(), 1, text.size(), stdout);
  return std::fflush(stdout) == 0 ? 0 : fail(std::string("standard output: ") + std::strerror(errno));
}

}  // namespace

int main(int argc, char** argv) {
  const korvtools::CommandLine line = korvtools::read_command_line(argc, argv);
  if (!line.error.empty()) return korvtools::usage_error(program, line.error, short_usage);
  if (line.help) return korvtools::print_help(help_text);
  if (line.version) return korvtools::print_version(program);
  const std::vector<std::string>& operands = line.operands;
  if (operands.empty()) return korvtools::usage_error(program, "missing command", short_usage);
  const std::string& command = operands[0];
  if (command == "build" && operands.size() == 3) return build(operands[1], operands[2]);
  if (command == "dump" && operands.size() == 2) return dump(operands[1]);
  if (command != "build" && command != "dump") {
    return korvtools::usage_error(program, "unknown command '" + command + "'", short_usage);
  }
  const std::size_t wanted = command == "build" ? 3 : 2;
  return korvtools::usage_error(program,
                                (operands.size() < wanted ? "missing operand after '" : "extra operand '") +
                                    (operands.size() < wanted ? operands.back() : operands[wanted]) + "'",
                                short_usage);
}
