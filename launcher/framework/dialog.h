// A modal dialog from a dialog template of the program's resources, centred on its owner (or
// on the screen) unless OnInitDialog placed it itself. Derived classes answer
// messages in OnMessage and commands in OnCommand; what they leave goes to the dialog's
// default processing (Play/OK and Exit/Cancel end the dialog, other commands go to the
// application object).
#pragma once
#include "wnd.h"

class CDialog : public CWnd {
public:
  explicit CDialog(UINT templateId, HWND parent = nullptr);

  // Shows the dialog until EndDialog; returns its result, or -1 when it could not be shown.
  INT_PTR DoModal();

protected:
  // Called once the controls exist; TRUE lets the system set the focus.
  virtual BOOL OnInitDialog();
  // A message for the dialog; true when handled, with `result` the dialog procedure's answer.
  virtual bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, INT_PTR& result);
  // A WM_COMMAND; true when handled.
  virtual bool OnCommand(WORD id, WORD code, HWND control);
  virtual void OnOK();
  virtual void OnCancel();

  void EndDialog(INT_PTR result);

private:
  static INT_PTR CALLBACK DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  INT_PTR Dispatch(UINT message, WPARAM wParam, LPARAM lParam);
  INT_PTR InitDialog();
  void CenterOnOwner();

  UINT m_templateId;
  HWND m_parent;
};
