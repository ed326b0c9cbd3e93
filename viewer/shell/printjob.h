// Printing without a dialog: the printout goes into a PostScript file,
// which the system's print spooler (lp) takes over. Nothing here waits on
// a print server that is not there, and nothing here shows a window.
#pragma once

#include <wx/cmndata.h>
#include <wx/string.h>

#include <chrono>
#include <optional>
#include <string>

class wxPrintout;

namespace korvzeit {

// How long lp may take to accept a job before it is given up.
inline constexpr std::chrono::seconds kSpoolTimeout{60};

// Writes every page of printout as PostScript into file, on the paper and
// orientation of data. False when the file could not be written.
bool WritePostScript(wxPrintout& printout, const wxPrintData& data, const wxString& file);

// Hands file to the spooler: "lp -d PRINTER FILE", or "lp FILE" for the
// default printer when printer is empty. lp is looked up on PATH and run
// directly, without a shell, so the printer name is one argument whatever
// it holds. Returns the user's German message when lp is missing, fails or
// does not finish within timeout; nothing when the job was taken.
std::optional<wxString> SpoolFile(const std::string& file, const std::string& printer,
                                  std::chrono::milliseconds timeout = kSpoolTimeout);

// Both steps through a private temporary file, which is gone afterwards.
std::optional<wxString> PrintWithoutDialog(wxPrintout& printout, const wxPrintData& data,
                                           const wxString& printer);

}  // namespace korvzeit
