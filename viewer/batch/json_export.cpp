#include "json_export.h"

#include <nlohmann/json.hpp>

#include "report_line.h"

namespace korvzeit {
namespace {

using Json = nlohmann::ordered_json;

// File names are bytes; what is not UTF-8 in them becomes U+FFFD rather
// than breaking the export.
std::string Dump(const Json& value) {
  return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::string TimeText(int32_t hour, int32_t minute, int32_t second) {
  char text[48];
  std::snprintf(text, sizeof text, "%02d:%02d:%02d", hour, minute, second);
  return text;
}


}  // namespace

JsonPeriodWriter::JsonPeriodWriter(TextOutput& out, const std::vector<std::string>& files)
    : out_(out), files_(files) {
  out_.Write("{\"files\":");
  out_.Write(Dump(Json(files)));
  out_.Write(",\"periods\":[");
}

void JsonPeriodWriter::Add(const LoggedPeriod& p) {
  Json period;
  period["file"] = files_[p.file];
  period["date"] = p.date ? Json(FormatDate(*p.date)) : Json(nullptr);
  period["program"] = ProgramName(p.programCode);
  period["start"] = TimeText(p.startHour, p.startMinute, p.startSecond);
  period["end"] = TimeText(p.endHour, p.endMinute, p.endSecond);
  period["seconds"] = p.seconds;
  if (!first_) out_.Write(",");
  first_ = false;
  out_.Write(Dump(period));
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
  out.Write(Dump(object));
  out.Write("\n");
}

}  // namespace korvzeit
