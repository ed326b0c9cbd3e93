// Printing from the command line while a display is reachable: the same
// pages as "KorvZeit --pdf" (A4, the report in a fixed-width face), handed
// to the system's print spooler (lp) without any dialog. Nothing here
// waits on a print server that is not there, and nothing here shows a
// window; the caller shows what went wrong.
#pragma once

#include <wx/string.h>

#include <chrono>
#include <optional>
#include <string>

#include "command_line.h"
#include "spooler.h"

namespace korvzeit {

// Hands file to the spooler: "lp -d PRINTER FILE", or "lp FILE" for the
// default printer when printer is empty. The user's German message when lp
// is missing, fails or does not finish within timeout.
std::optional<wxString> SpoolFile(const std::string& file, const std::string& printer,
                                  std::chrono::milliseconds timeout = kSpoolTimeout);

// Prints the report (or summary) of the command's files on
// command.printer. Nothing when it was printed; otherwise every message on
// the way, one line each (a file that could not be read stops the job).
std::optional<wxString> PrintReport(const CommandLine& command);

}  // namespace korvzeit
