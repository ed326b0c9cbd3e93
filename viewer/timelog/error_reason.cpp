#include "error_reason.h"

#include <cerrno>

#include "disk_quota_error.h"

namespace korvzeit {
namespace {

struct Reason {
  int code;
  const char* text;
};

const Reason kReasons[] = {
    {ENOENT, "Datei nicht gefunden."},
    {EISDIR, "Ist ein Verzeichnis."},
    // BinFile's number for a file that is no regular file.
    {EINVAL, "Keine reguläre Datei (ein Gerät, eine Pipe oder ein Socket)."},
    {EACCES, "Zugriff verweigert: keine Leseberechtigung, oder ein anderes Programm hält die Datei gesperrt."},
    {EPERM, "Zugriff verweigert."},
    {ENAMETOOLONG, "Pfad zu lang."},
    {ENOTDIR, "Ein Teil des Pfads ist kein Verzeichnis."},
    {ELOOP, "Zu viele symbolische Verknüpfungen im Pfad."},
    {ENOSPC, "Datenträger voll."},
    {korv::disk_quota_error, "Speicherkontingent erschöpft."},
    {EFBIG, "Datei zu groß."},
    {EROFS, "Datenträger ist schreibgeschützt."},
    {EIO, "Ein-/Ausgabefehler des Datenträgers."},
    {EPIPE, "Die Ausgabe wurde geschlossen (Pipe ohne Leser)."},
    {EMFILE, "Zu viele offene Dateien."},
    {ENFILE, "Zu viele offene Dateien im System."},
    {ENOMEM, "Nicht genug Speicher."},
};

}  // namespace

std::string ErrorReason(int code) {
  for (const Reason& reason : kReasons) {
    if (reason.code == code) return reason.text;
  }
  return "Das System meldet den Fehler " + std::to_string(code) + ".";
}

}  // namespace korvzeit
