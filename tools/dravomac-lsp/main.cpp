// dravomac-lsp: the language server for KORV2D macro sources, spoken over
// standard input and output.
#include <unistd.h>

#include <csignal>

#include "command_line.h"
#include "stdio_transport.h"

namespace {

constexpr const char* program = "dravomac-lsp";

constexpr const char* help_text =
    "Usage: dravomac-lsp [OPTION]\n"
    "Language server (Language Server Protocol 3.17) for KORV2D macro sources\n"
    "(.M2S), spoken over standard input and output. An editor starts it; it\n"
    "compiles each open source as dravomac does and reports the diagnostics,\n"
    "symbols, definitions and references of its names, and more.\n"
    "\n"
    "      --help          display this help and exit\n"
    "      --version       output version information and exit\n"
    "\n"
    "The definition file KORV2D.BEF is the client's initializationOptions\n"
    "definitionFile, else the first found where dravomac looks: the file the\n"
    "environment variable KORV2D_BEF names, KORV2D.BEF beside this program,\n"
    "in $XDG_CONFIG_HOME/korv2d (or ~/.config/korv2d), in /etc/korv2d.\n"
    "\n"
    "Exit status: 0 after the client's shutdown and exit or at the end of\n"
    "input, 1 for an exit without shutdown, 2 for a wrong command line.\n";

constexpr const char* short_usage = "Usage: dravomac-lsp [--help | --version]\n";

}  // namespace

int main(int argc, char** argv) {
  const korvtools::CommandLine line = korvtools::read_command_line(argc, argv);
  if (!line.error.empty()) return korvtools::usage_error(program, line.error, short_usage);
  if (line.help) return korvtools::print_help(help_text);
  if (line.version) return korvtools::print_version(program);
  if (!line.operands.empty())
    return korvtools::usage_error(program, "unexpected operand '" + line.operands.front() + "'", short_usage);
  // A client that goes away is noticed by a failed write, not a signal.
  std::signal(SIGPIPE, SIG_IGN);
  return korvlsp::serve(STDIN_FILENO, STDOUT_FILENO);
}
