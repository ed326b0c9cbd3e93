// JSON exports: one object in UTF-8 on one line. Periods are written as
// they come, so a long log is never held whole.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "period_set.h"
#include "summary.h"
#include "text_output.h"

namespace korvzeit {

// {"files": [...], "periods": [{"file","date","program","start","end","seconds"}...],
//  "total_seconds": N}; a period without a date has "date": null.
class JsonPeriodWriter {
 public:
  JsonPeriodWriter(TextOutput& out, const std::vector<std::string>& files);
  void Add(const LoggedPeriod& period);
  void Finish();

 private:
  TextOutput& out_;
  std::vector<std::string> fileFields_;  // "{\"file\":NAME" per file
  std::string line_;
  bool first_ = true;
  int64_t total_ = 0;
};

// {"files": [...], "by": "day", "rows": [{"key","seconds"[,"target_seconds","balance_seconds"]}...],
//  "total_seconds": N[, "target_seconds": N, "balance_seconds": N]}; the
// periods without a date are the row "unbekannt", as in every summary.
void WriteSummaryJson(TextOutput& out, const Summary& summary, const std::vector<std::string>& files);

// text with every byte sequence that is not UTF-8 as U+FFFD, as the JSON
// writes file names; the CSV follows the same rule.
std::string ValidUtf8(const std::string& text);

}  // namespace korvzeit
