/*
 * Runs a modal dialog on the Win32 dialog manager and turns its callback into virtual calls.
 * DoModal passes the object as the creation parameter; DialogProc stores it in the window at
 * WM_INITDIALOG, finds it there for later messages and hands them to Dispatch. Dispatch asks the
 * derived class first and applies the defaults afterwards. m_hWnd is set from WM_INITDIALOG until
 * DoModal returns, so the methods that use it belong in that span.
 */
#include "dialog.h"

#include "win_app.h"

#include <algorithm>

CDialog::CDialog(UINT templateId, HWND parent) : m_templateId(templateId), m_parent(parent) {}

INT_PTR CDialog::DoModal() {
  HINSTANCE instance = CWinApp::Current() ? CWinApp::Current()->m_hInstance : GetModuleHandleW(nullptr);
  INT_PTR result = DialogBoxParamW(instance, MAKEINTRESOURCEW(m_templateId), m_parent, DialogProc,
                                   reinterpret_cast<LPARAM>(this));
  // The window is gone once DialogBoxParamW returns, so its handle must not be used any more.
  m_hWnd = nullptr;
  return result;
}

BOOL CDialog::OnInitDialog() { return TRUE; }

bool CDialog::OnMessage(UINT, WPARAM, LPARAM, INT_PTR&) { return false; }

bool CDialog::OnCommand(WORD, WORD, HWND) { return false; }

void CDialog::OnOK() { EndDialog(IDOK); }

void CDialog::OnCancel() { EndDialog(IDCANCEL); }

void CDialog::EndDialog(INT_PTR result) { ::EndDialog(m_hWnd, result); }

// Compares the window's rectangle before and after OnInitDialog; an unchanged one means the
// derived class did not place the dialog, so it is centred.
INT_PTR CDialog::InitDialog() {
  RECT before;
  GetWindowRect(m_hWnd, &before);
  INT_PTR result = OnInitDialog();
  RECT after;
  GetWindowRect(m_hWnd, &after);
  if (EqualRect(&before, &after)) CenterOnOwner();
  return result;
}

void CDialog::CenterOnOwner() {
  HWND owner = GetWindow(m_hWnd, GW_OWNER);
  MONITORINFO monitor = {};
  monitor.cbSize = sizeof monitor;
  GetMonitorInfoW(MonitorFromWindow(owner ? owner : m_hWnd, MONITOR_DEFAULTTONEAREST), &monitor);
  RECT area = monitor.rcWork;
  // A hidden or minimised owner gives no useful position, so the monitor's work area stays the
  // reference.
  if (owner && IsWindowVisible(owner) && !IsIconic(owner)) GetWindowRect(owner, &area);
  RECT self;
  GetWindowRect(m_hWnd, &self);
  int width = self.right - self.left, height = self.bottom - self.top;
  // An owner from 100 to 900 and a dialog 300 wide give x = (100 + 900 - 300) / 2 = 350.
  int x = (area.left + area.right - width) / 2, y = (area.top + area.bottom - height) / 2;
  // Wholly on the screen's work area where it fits.
  x = std::max<int>(monitor.rcWork.left, std::min<int>(x, monitor.rcWork.right - width));
  // The max is applied last, so a dialog taller than the work area keeps its top edge and title
  // bar visible.
  y = std::max<int>(monitor.rcWork.top, std::min<int>(y, monitor.rcWork.bottom - height));
  SetWindowPos(m_hWnd, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

INT_PTR CALLBACK CDialog::DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  CDialog* dialog;
  if (message == WM_INITDIALOG) {
    dialog = reinterpret_cast<CDialog*>(lParam);
    SetWindowLongPtrW(window, DWLP_USER, lParam);
    dialog->m_hWnd = window;
  } else {
    dialog = reinterpret_cast<CDialog*>(GetWindowLongPtrW(window, DWLP_USER));
  }
  // Messages that come before WM_INITDIALOG (WM_SETFONT) have no object yet.
  if (!dialog) return FALSE;
  return dialog->Dispatch(message, wParam, lParam);
}

INT_PTR CDialog::Dispatch(UINT message, WPARAM wParam, LPARAM lParam) {
  INT_PTR result = 0;
  if (message == WM_INITDIALOG) return InitDialog();
  if (OnMessage(message, wParam, lParam, result)) return result;
  switch (message) {
    case WM_COMMAND: {
      WORD id = LOWORD(wParam), code = HIWORD(wParam);
      if (OnCommand(id, code, reinterpret_cast<HWND>(lParam))) return TRUE;
      // BN_CLICKED is 0, the code menu commands also carry, so IDOK and IDCANCEL must be taken out
      // before the code 0 test below.
      if (code == BN_CLICKED && id == IDOK) {
        OnOK();
        return TRUE;
      }
      if (code == BN_CLICKED && id == IDCANCEL) {
        OnCancel();
        return TRUE;
      }
      // Menu and accelerator commands (code 0) nobody here handled go to the application.
      if (code == 0 && CWinApp::Current() && CWinApp::Current()->OnCmdMsg(id)) return TRUE;
      return FALSE;
    }
    case WM_HELP:
      // F1 arrives as WM_HELP rather than WM_COMMAND, so it is turned into the Help command here.
      if (CWinApp::Current()) CWinApp::Current()->OnCmdMsg(kHelpCommand);
      return TRUE;
  }
  return FALSE;
}
