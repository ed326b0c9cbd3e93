// The program's icon, drawn from the same picture that the desktop shows.
#pragma once

#include <wx/bitmap.h>
#include <wx/iconbndl.h>

namespace korvzeit {

wxIconBundle AppIcons();
wxBitmap AppBitmap(const wxSize& size);

}  // namespace korvzeit
