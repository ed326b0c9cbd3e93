#include "quiet_status_bar.h"

void CQuietStatusBar::DoUpdateStatusText(int number) {
  wxRect field;
  if (GetFieldRect(number, field)) RefreshRect(field);
}
