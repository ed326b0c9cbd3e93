// m2edump: shows a compiled macro (.M2E or .MBE) without its source.
//
//   m2edump [--listing] FILE
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "compiled_dump.h"
#include "korv_version.h"

namespace {

constexpr const char* usage =
    "Aufruf: m2edump [--listing] DATEI\n"
    "\n"
    "Zeigt ein übersetztes Makro (.M2E oder .MBE): die Felder seines Kopfes und\n"
    "die Zeilen, die KORV2D.INT für diese Datei enthält.\n"
    "\n"
    "  --listing   nur die Zeilen von KORV2D.INT\n"
    "  --help      diese Hilfe\n"
    "  --version   die Version\n"
    "\n"
    "Rückgabewert: 0 ohne Fehler, 1 bei einer unlesbaren oder beschädigten Datei,\n"
    "2 bei einem falschen Aufruf.\n";

int usage_error(const std::string& message) {
  std::fprintf(stderr, "m2edump: %s\n", message.c_str());
  std::fputs(usage, stderr);
  return 2;
}

// The whole file; false with errno set when it cannot be opened or read.
bool read_file(const char* path, std::vector<uint8_t>& bytes) {
  std::FILE* file = std::fopen(path, "rb");
  if (file == nullptr) return false;
  uint8_t block[64 * 1024];
  std::size_t got = 0;
  while ((got = std::fread(block, 1, sizeof block, file)) > 0) bytes.insert(bytes.end(), block, block + got);
  const bool read = std::ferror(file) == 0;
  const int saved = errno;
  std::fclose(file);
  errno = saved;
  return read;
}

}  // namespace

int main(int argc, char** argv) {
  m2edump::DumpPart part = m2edump::DumpPart::header_and_listing;
  const char* path = nullptr;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--help") {
      std::fputs(usage, stdout);
      return 0;
    }
    if (arg == "--version") {
      std::printf("m2edump %s\n%s\n", KORV_VERSION, KORV_COPYRIGHT);
      return 0;
    }
    if (arg == "--listing") {
      part = m2edump::DumpPart::listing_only;
    } else if (arg.size() > 1 && arg[0] == '-') {
      return usage_error("unbekannte Option " + arg);
    } else if (path != nullptr) {
      return usage_error("nur eine Datei bitte");
    } else {
      path = argv[i];
    }
  }
  if (path == nullptr) return usage_error("keine Datei angegeben");

  std::vector<uint8_t> bytes;
  if (!read_file(path, bytes)) {
    std::fprintf(stderr, "m2edump: %s: kann nicht gelesen werden (%s)\n", path, std::strerror(errno));
    return 1;
  }
  const int status = m2edump::dump_compiled(path, bytes, part, stdout, stderr);
  if (std::fflush(stdout) != 0) {
    std::fprintf(stderr, "m2edump: Standardausgabe: %s\n", std::strerror(errno));
    return 1;
  }
  return status;
}
