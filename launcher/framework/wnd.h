// A window that the framework wraps: just its handle and the helpers its handlers share.
#pragma once
#include <windows.h>
#include <string>

class CWnd {
public:
  virtual ~CWnd() = default;

  HWND GetSafeHwnd() const { return m_hWnd; }
  HWND GetDlgItem(int id) const { return ::GetDlgItem(m_hWnd, id); }
  bool IsChecked(int id) const { return ::IsDlgButtonChecked(m_hWnd, id) == BST_CHECKED; }
  void SetChecked(int id, bool checked) { ::CheckDlgButton(m_hWnd, id, checked ? BST_CHECKED : BST_UNCHECKED); }
  void EnableItem(int id, bool enabled) { ::EnableWindow(GetDlgItem(id), enabled ? TRUE : FALSE); }
  bool IsItemEnabled(int id) const { return ::IsWindowEnabled(GetDlgItem(id)) != FALSE; }
  void SetItemText(int id, const std::wstring& text) { ::SetDlgItemTextW(m_hWnd, id, text.c_str()); }

protected:
  HWND m_hWnd = nullptr;
};
