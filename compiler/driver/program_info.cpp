#include "driver/program_info.h"

#include "korv_version.h"

namespace dravo {

namespace {

// GNU-style, so that help2man can make the manual page from it.
constexpr const char* help_text =
    "Usage: dravomac SOURCE [OUTPUT]\n"
    "  or:  dravomac --check SOURCE...\n"
    "  or:  dravomac OPTION\n"
    "Compile the KORV2D macro source SOURCE.M2S into the compiled macro\n"
    "OUTPUT.M2E (or OUTPUT.MBE when the macro uses a menu or system parameter\n"
    "marked so in the definition file). Whatever follows the first \".\" of the\n"
    "last path component is dropped: ANL, ANL.M2S and ANL.TXT all compile\n"
    "ANL.M2S. Without OUTPUT the compiled macro is named after SOURCE.\n"
    "\n"
    "The listing KORV2D.INT and the working files $$$.M2S and $$$.M2E are\n"
    "written in the current directory; runs in one directory take turns. A\n"
    "dialog file SOURCE.DLL is appended to the compiled macro when it exists.\n"
    "Errors are reported in German with their line numbers.\n"
    "\n"
    "SOURCE is read as UTF-8 when it starts with the UTF-8 byte-order mark or\n"
    "is valid UTF-8 with characters beyond ASCII, else as Windows-1252.\n"
    "\n"
    "Options:\n"
    "  --check SOURCE...\n"
    "             check each SOURCE (named with its extension) as a run would\n"
    "             compile it, writing no file; print its errors one a line,\n"
    "             \"SOURCE:LINE: Fehler N: TEXT\", then how many files were\n"
    "             checked and how many had errors\n"
    "  --help     display this help and exit\n"
    "  --version  output version information and exit\n"
    "\n"
    "Exit status:\n"
    "  0  the macro was compiled (with --check: every SOURCE checked) without\n"
    "     errors\n"
    "  1  errors were found, or a file could not be read or written\n"
    "\n"
    "Files:\n"
    "  KORV2D.BEF  the definition file: the names of the menus and system\n"
    "              parameters (#NAME, $NAME). The first of these is used:\n"
    "                $KORV2D_BEF\n"
    "                KORV2D.BEF in the directory of the dravomac program\n"
    "                $XDG_CONFIG_HOME/korv2d/KORV2D.BEF (~/.config/korv2d/)\n"
    "                /etc/korv2d/KORV2D.BEF\n"
    "              Make one from a readable list of menus and parameters\n"
    "              with \"korvbef build LIST KORV2D.BEF\".\n"
    "\n"
    "Environment:\n"
    "  KORV2D_BEF       the definition file to use before any other\n"
    "  XDG_CONFIG_HOME  the user's configuration folder (default ~/.config)\n";

constexpr const char* version_text = "dravomac " KORV_VERSION "\n" KORV_COPYRIGHT "\n";

}  // namespace

std::optional<int> print_program_info(std::string_view argument, std::FILE* out) {
  const char* text = nullptr;
  if (argument == "--help") text = help_text;
  if (argument == "--version") text = version_text;
  if (text == nullptr) return std::nullopt;
  std::fputs(text, out);
  return std::fflush(out) == 0 && !std::ferror(out) ? 0 : 1;
}

}  // namespace dravo
