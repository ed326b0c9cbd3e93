// Handing a finished print file to the system's print spooler (lp). lp is
// looked up on PATH and started directly, without a shell, so a printer's
// name is one argument whatever it holds; a spooler that does not answer
// is given up after a while, so nothing waits for ever on a print server
// that is not there.
#pragma once

#include <chrono>
#include <optional>
#include <string>

namespace korvzeit {

// How long lp may take to accept a job before it is given up.
inline constexpr std::chrono::seconds kSpoolTimeout{60};

// "lp -d PRINTER FILE", or "lp FILE" for the default printer when printer
// is empty. The user's German message (UTF-8) when lp is missing, fails or
// does not finish within timeout; nothing when the job was taken.
std::optional<std::string> SpoolPrintFile(const std::string& file, const std::string& printer,
                                          std::chrono::milliseconds timeout = kSpoolTimeout);

}  // namespace korvzeit
