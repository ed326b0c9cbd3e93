// Datei > Exportieren: the report or the overview's summary written to a
// file as CSV, JSON or PDF by the batch modes themselves, so that the file
// is what "KorvZeit --export" or "--pdf" writes for the same settings.
#pragma once

#include <optional>
#include <string>

#include "command_line.h"
#include "office_settings.h"
#include "timesheet.h"

namespace korvzeit {

enum class ExportKind { kCsv, kJson, kPdf };

// The kind that goes with a file name's extension (.csv, .json, .pdf, any
// letter case), if any.
std::optional<ExportKind> ExportKindOfName(const std::string& path);

// Writes what command describes (the report when command.summary is
// kNone, else the summary) as kind to target, through a temporary beside
// it that is renamed into place only when complete. Nothing on success,
// else the user's message naming the file and what went wrong; a failed
// write leaves no file behind and an old target as it was.
std::optional<std::string> ExportToFile(const CommandLine& command, ExportKind kind,
                                        const std::string& target);

// Writes the month's timesheet of log to target as that command line
// writes it, through the same run: its checks (an output that is the log
// is refused), its reader of the absences and its PDF writer, which
// replaces target only when complete. Nothing on success, else the user's
// message naming the file and what went wrong.
std::optional<std::string> ExportTimesheet(const TimesheetMonth& month, const std::string& name,
                                           const OfficeSettings& office, const std::string& log,
                                           const std::string& target);

}  // namespace korvzeit
