#include "command_line.h"

#include <charconv>
#include <string_view>
#include <utility>

#include "summary.h"

namespace korvzeit {
namespace {

constexpr int64_t kSecondsPerDay = 24 * 3600;

// The options that take a value, as "--name=VALUE" or "--name VALUE".
constexpr std::string_view kValueOptions[] = {"--from",     "--to",       "--program",       "--target",
                                              "--summary",  "--export",   "--pdf",           "--print-to",
                                              "--holidays", "--absences", "--list-holidays", "--balance-start",
                                              "--split",    "--timesheet", "--name"};

bool TakesValue(std::string_view name) {
  for (std::string_view option : kValueOptions) {
    if (name == option) return true;
  }
  return false;
}

std::optional<SummaryBy> ParseSummary(std::string_view text) {
  for (SummaryBy by : {SummaryBy::kDay, SummaryBy::kWeek, SummaryBy::kMonth, SummaryBy::kProgram,
                       SummaryBy::kFile}) {
    if (text == SummaryByName(by)) return by;
  }
  return std::nullopt;
}

// "H:MM" with at most maxHourDigits digits of hours, as seconds.
std::optional<int64_t> ParseHoursMinutes(std::string_view text, std::size_t maxHourDigits) {
  const std::size_t colon = text.find(':');
  if (colon == std::string_view::npos || colon == 0 || colon > maxHourDigits || text.size() != colon + 3) {
    return std::nullopt;
  }
  int64_t hours = 0, minutes = 0;
  for (char c : text.substr(0, colon)) {
    if (c < '0' || c > '9') return std::nullopt;
    hours = hours * 10 + (c - '0');
  }
  for (char c : text.substr(colon + 1)) {
    if (c < '0' || c > '9') return std::nullopt;
    minutes = minutes * 10 + (c - '0');
  }
  if (minutes > 59) return std::nullopt;
  return hours * 3600 + minutes * 60;
}

// Collects the options; the checks across options follow once all are in.
class Parser {
 public:
  ParsedCommandLine Parse(const std::vector<std::string>& args);

 private:
  bool Option(std::string_view name, const std::string& value);
  bool SetMode(RunMode mode, std::string_view name);
  bool Fail(std::string message) {
    if (result_.error.empty()) result_.error = std::move(message);
    return false;
  }
  bool Conflicts(std::string_view name, const std::string& value);
  bool Given(std::string_view name) const {
    for (const auto& option : given_) {
      if (option.first == name) return true;
    }
    return false;
  }
  void CheckCombination();
  bool AccountOption(std::string_view name, const std::string& value);
  void CheckAccount();
  void CheckHolidayList();
  void CheckTimesheet();

  ParsedCommandLine result_;
  CommandLine& command_ = result_.command;
  std::string modeOption_;
  bool help_ = false;
  bool version_ = false;
  std::vector<std::pair<std::string, std::string>> given_;  // each value option's first value
};

ParsedCommandLine Parser::Parse(const std::vector<std::string>& args) {
  bool options = true;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (!options || arg.size() < 2 || arg[0] != '-') {
      command_.files.push_back(arg);
      continue;
    }
    if (arg == "--") {
      options = false;
      continue;
    }
    const std::size_t equals = arg.find('=');
    const std::string_view name = std::string_view(arg).substr(0, equals);
    std::string value;
    if (TakesValue(name)) {
      if (equals != std::string::npos) {
        value = arg.substr(equals + 1);
      } else if (i + 1 < args.size()) {
        value = args[++i];
      } else {
        Fail("Option " + std::string(name) + " braucht einen Wert");
        continue;
      }
    } else if (equals != std::string::npos) {
      Fail("Option " + std::string(name) + " nimmt keinen Wert");
      continue;
    }
    if (TakesValue(name) && Conflicts(name, value)) continue;
    Option(name, value);
  }
  if (help_ || version_) {
    ParsedCommandLine only;
    only.command.mode = help_ ? RunMode::kHelp : RunMode::kVersion;
    return only;
  }
  if (result_.error.empty()) CheckCombination();
  return result_;
}

bool Parser::Option(std::string_view name, const std::string& value) {
  if (name == "--help") return help_ = true;
  if (name == "--version") return version_ = true;
  if (name == "--report") return SetMode(RunMode::kReport, name);
  if (name == "--print") return SetMode(RunMode::kPrint, name);
  if (name == "--print-to") {
    command_.printer = value;
    return SetMode(RunMode::kPrint, name);
  }
  if (name == "--pdf") {
    if (value.empty()) return Fail("--pdf braucht den Namen der PDF-Datei");
    command_.pdfPath = value;
    return SetMode(RunMode::kPdf, name);
  }
  if (name == "--export") {
    if (value == "csv") command_.format = ExportFormat::kCsv;
    else if (value == "json") command_.format = ExportFormat::kJson;
    else return Fail("unbekanntes Format für --export: " + value + " (csv oder json)");
    return SetMode(RunMode::kExport, name);
  }
  if (name == "--summary") {
    const std::optional<SummaryBy> by = ParseSummary(value);
    if (!by) return Fail("unbekannte Art für --summary: " + value + " (day, week, month oder program)");
    command_.summary = *by;
    return true;
  }
  if (name == "--from" || name == "--to") {
    const std::optional<CalendarDate> date = ParseIsoDate(value);
    if (!date) return Fail("ungültiges Datum für " + std::string(name) + ": " + value + " (JJJJ-MM-TT)");
    (name == "--from" ? command_.filter.from : command_.filter.to) = date;
    return true;
  }
  if (name == "--program") {
    if (!IsProgramName(value)) {
      return Fail("unbekanntes Programm: " + value + " (quendrix, drelox, morvak oder unbekannt)");
    }
    command_.filter.program = value;
    return true;
  }
  if (name == "--target") {
    if (value.find('=') != std::string::npos) {
      command_.weekdayTargets = ParseWeekdayTargets(value);
      if (command_.weekdayTargets) return true;
      return Fail("--target braucht Sollzeiten je Wochentag (etwa Mo-Do=8:00,Fr=6:00), nicht " + value);
    }
    command_.targetSeconds = ParseTarget(value);
    if (!command_.targetSeconds) return Fail("--target braucht Stunden und Minuten (H:MM), nicht " + value);
    command_.weekdayTargets = WeekdayTargets::MondayToFriday(*command_.targetSeconds);
    return true;
  }
  return AccountOption(name, value);
}

bool Parser::AccountOption(std::string_view name, const std::string& value) {
  if (name == "--holidays" || name == "--list-holidays") {
    command_.holidays = RegionOfCode(value);
    if (!command_.holidays) {
      return Fail("unbekanntes Land für " + std::string(name) + ": " + value + " (" + RegionCodeList() + ")");
    }
    return name == "--holidays" || SetMode(RunMode::kListHolidays, name);
  }
  if (name == "--absences") {
    if (value.empty()) return Fail("--absences braucht den Namen der Datei der Abwesenheiten");
    command_.absencesPath = value;
    return true;
  }
  if (name == "--split") {
    if (value != "program") return Fail("unbekannte Aufteilung für --split: " + value + " (program)");
    command_.splitByProgram = true;
    return true;
  }
  if (name == "--timesheet") {
    command_.timesheet = ParseTimesheetMonth(value);
    if (!command_.timesheet) return Fail("ungültiger Monat für --timesheet: " + value + " (JJJJ-MM)");
    return true;
  }
  if (name == "--name") {
    // It stands in the heading of every page, which has room for a line.
    if (value.size() > kMaxNameBytes) {
      return Fail("--name ist länger als " + std::to_string(kMaxNameBytes) + " Bytes");
    }
    command_.name = value;
    return true;
  }
  if (name == "--balance-start") {
    command_.balanceStart = ParseBalance(value);
    if (!command_.balanceStart) {
      return Fail("--balance-start braucht Stunden und Minuten ([-]H:MM), nicht " + value);
    }
    return true;
  }
  return Fail("unbekannte Option: " + std::string(name));
}

// One option given twice must say the same both times: which of two
// values was meant is not for the program to guess.
bool Parser::Conflicts(std::string_view name, const std::string& value) {
  for (const auto& [option, first] : given_) {
    if (option != name) continue;
    if (first == value) return false;
    Fail(option + "=" + first + " und " + option + "=" + value + " widersprechen sich");
    return true;
  }
  given_.emplace_back(std::string(name), value);
  return false;
}

bool Parser::SetMode(RunMode mode, std::string_view name) {
  if (!modeOption_.empty() && modeOption_ != name) {
    return Fail(modeOption_ + " und " + std::string(name) + " gehen nicht zusammen");
  }
  modeOption_ = name;
  command_.mode = mode;
  return true;
}

void Parser::CheckCombination() {
  const PeriodFilter& filter = command_.filter;
  if (command_.timesheet) return CheckTimesheet();
  if (command_.mode == RunMode::kWindow && command_.summary != SummaryBy::kNone) {
    command_.mode = RunMode::kSummary;
  }
  if (Given("--name")) return (void)Fail("--name gilt nur mit --timesheet");
  if (command_.mode == RunMode::kListHolidays) return CheckHolidayList();
  CheckAccount();
  if (!result_.error.empty()) return;
  if (command_.mode == RunMode::kWindow) {
    if (filter.ByDate() || filter.program || command_.HasTarget()) {
      Fail("--from, --to, --program und --target gelten nur mit --report, --summary, --export, "
           "--pdf oder --print");
    } else if (command_.files.size() > 1) {
      Fail("das Fenster zeigt nur eine Datei");
    }
    return;
  }
  if (command_.mode == RunMode::kReport && command_.summary != SummaryBy::kNone) {
    Fail("--report und --summary gehen nicht zusammen");
  } else if (command_.HasTarget() && (command_.summary == SummaryBy::kNone ||
                                        command_.summary == SummaryBy::kProgram)) {
    Fail("--target gilt nur mit --summary=day, week oder month");
  } else if (filter.from && filter.to && *filter.to < *filter.from) {
    Fail("--to liegt vor --from");
  } else if (command_.files.empty()) {
    Fail("keine Datei angegeben");
  }
}

// The account's options count days, so they need a summary by date.
void Parser::CheckAccount() {
  const bool byDate = command_.summary == SummaryBy::kDay || command_.summary == SummaryBy::kWeek ||
                      command_.summary == SummaryBy::kMonth;
  if ((command_.holidays || !command_.absencesPath.empty()) && !byDate && command_.summary != SummaryBy::kFile) {
    Fail("--holidays und --absences gelten nur mit --summary=day, week, month oder file");
  } else if (command_.splitByProgram && !byDate) {
    Fail("--split gilt nur mit --summary=day, week oder month");
  } else if (command_.balanceStart && !command_.HasTarget()) {
    Fail("--balance-start gilt nur mit --target");
  }
}

// The timesheet is a month's days by date; the account's options all
// apply, with or without a target.
void Parser::CheckTimesheet() {
  if (command_.mode == RunMode::kWindow) command_.mode = RunMode::kTimesheet;
  PeriodFilter& filter = command_.filter;
  const bool csv = command_.mode == RunMode::kExport && command_.format == ExportFormat::kCsv;
  if (command_.mode != RunMode::kTimesheet && command_.mode != RunMode::kPdf && !csv) {
    Fail("--timesheet gibt es als Text, mit --pdf oder mit --export=csv");
  } else if (command_.summary != SummaryBy::kNone || command_.splitByProgram || filter.ByDate()) {
    Fail("--timesheet nimmt weder --summary noch --split, --from oder --to");
  } else if (command_.files.empty()) {
    Fail("keine Datei angegeben");
  } else {
    filter.from = FirstDayOf(*command_.timesheet);
    filter.to = LastDayOf(*command_.timesheet);
  }
}

// The list of holidays reads no log and takes only its range.
void Parser::CheckHolidayList() {
  const PeriodFilter& filter = command_.filter;
  const auto known = [](const std::optional<CalendarDate>& date) {
    return !date || (date->year >= kFirstHolidayYear && date->year <= kLastHolidayYear);
  };
  if (!command_.files.empty()) {
    Fail("--list-holidays liest keine Datei");
  } else if (command_.summary != SummaryBy::kNone || filter.program || command_.HasTarget() ||
             !command_.absencesPath.empty() || command_.balanceStart || command_.splitByProgram) {
    Fail("--list-holidays nimmt nur --from und --to");
  } else if (!known(filter.from) || !known(filter.to)) {
    Fail("Feiertage sind nur für die Jahre " + std::to_string(kFirstHolidayYear) + " bis " +
         std::to_string(kLastHolidayYear) + " bekannt");
  } else if (filter.from && filter.to && *filter.to < *filter.from) {
    Fail("--to liegt vor --from");
  }
}

}  // namespace

std::optional<int64_t> ParseBalance(std::string_view text) {
  const bool negative = text.starts_with('-');
  if (negative) text.remove_prefix(1);
  // Up to 99999 hours: an account of years, far from any overflow.
  const std::optional<int64_t> seconds = ParseHoursMinutes(text, 5);
  if (!seconds) return std::nullopt;
  return negative ? -*seconds : *seconds;
}

std::optional<int64_t> ParseTarget(std::string_view text) {
  const std::optional<int64_t> seconds = ParseHoursMinutes(text, 2);
  if (!seconds || *seconds > kSecondsPerDay) return std::nullopt;
  return seconds;
}

ParsedCommandLine ParseCommandLine(const std::vector<std::string>& args) {
  return Parser().Parse(args);
}

const char* UsageHint() {
  return "Aufruf: KorvZeit [--report|--summary=ART|--export=FORMAT|--pdf=DATEI.pdf] [FILTER]... "
         "DATEI...\n"
         "Alle Optionen zeigt \"KorvZeit --help\".\n";
}

const char* HelpText() {
  return "Aufruf: KorvZeit [DATEI]\n"
         "  oder: KorvZeit --report [FILTER]... DATEI...\n"
         "  oder: KorvZeit --summary=ART [FILTER]... [--target=H:MM] DATEI...\n"
         "  oder: KorvZeit --export=FORMAT [--summary=ART] [FILTER]... [--target=H:MM]\n"
         "               DATEI...\n"
         "  oder: KorvZeit --pdf=AUSGABE.pdf [--summary=ART] [FILTER]... [--target=H:MM]\n"
         "               DATEI...\n"
         "  oder: KorvZeit --print [--summary=ART] [FILTER]... DATEI...\n"
         "  oder: KorvZeit --print-to DRUCKER [--summary=ART] [FILTER]... DATEI...\n"
         "  oder: KorvZeit --timesheet=JJJJ-MM [--name=NAME]\n"
         "               [--pdf=AUSGABE.pdf|--export=csv] [--target=...]\n"
         "               [--holidays=LAND] [--absences=DATEI]\n"
         "               [--balance-start=[-]H:MM] DATEI...\n"
         "  oder: KorvZeit --list-holidays=LAND [--from=JJJJ-MM-TT] [--to=JJJJ-MM-TT]\n"
         "Zeigt die Arbeitszeiten aus KorvZeit-Protokollen (*.kvz): ohne Option im\n"
         "Fenster, mit einer der Optionen unten ohne Fenster und ohne grafische Anzeige.\n"
         "Mehrere Dateien gelten als eine Menge von Arbeitszeiten; --report zeigt sie\n"
         "nacheinander.\n"
         "\n"
         "Ausgaben:\n"
         "      --report              den Bericht auf die Standardausgabe schreiben\n"
         "      --summary=ART         Summen je day (Tag), week (ISO-Woche), month\n"
         "                            (Monat), program (Programm) oder file (Datei: eine\n"
         "                            Zeile je Protokoll, etwa je Person, mit Soll und\n"
         "                            Konto)\n"
         "      --export=FORMAT       die Arbeitszeiten (oder mit --summary die Summen)\n"
         "                            als csv oder json auf die Standardausgabe schreiben\n"
         "      --pdf=AUSGABE.pdf     den Bericht (oder mit --summary die Summen und ein\n"
         "                            Balkendiagramm) als PDF-Datei (A4) schreiben\n"
         "      --print               den Bericht auf dem Standarddrucker drucken (lp)\n"
         "      --print-to=DRUCKER    den Bericht auf DRUCKER drucken (lp -d DRUCKER)\n"
         "      --timesheet=JJJJ-MM   den Arbeitszeitnachweis des Monats: je Kalendertag\n"
         "                            Beginn, Ende, Ist, Soll, Saldo, Konto und\n"
         "                            Bemerkung, die Summen, der Übertrag und Zeilen zum\n"
         "                            Unterschreiben; als Text, mit --pdf als PDF-Datei,\n"
         "                            mit --export=csv als CSV; nimmt --target,\n"
         "                            --holidays, --absences und --balance-start\n"
         "      --name=NAME           der Name im Kopf des Arbeitszeitnachweises\n"
         "\n"
         "Filter:\n"
         "      --from=JJJJ-MM-TT     nur Arbeitszeiten ab diesem Tag\n"
         "      --to=JJJJ-MM-TT       nur Arbeitszeiten bis zu diesem Tag\n"
         "                            (einschließlich)\n"
         "      --program=NAME        nur Arbeitszeiten von quendrix, drelox, morvak oder\n"
         "                            unbekannt\n"
         "      --target=H:MM         Sollzeit je Montag bis Freitag; die Summen je Tag,\n"
         "                            Woche und Monat zeigen Soll und Saldo\n"
         "\n"
         "Arbeitszeitkonto (mit --summary=day, week, month oder file):\n"
         "      --target=TAGE=H:MM,...  Sollzeit je Wochentag, etwa Mo-Do=8:00,Fr=6:00\n"
         "                            (Mo Di Mi Do Fr Sa So, Bereiche und Listen)\n"
         "      --holidays=LAND       die gesetzlichen Feiertage von LAND schulden keine\n"
         "                            Sollzeit: BW, BY, BE, BB, HB, HH, HE, MV, NI, NW,\n"
         "                            RP, SL, SN, ST, SH, TH oder DE (nur die\n"
         "                            bundesweiten)\n"
         "      --absences=DATEI      Abwesenheiten, je Zeile\n"
         "                            JJJJ-MM-TT[..JJJJ-MM-TT] ART [halb]: der Tag\n"
         "                            schuldet nichts (mit halb die Hälfte)\n"
         "      --balance-start=[-]H:MM  Kontostand vor dem ersten Tag (sonst 0:00)\n"
         "                            Mit --target und einer dieser Optionen zeigen die\n"
         "                            Summen den laufenden Kontostand (Konto), die Tage\n"
         "                            nennen Feiertag und Abwesenheit (Bemerkung).\n"
         "      --split=program       die Zeilen je Tag, Woche oder Monat je Programm\n"
         "                            aufteilen (Text und PDF: eine Spalte je Programm;\n"
         "                            CSV: Zeilen SCHLÜSSEL,program,seconds)\n"
         "      --list-holidays=LAND  die Feiertage von LAND (1995 bis 2100) zwischen\n"
         "                            --from und --to (sonst im laufenden Jahr) als\n"
         "                            Zeilen JJJJ-MM-TT, Tabulator, Name ausgeben\n"
         "\n"
         "      --help                diese Hilfe anzeigen und beenden\n"
         "      --version             Versionsangabe anzeigen und beenden\n"
         "\n"
         "Exit-Status: 0 bei Erfolg, 1 wenn eine Datei nicht gelesen, die Ausgabe nicht\n"
         "geschrieben oder nicht gedruckt werden konnte, 2 bei falschem Aufruf.\n";
}

}  // namespace korvzeit
