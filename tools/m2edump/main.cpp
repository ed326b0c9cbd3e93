// m2edump: shows a compiled macro (.M2E or .MBE) without its source.
//
//   m2edump [--listing] FILE
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "compiled_dump.h"
#include "korv_version.h"
#include "regular_file.h"
#include "terminal_text.h"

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
    "Geht die Ausgabe in eine Datei oder eine Pipe, sind die Zeilen des Listings\n"
    "Byte für Byte die von KORV2D.INT (Windows-1252). Auf einem Terminal werden\n"
    "Steuerzeichen in Texten und im Dateinamen als \\xNN gezeigt und die Texte\n"
    "in UTF-8.\n"
    "\n"
    "Gelesen wird nur eine reguläre Datei von höchstens 2147483647 Bytes (der\n"
    "größten Adresse eines übersetzten Makros).\n"
    "\n"
    "Rückgabewert: 0 ohne Fehler, 1 bei einer unlesbaren oder beschädigten Datei,\n"
    "2 bei einem falschen Aufruf.\n";

int usage_error(const std::string& message) {
  std::fprintf(stderr, "m2edump: %s\n", message.c_str());
  std::fputs(usage, stderr);
  return 2;
}

// Appends up to size bytes of fd to bytes; false with errno set when a
// read fails. A file that shrinks meanwhile gives fewer.
bool read_some(int fd, std::size_t size, std::vector<uint8_t>& bytes) {
  uint8_t block[64 * 1024];
  while (size > 0) {
    const ssize_t got = ::read(fd, block, size < sizeof block ? size : sizeof block);
    if (got == 0) return true;
    if (got < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes.insert(bytes.end(), block, block + got);
    size -= static_cast<std::size_t>(got);
  }
  return true;
}

// The file's bytes, or a message why they cannot be had. Only a regular file
// is read (a FIFO would block, a device never end), only when its size is
// one a compiled macro can have, and past its first 4 bytes only when they
// are a Kennung: a file that is no compiled macro is told so at once.
bool read_compiled(const char* path, std::vector<uint8_t>& bytes, std::string& why) {
  std::int64_t size = 0;
  korv::RegularFileRefusal refusal;
  const int fd = korv::open_regular_file(path, size, refusal);
  if (fd < 0) {
    const bool not_regular = refusal.kind != korv::FileKind::none && refusal.code == EINVAL;
    why = std::string("kann nicht gelesen werden (") +
          (not_regular ? "keine reguläre Datei" : std::strerror(refusal.code)) + ")";
    return false;
  }
  bool read = true;
  if (size > m2edump::max_compiled_bytes) {
    why = "zu groß (" + std::to_string(size) + " Bytes; ein übersetztes Makro hat höchstens " +
          std::to_string(m2edump::max_compiled_bytes) + " Bytes)";
    read = false;
  } else if (!read_some(fd, 4, bytes) ||
             (m2edump::has_kennung(bytes) &&
              !read_some(fd, size > 4 ? static_cast<std::size_t>(size - 4) : 0, bytes))) {
    why = std::string("kann nicht gelesen werden (") + std::strerror(errno) + ")";
    read = false;
  }
  ::close(fd);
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
      return usage_error("unbekannte Option " + korv::terminal_text(arg));
    } else if (path != nullptr) {
      return usage_error("nur eine Datei bitte");
    } else {
      path = argv[i];
    }
  }
  if (path == nullptr) return usage_error("keine Datei angegeben");

  std::vector<uint8_t> bytes;
  std::string why;
  if (!read_compiled(path, bytes, why)) {
    std::fprintf(stderr, "m2edump: %s: %s\n", korv::terminal_text(path).c_str(), why.c_str());
    return 1;
  }
  const m2edump::Rendering rendering =
      ::isatty(STDOUT_FILENO) ? m2edump::Rendering::for_terminal : m2edump::Rendering::as_bytes;
  const int status = m2edump::dump_compiled(path, bytes, part, stdout, stderr, rendering);
  if (std::fflush(stdout) != 0) {
    std::fprintf(stderr, "m2edump: Standardausgabe: %s\n", std::strerror(errno));
    return 1;
  }
  return status;
}
