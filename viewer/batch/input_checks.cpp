#include "input_checks.h"

#include <algorithm>
#include <cstring>

#include "bin_file.h"
#include "same_file.h"
#include "time_log_record.h"

namespace korvzeit {
namespace {

// Whether the file at path holds something that is not a PDF. An empty or
// missing file holds nothing to lose.
bool HoldsOtherThanPdf(const std::string& path) {
  BinFile file(path);
  if (!file.IsOpen()) return false;
  const int32_t size = file.SeekToEnd();
  if (size <= 0) return false;
  char start[5] = {};
  file.SeekToBegin();
  try {
    file.Read(start, std::min<int32_t>(size, sizeof start));
  } catch (const BinFileBase::Error&) {
    return false;
  }
  return std::memcmp(start, "%PDF-", sizeof start) != 0;
}

}  // namespace

std::optional<std::string> OutputRefusal(const CommandLine& command, std::FILE* out) {
  const bool pdf = command.mode == RunMode::kPdf;
  for (const std::string& input : command.files) {
    if (pdf ? korv::is_same_file(command.pdfPath, input) : korv::stream_is_file(out, input)) {
      return "Die Ausgabe " + (pdf ? command.pdfPath : std::string("(Standardausgabe)")) +
             " ist das Protokoll " + input + "; es wird nicht überschrieben.";
    }
  }
  if (pdf && HoldsOtherThanPdf(command.pdfPath)) {
    return "Die Ausgabe " + command.pdfPath + " ist keine PDF-Datei; sie wird nicht überschrieben.\n"
           "Die PDF-Datei wird mit --pdf=DATEI.pdf angegeben.";
  }
  return std::nullopt;
}

void DropRepeatedFiles(std::vector<std::string>& files, const PeriodMessage& warn) {
  std::vector<std::string> kept;
  for (const std::string& file : files) {
    bool repeated = false;
    for (const std::string& earlier : kept) {
      if (file == earlier || korv::is_same_file(file, earlier)) {
        warn("Warnung: " + file + " ist dieselbe Datei wie " + earlier + " und zählt nur einmal");
        repeated = true;
        break;
      }
    }
    if (!repeated) kept.push_back(file);
  }
  files = std::move(kept);
}

bool HeadersCountRecords(const std::vector<std::string>& files, const PeriodMessage& warn) {
  bool counted = true;
  for (const std::string& path : files) {
    BinFile file(path);
    if (!file.IsOpen()) continue;
    int32_t count = 1;
    try {
      count = ReadTimeLogHeader(file);
    } catch (const BinFileBase::Error&) {
      continue;  // the mode reports a header that cannot be read
    }
    if (count > 0) continue;
    const int32_t following = file.SeekToEnd() / kTimeLogRecordSize - 1;
    warn("Warnung: " + path + ": kein Eintrag gelesen\nDer Kopfsatz zählt " + std::to_string(count) +
         " Sätze (gültig ist 1 oder mehr, er zählt sich selbst mit); die Datei enthält " +
         std::to_string(std::max(following, 0)) + " Einträge.");
    counted = false;
  }
  return counted;
}

}  // namespace korvzeit
