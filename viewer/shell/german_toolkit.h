// The toolkit's own words (wxWidgets' dialogs and stock buttons, GTK's
// shortcut names, file chooser and print dialog) in German whatever locale
// the program was started in, like the program's own texts.
#pragma once

namespace korvzeit {

// Once the toolkit is up, before any window is made.
void SpeakGermanInTheToolkit();

}  // namespace korvzeit
