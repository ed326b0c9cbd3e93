#include "base/diagnostics.h"

#include <cerrno>
#include <cstring>

#include "base/run_end.h"
#include "terminal_text.h"

namespace dravo {

namespace {

struct ErrorMessage {
  int32_t number;
  const char* text;
};

constexpr ErrorMessage messages[] = {
    {1, "Symboltabelle voll !"},
    {2, "Lexemarray voll !"},
    {3, "Anzahl der Hilfsvariablen ueberschritten "},
    {4, "Unbekannter Variablentyp "},
    {5, "Anzahl der Sprungmarken ueberschritten "},
    {6, "Zeile zu lang (mehr als 511 Zeichen)"},
    {11, "Unbekannter Menuenamen"},
    {12, "Unerlaubter Menuewechsel"},
    {13, "Unerlaubter Menuebeginn"},
    {14, "Falscher Menueabschluss"},
    {21, "Text nur in Text-Menue !"},
    {101, "Unbekannter Parameternamen"},
    {102, "Parameter ist 'TEXT'"},
    {103, "Parameter ist 'DOUBLE' bzw. 'INTEGER'"},
    {201, "Variable nicht deklariert"},
    {202, "Variable bereits deklariert"},
    {210, "Variable nicht vom Typ 'INTEGER'"},
    {211, "INTEGER-Deklarationen hier nicht erlaubt"},
    {219, "Variable nicht 'DOUBLE' oder INTEGER"},
    {220, "Variable nicht vom Typ 'DOUBLE'"},
    {221, "DOUBLE-Deklarationen hier nicht erlaubt"},
    {260, "Variable nicht vom Typ 'PUNKT'"},
    {261, "PUNKT-Deklarationen hier nicht erlaubt"},
    {271, "STRING-Deklarationen hier nicht erlaubt"},
    {281, "MARKE-Deklarationen hier nicht erlaubt"},
    {282, "Sprungmarke nicht gefunden"},
    {283, "Sprungmarke doppelt"},
    {291, "Variablentyp passt nicht zu Format "},
};

}  // namespace

const char* error_text(int32_t number) {
  for (const ErrorMessage& m : messages) {
    if (m.number == number) return m.text;
  }
  return nullptr;
}

void Diagnostics::report_error(int32_t number) {
  if (!reporting_) return;
  const char* text = error_text(number);
  tell(DiagnosticObserver::Event::numbered_error, number);
  std::fprintf(err_, " Fehler %d in Zeile %ld: %s\n", static_cast<int>(number),
               static_cast<long>(line_), text ? text : "");
  if (++error_count_ >= error_limit) {
    tell(DiagnosticObserver::Event::error_limit, 0);
    std::fputs(" Zu viele Fehler ! \n Interpretieren abgebrochen\n", err_);
    std::fflush(err_);
    end_run(1);
  }
}

void Diagnostics::report_syntax_error(const char* /*message*/) {
  if (!reporting_) return;
  tell(DiagnosticObserver::Event::syntax_error, 0);
  std::fprintf(err_, " Syntax - Fehler in Zeile %ld \n", static_cast<long>(line_));
  ++error_count_;
}

void Diagnostics::fatal_io_error(const char* text) { fatal_io_error(text, errno, ""); }

void Diagnostics::fatal_io_error(const char* text, int code, const std::string& detail) {
  tell(DiagnosticObserver::Event::fatal, 0);
  // The text and the detail name files as the user wrote them: a control
  // character of theirs is shown, not obeyed, by the terminal.
  std::fprintf(err_, "ERROR: %s ( %d", korv::terminal_text(text).c_str(), code);
  std::fprintf(err_, "; %s)\n", std::strerror(code));
  if (!detail.empty()) std::fprintf(err_, " %s\n", korv::terminal_text(detail).c_str());
  std::fflush(err_);
  end_run(1);
}

}  // namespace dravo
