#include "driver/check_run.h"

#include <cstring>
#include <optional>
#include <string>

#include "base/definition_file.h"
#include "base/diagnostics.h"
#include "base/input_file.h"
#include "base/run_end.h"
#include "base/definition_lookup.h"
#include "driver/run_names.h"
#include "terminal_text.h"
#include "unit/compile_source.h"

namespace dravo {

namespace {

void print_diagnostic(std::FILE* out, const char* file, const Diagnostic& d) {
  switch (d.kind) {
    case DiagnosticKind::numbered_error:
      std::fprintf(out, "%s:%ld: Fehler %d: %s\n", file, static_cast<long>(d.printed_line),
                   static_cast<int>(d.number), d.text.c_str());
      return;
    case DiagnosticKind::syntax_error:
      std::fprintf(out, "%s:%ld: Syntaxfehler\n", file, static_cast<long>(d.printed_line));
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
  const std::string shown = korv::terminal_text(file);
  InputRefusal refusal;
  const std::optional<std::string> source = read_input_file(file, max_source_bytes, refusal);
  if (!source) {
    if (refusal.reason.empty()) {
      std::fprintf(out, "%s: nicht lesbar (%s)\n", shown.c_str(), std::strerror(refusal.code));
    } else {
      std::fprintf(out, "%s: %s\n", shown.c_str(), refusal.reason.c_str());
    }
    return false;
  }
  const CompileResult result = compile_source(*source, definitions, {.listing = false});
  for (const Diagnostic& d : result.diagnostics) print_diagnostic(out, shown.c_str(), d);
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
