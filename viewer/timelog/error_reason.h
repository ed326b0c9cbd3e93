// What an error number means, in German words for the user: the line that
// follows "Fehler beim Öffnen von x.kvz [2]" and the like, so that the
// number is never all a message says.
#pragma once

#include <string>

namespace korvzeit {

// "Datei nicht gefunden.", "Datenträger voll.", ...; for a number without
// words of its own, that the system reported it.
std::string ErrorReason(int code);

}  // namespace korvzeit
