/*
 * Ties the About template to CDialog's modal behaviour, adding no handlers.
 */
#include "about_dlg.h"

#include "launcher_resources.h"

CAboutDlg::CAboutDlg(HWND parent) : CDialog(IDD_ABOUTBOX, parent) {}
