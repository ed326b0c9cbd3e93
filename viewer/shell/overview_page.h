// The window's second page, "Übersicht": the open log summed per day,
// week, month or program with the date range and program chosen on the
// page, as a table with its total and a bar chart. The rows are those of
// "KorvZeit --summary" for the same settings; the page follows the open
// log as the report does. The sums are made when the page is first in
// front, a slice at a time, and then kept current from the records
// appended to the log; a new grouping or filter sums the log again.
#pragma once

#include <wx/panel.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "absences.h"
#include "log_follower.h"
#include "off_loop_work.h"
#include "office_settings.h"
#include "overview_choice.h"
#include "slice_runner.h"
#include "summary.h"
#include "summary_mode.h"

class CSummaryChart;
class CSummaryTable;
class wxBookCtrlEvent;
class wxChoice;
class wxListCtrl;
class wxTextCtrl;

class COverviewPage : public wxPanel {
 public:
  explicit COverviewPage(wxWindow* parent);

  // The logs the page sums, read as one set (each a file of the rows per
  // file); none for none. The same logs again: one of them changed on disk.
  void ShowLogs(const std::vector<wxString>& paths);
  // Whether the sums are still being made (or their rows, off the loop).
  bool Summing() const { return slices_.Running(); }
  // The working-time account of Ansicht > Sollzeit.
  void SetOffice(const korvzeit::OfficeSettings& office);

  // Sets the page's fields as the user would, and sums again.
  void Choose(const korvzeit::OverviewChoice& choice);
  const korvzeit::OverviewChoice& Choice() const { return choice_; }
  // The summary command of what the page shows, for the export.
  korvzeit::CommandLine Command() const;

  const korvzeit::Summary& Shown() const { return summary_; }
  // The summary shown with the days it spans, for the print-out; nothing
  // while it is still being made or when the log failed.
  std::optional<korvzeit::BuiltSummary> Summed() const;
  wxListCtrl* Table() const;
  CSummaryChart* Chart() const { return chart_; }
  wxChoice* Grouping() const { return grouping_; }
  wxChoice* Program() const { return program_; }
  wxChoice* Split() const { return split_; }
  wxTextCtrl* From() const { return from_; }
  wxTextCtrl* To() const { return to_; }

 private:
  void OnFieldChanged(wxCommandEvent& event);
  void OnPageChanged(wxBookCtrlEvent& event);
  // Takes the fields into the choice; a date field that is not a date is
  // marked and leaves the choice as it was.
  bool ReadFields();
  bool InFront() const;
  // Sums the log again from its start, now when the page is in front,
  // else when it comes to the front.
  void Recompute();
  void StartSumming();
  void LogChanged();
  bool SumSlice(std::chrono::steady_clock::time_point deadline, int32_t maxRecords);
  // Opens the first log of the set from index from that can be read, for
  // summing; false when none can.
  bool StartReadableLog(std::size_t from);
  void ShowProgress(bool more);
  // Turns the sums into rows and shows them: a short log's at once, a long
  // log's on the finisher's thread. True while they are made there.
  bool Publish();
  // Shows the rows once the finisher is done; true while it is not.
  bool TakeFinishedSums();
  // The rows three times over, for the page, its table and its chart, so
  // that showing them only moves them in.
  struct ShownSums {
    korvzeit::Summary page, table, chart;
    std::vector<std::string> told;  // for the status bar
  };
  static ShownSums ThreeTimes(korvzeit::Summary summary);
  void ShowSums(ShownSums sums);

  wxChoice* grouping_ = nullptr;
  wxTextCtrl* from_ = nullptr;
  wxTextCtrl* to_ = nullptr;
  wxChoice* program_ = nullptr;
  wxChoice* split_ = nullptr;  // keine, nach Programm
  CSummaryTable* table_ = nullptr;
  CSummaryChart* chart_ = nullptr;

  std::vector<wxString> paths_;
  std::size_t readingLog_ = 0;  // the set's log being summed
  korvzeit::OverviewChoice choice_;
  korvzeit::OfficeSettings office_;
  korvzeit::Summary summary_;
  bool choosing_ = false;  // while Choose sets the fields
  bool stale_ = true;      // the sums shown are not those of the log
  bool changedWhileSumming_ = false;
  korvzeit::LogFollower follower_;
  // Read by the finisher's thread while it works, so left unchanged then.
  std::shared_ptr<korvzeit::SummaryBuilder> builder_;
  korvzeit::OffLoopWork<ShownSums> finisher_;
  korvzeit::OfficeSettings finishingOffice_;  // the settings the finisher sums with
  korvzeit::SliceRunner slices_{[this] { return SumSlice(korvzeit::SliceDeadline(), INT32_MAX); }};
};
