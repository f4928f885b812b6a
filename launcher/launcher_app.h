// The launcher's application object: shows the settings once, starts the player at most once
// and ends. It keeps no settings between runs.
#pragma once
#include "framework/win_app.h"

class CLauncherApp : public CWinApp {
public:
  BOOL InitInstance() override;
  bool OnCmdMsg(UINT id) override;
};
