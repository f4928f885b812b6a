// The application object: one global instance that runs the program from InitInstance and
// receives the commands that no window handled (the command routing of a dialog program).
#pragma once
#include <windows.h>

class CWnd;

// The Help command (F1) that dialogs route to the application.
constexpr UINT kHelpCommand = 57670;

class CWinApp {
public:
  CWinApp();
  virtual ~CWinApp();

  // The one instance, constructed before wWinMain runs.
  static CWinApp* Current();

  // Runs the program: InitInstance, and when it returns FALSE, ExitInstance at once.
  int Run(HINSTANCE instance);

  virtual BOOL InitInstance();
  // The process exit code.
  virtual int ExitInstance();

  // A command that reached the application; true when its message map had an entry.
  virtual bool OnCmdMsg(UINT id);

  HINSTANCE m_hInstance = nullptr;
  CWnd* m_pMainWnd = nullptr;

protected:
  // Opens the program's help file (its own name with .chm) when there is one.
  void OnHelp();

  int m_exitCode = 0;
};
