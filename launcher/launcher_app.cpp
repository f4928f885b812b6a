#include "launcher_app.h"

#include <commctrl.h>

#include "launcher_resources.h"
#include "playback_settings_dlg.h"
#include "player_command_line.h"
#include "player_start.h"

BOOL CLauncherApp::InitInstance() {
  InitCommonControls();
  CWinApp::InitInstance();

  CPlaybackSettingsDlg dialog;
  m_pMainWnd = &dialog;
  if (dialog.DoModal() == IDOK) {
    // Nothing is shown when the player does not start; the exit code tells a script.
    if (!StartPlayer(BuildPlayerCommandLine(dialog.Choice()))) m_exitCode = 1;
  }
  m_pMainWnd = nullptr;
  return FALSE;
}

bool CLauncherApp::OnCmdMsg(UINT id) {
  switch (id) {
    case ID_HELP:
      OnHelp();
      return true;
  }
  return false;
}
