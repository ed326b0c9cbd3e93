// dravomac-lsp: the language server for KORV2D macro sources, spoken over
// standard input and output.
#include <unistd.h>

#include "broken_pipe.h"
#include "command_line.h"
#include "stdio_transport.h"

namespace {

constexpr const char* program = "dravomac-lsp";

constexpr const char* help_text =
    "Aufruf: dravomac-lsp [OPTION]\n"
    "Sprachserver (Language Server Protocol 3.17) für KORV2D-Makroquellen (.M2S),\n"
    "über Standardeingabe und Standardausgabe. Ein Editor startet ihn; er übersetzt\n"
    "jede geöffnete Quelle wie dravomac und meldet ihre Fehler, Symbole,\n"
    "Definitionen und Verweise ihrer Namen und mehr.\n"
    "\n"
    "      --help          diese Hilfe anzeigen und beenden\n"
    "      --version       die Version anzeigen und beenden\n"
    "\n"
    "Die Definitionsdatei KORV2D.BEF ist die initializationOptions-Angabe\n"
    "definitionFile des Editors, sonst die erste, die dravomac findet: die Datei,\n"
    "die die Umgebungsvariable KORV2D_BEF nennt, KORV2D.BEF neben diesem Programm,\n"
    "in $XDG_CONFIG_HOME/korv2d (oder ~/.config/korv2d), in /etc/korv2d.\n"
    "\n"
    "Grenzen: eine Nachricht hat höchstens 64 MiB (eine größere wird mit einem\n"
    "Fehler beantwortet und überlesen), ein Dokument höchstens 8 MiB (für ein\n"
    "größeres gibt es nur die Fehlermeldungen).\n"
    "\n"
    "Rückgabewert: 0 nach shutdown und exit des Editors oder am Ende der Eingabe,\n"
    "1 bei exit ohne shutdown oder einer Eingabe, die mitten in einer Nachricht\n"
    "endet, 2 bei einem falschen Aufruf.\n";

constexpr const char* short_usage = "Aufruf: dravomac-lsp [--help | --version]\n";

}  // namespace

int main(int argc, char** argv) {
  const korvtools::CommandLine line = korvtools::read_command_line(argc, argv);
  if (!line.error.empty()) return korvtools::usage_error(program, line.error, short_usage);
  if (line.help) return korvtools::print_help(help_text);
  if (line.version) return korvtools::print_version(program);
  if (!line.operands.empty())
    return korvtools::usage_error(program, "unexpected operand '" + line.operands.front() + "'", short_usage);
  korv::ignore_broken_pipe_signal();
  return korvlsp::serve(STDIN_FILENO, STDOUT_FILENO);
}
