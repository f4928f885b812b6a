// The launcher's only window: the stream folder, the sizes of its three stream files, which of
// them the player precaches, and benchmark or demo mode. When it ends with Play, its fields
// hold the choice that the player's command line is built from.
#pragma once
#include <cstdint>
#include <string>

#include "framework/dialog.h"
#include "player_command_line.h"

class CPlaybackSettingsDlg : public CDialog {
public:
  CPlaybackSettingsDlg();

  PlayerLaunchChoice Choice() const;

  HICON m_hIcon;
  std::wstring m_strStreamDir;
  uint64_t m_nComStreamSize = 0;
  uint64_t m_nBufStreamSize = 0;
  uint64_t m_nTexStreamSize = 0;
  uint64_t m_nTotalSize = 0;
  BOOL m_bPrecacheCom = FALSE;
  BOOL m_bPrecacheBuf = FALSE;
  BOOL m_bPrecacheTex = FALSE;
  BOOL m_bBenchmark = FALSE;

protected:
  BOOL OnInitDialog() override;
  bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, INT_PTR& result) override;
  bool OnCommand(WORD id, WORD code, HWND control) override;
  void OnOK() override;

private:
  void OnSysCommand(UINT id, LPARAM lParam, INT_PTR& result, bool& handled);
  bool OnPaint();
  void OnBnClickedBrowse();
  void OnBnClickedSelection();

  void RefreshStreamFiles();
  void UpdateTotalSize();
};
