#include "german_toolkit.h"

#include <libintl.h>
#include <wx/translation.h>

#include <clocale>
#include <cstdlib>

namespace korvzeit {

void SpeakGermanInTheToolkit() {
  // wxWidgets reads its German catalogue itself, whatever the locale.
  auto* translations = new wxTranslations;
  wxTranslations::Set(translations);
  translations->SetLanguage(wxLANGUAGE_GERMAN);
  translations->AddStdCatalog();
  // GTK asks gettext, which translates only outside the plain "C" locale
  // and then follows LANGUAGE first. wxWidgets keeps the process in "C";
  // only the messages' category changes, to the locale every system has,
  // so numbers and character types stay as they were.
  setenv("LANGUAGE", "de", 1);
  std::setlocale(LC_MESSAGES, "C.UTF-8");
  // Translated system messages stay UTF-8 under the "C" character type.
  bind_textdomain_codeset("libc", "UTF-8");
}

}  // namespace korvzeit
