// The window's second page, "Übersicht": the open log summed per day,
// week, month or program with the date range and program chosen on the
// page, as a table with its total and a bar chart. The rows are those of
// "KorvZeit --summary" for the same settings; the page follows the open
// log as the report does.
#pragma once

#include <wx/panel.h>

#include <cstdint>
#include <optional>
#include <string>

#include "overview_choice.h"
#include "summary.h"

class CSummaryChart;
class wxChoice;
class wxListCtrl;
class wxTextCtrl;

class COverviewPage : public wxPanel {
 public:
  explicit COverviewPage(wxWindow* parent);

  // The log the page sums; empty for none.
  void ShowLog(const wxString& path);
  // The hours owed on each Monday to Friday; nothing for none.
  void SetTarget(const std::optional<int64_t>& targetSeconds);

  // Sets the page's fields as the user would, and sums again.
  void Choose(const korvzeit::OverviewChoice& choice);
  const korvzeit::OverviewChoice& Choice() const { return choice_; }
  // The summary command of what the page shows, for the export.
  korvzeit::CommandLine Command() const;

  const korvzeit::Summary& Shown() const { return summary_; }
  wxListCtrl* Table() const { return table_; }
  CSummaryChart* Chart() const { return chart_; }
  wxChoice* Grouping() const { return grouping_; }
  wxChoice* Program() const { return program_; }
  wxTextCtrl* From() const { return from_; }
  wxTextCtrl* To() const { return to_; }

 private:
  void OnFieldChanged(wxCommandEvent& event);
  // Takes the fields into the choice; a date field that is not a date is
  // marked and leaves the choice as it was.
  bool ReadFields();
  void Recompute();
  void FillTable();
  void AddRow(const std::string& key, int64_t seconds, int64_t target);

  wxChoice* grouping_ = nullptr;
  wxTextCtrl* from_ = nullptr;
  wxTextCtrl* to_ = nullptr;
  wxChoice* program_ = nullptr;
  wxListCtrl* table_ = nullptr;
  CSummaryChart* chart_ = nullptr;

  wxString path_;
  korvzeit::OverviewChoice choice_;
  std::optional<int64_t> target_;
  korvzeit::Summary summary_;
  bool choosing_ = false;  // while Choose sets the fields
};
