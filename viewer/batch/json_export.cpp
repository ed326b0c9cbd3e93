#include "json_export.h"

#include <nlohmann/json.hpp>

#include "duration_text.h"
#include "report_line.h"

namespace korvzeit {
namespace {

using Json = nlohmann::ordered_json;

// File names are bytes; what is not UTF-8 in them becomes U+FFFD rather
// than breaking the export.
std::string Dump(const Json& value) {
  return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace

std::string ValidUtf8(const std::string& text) { return Json::parse(Dump(Json(text))).get<std::string>(); }

JsonPeriodWriter::JsonPeriodWriter(TextOutput& out, const std::vector<std::string>& files)
    : out_(out) {
  // The file names are the only free texts; each is encoded once.
  for (const std::string& file : files) fileFields_.push_back("{\"file\":" + Dump(Json(file)));
  out_.Write("{\"files\":");
  out_.Write(Dump(Json(files)));
  out_.Write(",\"periods\":[");
}

// Dates, names, times and numbers need no escaping, so a period's object
// is put together as text, in the order of its keys.
void JsonPeriodWriter::Add(const LoggedPeriod& p) {
  line_.clear();
  if (!first_) line_ += ',';
  first_ = false;
  line_ += fileFields_[p.file];
  line_ += p.date ? ",\"date\":\"" + FormatDate(*p.date) + '"' : std::string(",\"date\":null");
  line_ += ",\"program\":\"";
  line_ += ProgramName(p.programCode);
  line_ += "\",\"start\":\"";
  AppendTimeOfDay(line_, p.startHour, p.startMinute, p.startSecond);
  line_ += "\",\"end\":\"";
  AppendTimeOfDay(line_, p.endHour, p.endMinute, p.endSecond);
  line_ += "\",\"seconds\":";
  line_ += std::to_string(p.seconds);
  line_ += '}';
  out_.Write(line_);
  total_ += p.seconds;
}

void JsonPeriodWriter::Finish() {
  out_.Write("],\"total_seconds\":");
  out_.Write(std::to_string(total_));
  out_.Write("}\n");
}

void WriteSummaryJson(TextOutput& out, const Summary& summary, const std::vector<std::string>& files) {
  Json rows = Json::array();
  for (const SummaryRow& row : summary.rows) {
    Json item;
    item["key"] = row.key;
    item["seconds"] = row.seconds;
    if (summary.hasTarget) {
      item["target_seconds"] = row.targetSeconds;
      item["balance_seconds"] = row.Balance();
    }
    if (summary.hasRunningBalance) item["running_balance_seconds"] = row.runningBalance;
    if (summary.hasSplit) {
      Json programs = Json::object();
      for (std::size_t i = 0; i < row.programSeconds.size(); ++i) {
        if (row.programSeconds[i] != 0) programs[SplitProgramNames()[i]] = row.programSeconds[i];
      }
      item["programs"] = std::move(programs);
    }
    if (summary.hasNotes) item["note"] = row.note.empty() ? Json(nullptr) : Json(row.note);
    rows.push_back(std::move(item));
  }
  Json object;
  object["files"] = files;
  object["by"] = SummaryByName(summary.by);
  object["rows"] = std::move(rows);
  object["total_seconds"] = summary.totalSeconds;
  if (summary.hasTarget) {
    object["target_seconds"] = summary.totalTargetSeconds;
    object["balance_seconds"] = summary.TotalBalance();
  }
  if (summary.hasRunningBalance) {
    object["balance_start_seconds"] = summary.balanceStart;
    object["running_balance_seconds"] = summary.closingBalance;
  }
  out.Write(Dump(object));
  out.Write("\n");
}

}  // namespace korvzeit
