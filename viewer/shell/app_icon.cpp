#include "app_icon.h"

#include <wx/bmpbndl.h>

#include "app_icon_svg.h"

namespace korvzeit {
namespace {

wxBitmapBundle Picture() { return wxBitmapBundle::FromSVG(kAppIconSvg, wxSize(32, 32)); }

}  // namespace

wxIconBundle AppIcons() {
  const wxBitmapBundle picture = Picture();
  wxIconBundle icons;
  for (int size : {16, 32, 48, 64}) icons.AddIcon(picture.GetIcon(wxSize(size, size)));
  return icons;
}

wxBitmap AppBitmap(const wxSize& size) { return Picture().GetBitmap(size); }

}  // namespace korvzeit
