#include "driver/check_run.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <optional>
#include <string>

#include "base/definition_file.h"
#include "base/diagnostics.h"
#include "base/run_end.h"
#include "base/definition_lookup.h"
#include "driver/run_names.h"
#include "unit/compile_source.h"

namespace dravo {

namespace {

// The whole of a regular file; nullopt with the reason in why when it
// cannot be read.
std::optional<std::string> read_source(const char* name, std::string& why) {
  const int fd = ::open(name, O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    why = std::string("nicht lesbar (") + std::strerror(errno) + ")";
    return std::nullopt;
  }
  std::optional<std::string> bytes;
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    why = std::string("nicht lesbar (") + std::strerror(errno) + ")";
  } else if (!S_ISREG(st.st_mode)) {
    why = "keine regulaere Datei";
  } else {
    bytes.emplace();
    bytes->reserve(static_cast<std::size_t>(st.st_size));
    char block[65536];
    for (;;) {
      const ssize_t got = ::read(fd, block, sizeof block);
      if (got == 0) break;
      if (got < 0) {
        if (errno == EINTR) continue;
        why = std::string("nicht lesbar (") + std::strerror(errno) + ")";
        bytes.reset();
        break;
      }
      bytes->append(block, static_cast<std::size_t>(got));
    }
  }
  ::close(fd);
  return bytes;
}

void print_diagnostic(std::FILE* out, const char* file, const Diagnostic& d) {
  switch (d.kind) {
    case DiagnosticKind::numbered_error:
      std::fprintf(out, "%s:%ld: Fehler %d: %s\n", file, static_cast<long>(d.printed_line),
                   static_cast<int>(d.number), d.text.c_str());
      return;
    case DiagnosticKind::syntax_error:
      std::fprintf(out, "%s:%ld: Syntaxfehler%s%s\n", file, static_cast<long>(d.printed_line),
                   d.expected.empty() ? "" : ": erwartet ", d.expected.c_str());
      return;
    case DiagnosticKind::string_header:
    case DiagnosticKind::fatal:
      if (d.printed_line > 0) {
        std::fprintf(out, "%s:%ld: %s\n", file, static_cast<long>(d.printed_line), d.text.c_str());
      } else {
        std::fprintf(out, "%s: %s\n", file, d.text.c_str());
      }
      return;
  }
}

// Checks one file; true when it compiled without errors.
bool check_file(std::FILE* out, const char* file, const DefinitionFile& definitions) {
  std::string why;
  const std::optional<std::string> source = read_source(file, why);
  if (!source) {
    std::fprintf(out, "%s: %s\n", file, why.c_str());
    return false;
  }
  const CompileResult result = compile_source(*source, definitions, {.listing = false});
  for (const Diagnostic& d : result.diagnostics) print_diagnostic(out, file, d);
  return result.exit_status == 0;
}

}  // namespace

int check_run(int argc, char** argv, std::FILE* out, std::FILE* err) {
  if (argc < 3) {
    std::fprintf(err, "\nVerwendung: %s --check Sourcefile ... !\n", "dravomac");
    return 1;
  }
  Diagnostics diag(err);
  DefinitionFile definitions(diag);
  try {
    definitions.load(
        locate_definition_file(program_directory_of(argv[0]), LookupEnvironment::of_process(), diag));
  } catch (const RunEnd& end) {
    return end.status;
  }
  int with_errors = 0;
  for (int i = 2; i < argc; ++i) {
    if (!check_file(out, argv[i], definitions)) ++with_errors;
  }
  std::fprintf(out, "%d Dateien geprueft, %d mit Fehlern\n", argc - 2, with_errors);
  std::fflush(out);
  return with_errors == 0 ? 0 : 1;
}

}  // namespace dravo
