/*
 * Edits the office settings: a target time per weekday, with one field that fills Monday to Friday
 * at once, a state for holidays, an absences file and the account's starting balance. The one
 * field and the weekday fields keep each other in step through ChangeValue, which sends no text
 * event, so the two handlers do not set each other off. FieldProblem checks the typed values and
 * enables OK through the update-UI event. On OK, Accept reads the fields and the absences file,
 * and the dialog closes only when Problem finds nothing.
 */
#include "target_dialog.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/filepicker.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "absences_file.h"
#include "command_line.h"
#include "duration_text.h"
#include "problem_label.h"
#include "resources.h"

namespace {

using korvzeit::Text;

// All the dialog's texts wrap at this width.
constexpr int kTextWidth = 440;

// The states in the order of HolidayRegion, DE first as the choice shows it.
std::vector<korvzeit::HolidayRegion> ChoiceRegions() {
  // DE first, then each region whose value is below kDE in enum order; the choice lists them after
  // a no-holidays entry, so choice index i is regions[i - 1].
  std::vector<korvzeit::HolidayRegion> regions = {korvzeit::HolidayRegion::kDE};
  for (int i = 0; i < static_cast<int>(korvzeit::HolidayRegion::kDE); ++i)
    regions.push_back(static_cast<korvzeit::HolidayRegion>(i));
  return regions;
}

wxString Utf8(const std::string& text) { return wxString::FromUTF8(text.data(), text.size()); }

wxString HoursMinutes(int64_t seconds) { return Utf8(korvzeit::FormatHoursMinutes(seconds)); }

std::string Trimmed(const wxTextCtrl* field) { return field->GetValue().Strip(wxString::both).utf8_string(); }

}  // namespace

CTargetDialog::CTargetDialog(wxWindow* parent, const korvzeit::OfficeSettings& settings)
    : wxDialog(parent, wxID_ANY, Text(korvzeit::text::kTargetTitle)) {
  auto* column = new wxBoxSizer(wxVERTICAL);
  auto* label = new wxStaticText(this, wxID_ANY, Text(korvzeit::text::kTargetLabel));
  label->Wrap(FromDIP(kTextWidth));
  column->Add(label, 0, wxALL, 8);

  const auto& targets = settings.targets;
  // Two rows of eight: the headings over the one field and the seven days, then the fields under
  // them.
  auto* fields = new wxFlexGridSizer(2, 8, 4, 8);
  fields->Add(new wxStaticText(this, wxID_ANY, Text(korvzeit::text::kMondayToFriday)), 0, wxALIGN_BOTTOM);
  for (int day = 1; day <= 7; ++day)
    fields->Add(new wxStaticText(this, wxID_ANY, Text(korvzeit::WeekdayAbbreviation(day))), 0, wxALIGN_BOTTOM);
  const int fieldWidth = GetTextExtent("24:00").x + FromDIP(24);
  // The one field starts filled, with Monday's time, only when IsMondayToFriday holds for the
  // targets.
  field_ = new wxTextCtrl(this, wxID_ANY,
                          targets && korvzeit::IsMondayToFriday(*targets) ? HoursMinutes(targets->On(1)) : wxString());
  field_->SetHint("8:00");
  field_->SetMinSize(wxSize(fieldWidth, -1));
  fields->Add(field_, 0, wxEXPAND);
  for (int day = 1; day <= 7; ++day) {
    // The weekend shows no time where it owes none.
    const bool shown = targets && (day <= 5 || targets->On(day) != 0);
    auto* field = new wxTextCtrl(this, wxID_ANY, shown ? HoursMinutes(targets->On(day)) : wxString());
    field->SetMinSize(wxSize(fieldWidth, -1));
    field->Bind(wxEVT_TEXT, &CTargetDialog::OnWeekday, this);
    // weekdays_ is indexed by day - 1, Monday at 0 to Sunday at 6.
    weekdays_[static_cast<std::size_t>(day - 1)] = field;
    fields->Add(field, 0, wxEXPAND);
  }
  column->Add(fields, 0, wxLEFT | wxRIGHT, 8);

  auto* account = new wxFlexGridSizer(2, 4, 8);
  account->AddGrowableCol(1);
  holidays_ = new wxChoice(this, wxID_ANY);
  holidays_->Append(Text(korvzeit::text::kNoHolidays));
  for (korvzeit::HolidayRegion region : ChoiceRegions()) {
    holidays_->Append(Text(korvzeit::RegionCode(region)) + Text(" – ") + Text(korvzeit::RegionName(region)));
    // The entry just appended is the settings' region, so its index is the count less one.
    if (settings.holidays == region) holidays_->SetSelection(static_cast<int>(holidays_->GetCount()) - 1);
  }
  // With no region set, the no-holidays entry at index 0 is chosen.
  if (!settings.holidays) holidays_->SetSelection(0);
  absences_ = new wxFilePickerCtrl(this, wxID_ANY, Utf8(settings.absencesPath), Text(korvzeit::text::kAbsencesTitle),
                                   wxFileSelectorDefaultWildcardStr, wxDefaultPosition, wxDefaultSize,
                                   wxFLP_OPEN | wxFLP_USE_TEXTCTRL);
  // The toolkit's own chooser takes a path only once it is drawn: the
  // field shows it from the start.
  if (wxTextCtrl* text = absences_->GetTextCtrl()) text->ChangeValue(Utf8(settings.absencesPath));
  balance_ = new wxTextCtrl(this, wxID_ANY, settings.balanceStart ? HoursMinutes(*settings.balanceStart) : wxString());
  balance_->SetHint("0:00");
  const std::pair<const char*, wxWindow*> rows[] = {{korvzeit::text::kHolidaysLabel, holidays_},
                                                     {korvzeit::text::kAbsencesLabel, absences_},
                                                     {korvzeit::text::kBalanceStartLabel, balance_}};
  for (const auto& [text, window] : rows) {
    account->Add(new wxStaticText(this, wxID_ANY, Text(text)), 0, wxALIGN_CENTER_VERTICAL);
    account->Add(window, 1, wxEXPAND);
  }
  column->Add(account, 0, wxEXPAND | wxALL, 8);

  problem_ = new CProblemLabel(this, kTextWidth);
  column->Add(problem_, 0, wxLEFT | wxRIGHT, 8);
  column->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxALL, 8);
  SetSizerAndFit(column);
  field_->Bind(wxEVT_TEXT, &CTargetDialog::OnMondayToFriday, this);
  // OK is enabled on each update pass while the fields parse; the absences file is checked only on
  // OK.
  Bind(wxEVT_UPDATE_UI, &CTargetDialog::OnUpdateOk, this, wxID_OK);
  Bind(wxEVT_BUTTON, &CTargetDialog::OnOk, this, wxID_OK);
  field_->SetFocus();
}

// Typing in the one field sets Monday to Friday; the weekend keeps its own.
void CTargetDialog::OnMondayToFriday(wxCommandEvent&) {
  for (int day = 1; day <= 5; ++day) WeekdayField(day)->ChangeValue(field_->GetValue());
}

// The one field shows Monday to Friday's time while they have one alike.
void CTargetDialog::OnWeekday(wxCommandEvent&) {
  const wxString monday = WeekdayField(1)->GetValue();
  bool alike = true;
  for (int day = 2; day <= 5; ++day) alike = alike && WeekdayField(day)->GetValue() == monday;
  field_->ChangeValue(alike ? monday : wxString());
}

wxString CTargetDialog::FieldProblem() const {
  // An empty field is allowed; only text that ParseTarget rejects is a problem.
  if (!field_->GetValue().Strip(wxString::both).empty() && !korvzeit::ParseTarget(Trimmed(field_)))
    return Text(korvzeit::text::kTargetInvalid);
  bool anyTarget = false;
  for (int day = 1; day <= 7; ++day) {
    const std::string entry = Trimmed(WeekdayField(day));
    if (!entry.empty() && !korvzeit::ParseTarget(entry))
      return wxString::Format(Text(korvzeit::text::kWeekdayTargetInvalid),
                              Text(korvzeit::text::kWeekdayNames[day - 1]));
    // The starting balance needs at least one weekday with a time, so anyTarget counts any
    // non-empty entry.
    anyTarget = anyTarget || !entry.empty();
  }
  const std::string balance = Trimmed(balance_);
  if (!balance.empty() && !korvzeit::ParseBalance(balance)) return Text(korvzeit::text::kBalanceStartInvalid);
  if (!balance.empty() && !anyTarget) return Text(korvzeit::text::kBalanceStartNeedsTarget);
  return wxString();
}

wxString CTargetDialog::AbsencesPath() const {
  const wxTextCtrl* text = absences_->GetTextCtrl();
  // The text typed in the picker's field is what counts; without such a field the picker's path is
  // used.
  return text ? text->GetValue() : absences_->GetPath();
}

wxString CTargetDialog::Problem() const {
  // Field problems come first; a file problem is shown only for the path it was found on.
  const wxString fields = FieldProblem();
  if (!fields.empty()) return fields;
  // Another file than the one read may be good.
  return AbsencesPath() == absencesRead_ ? absencesProblem_ : wxString();
}

bool CTargetDialog::Read(korvzeit::OfficeSettings& settings) const {
  // Settings are filled only when every field parses; otherwise they stay as they were.
  if (!FieldProblem().empty()) return false;
  korvzeit::OfficeSettings read;
  korvzeit::WeekdayTargets targets;
  bool anyTarget = false;
  for (int day = 1; day <= 7; ++day) {
    const std::string entry = Trimmed(WeekdayField(day));
    if (entry.empty()) continue;
    // An empty FieldProblem means every non-empty entry parses, so ParseTarget has a value here.
    targets.seconds[static_cast<std::size_t>(day - 1)] = *korvzeit::ParseTarget(entry);
    anyTarget = true;
  }
  if (anyTarget) read.targets = targets;
  const std::vector<korvzeit::HolidayRegion> regions = ChoiceRegions();
  const int holidays = holidays_->GetSelection();
  // Selection 0 is no holidays; selection 3, for example, maps to regions[2].
  if (holidays > 0) read.holidays = regions[static_cast<std::size_t>(holidays - 1)];
  read.absencesPath = AbsencesPath().Strip(wxString::both).utf8_string();
  const std::string balance = Trimmed(balance_);
  if (!balance.empty()) read.balanceStart = korvzeit::ParseBalance(balance);
  settings = read;
  return true;
}

bool CTargetDialog::Accept(korvzeit::OfficeSettings& settings) {
  korvzeit::OfficeSettings read;
  // The file is read again on each OK with a path, and its result is recorded against that path
  // for Problem.
  if (Read(read) && !read.absencesPath.empty()) {
    std::string error;
    absencesRead_ = AbsencesPath();
    absencesProblem_ = korvzeit::ReadAbsencesFile(read.absencesPath, error) ? wxString() : Utf8(error);
  }
  problem_->Say(Problem());
  if (!Problem().empty()) return false;
  settings = read;
  return true;
}

void CTargetDialog::OnUpdateOk(wxUpdateUIEvent& event) {
  // OK stays enabled when only the file has a problem, so pressing it reads the file again.
  event.Enable(FieldProblem().empty());
  problem_->Say(Problem());
}

void CTargetDialog::OnOk(wxCommandEvent& event) {
  korvzeit::OfficeSettings settings;
  // Skipping the event lets the dialog's own OK handling close it; without Skip the dialog stays
  // open to show the problem.
  if (Accept(settings)) event.Skip();
}
