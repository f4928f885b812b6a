// The About box, reached from the settings dialog's system menu.
#pragma once
#include "framework/dialog.h"

class CAboutDlg : public CDialog {
public:
  explicit CAboutDlg(HWND parent);
};
