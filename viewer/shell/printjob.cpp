/*
 * Wraps the spooler and print mode for the viewer, turning their UTF-8 failure texts into
 * wxString.
 */
#include "printjob.h"

#include <vector>

#include "print_mode.h"

namespace korvzeit {

std::optional<wxString> SpoolFile(const std::string& file, const std::string& printer,
                                  std::chrono::milliseconds timeout) {
  const std::optional<std::string> failure = SpoolPrintFile(file, printer, timeout);
  // No failure means the file was handed to the spooler.
  if (!failure) return std::nullopt;
  return wxString::FromUTF8(failure->data(), failure->size());
}

std::optional<wxString> PrintReport(const CommandLine& command) {
  std::vector<std::string> messages;
  // Messages are collected in the order PrintCommand reports them.
  const PrintOutcome outcome =
      PrintCommand(command, [&messages](const std::string& text) { messages.push_back(text); });
  if (outcome.printed) return std::nullopt;
  // The final failure goes last, after the messages gathered on the way, and all are joined by
  // newlines: two messages and a failure give three lines.
  if (outcome.failure) messages.push_back(*outcome.failure);
  std::string text;
  for (const std::string& message : messages) {
    if (!text.empty()) text += '\n';
    text += message;
  }
  return wxString::FromUTF8(text.data(), text.size());
}

}  // namespace korvzeit
