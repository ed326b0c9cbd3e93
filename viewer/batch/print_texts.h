// What printing tells the user when it fails: the first text, then why.
#pragma once

namespace korvzeit::text {
inline constexpr char kPrintFailed[] = "Der Bericht konnte nicht gedruckt werden: ";
inline constexpr char kNoPrintFile[] = "Die Druckdatei ließ sich nicht schreiben.";
inline constexpr char kSpoolerMissing[] =
    "Das Druckprogramm lp wurde nicht gefunden. Bitte installieren Sie CUPS (Paket cups-client).";
inline constexpr char kSpoolerNotStarted[] = "Das Druckprogramm lp ließ sich nicht starten: ";
inline constexpr char kSpoolerRefused[] = "Das Druckprogramm lp hat den Auftrag abgelehnt.";
inline constexpr char kSpoolerTimeout[] =
    "Das Druckprogramm lp hat nicht rechtzeitig geantwortet; der Auftrag wurde abgebrochen.";
}  // namespace korvzeit::text
