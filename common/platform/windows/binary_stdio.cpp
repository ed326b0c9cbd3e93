// Every file in binary mode, standard input, output and error too, before
// main() starts: the programs read and write the same bytes as on Linux
// (no CR added before a line end or taken away, no end at a Ctrl-Z byte),
// and the language server reads its messages as they were sent. Each
// Windows program is built with this file (windows_programs.cmake).
#include <fcntl.h>
#include <io.h>
#include <stdlib.h>

namespace {

const bool binary_stdio = [] {
  _fmode = _O_BINARY;
  _setmode(0, _O_BINARY);
  _setmode(1, _O_BINARY);
  _setmode(2, _O_BINARY);
  return true;
}();

}  // namespace
