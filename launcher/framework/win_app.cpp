#include "win_app.h"

#include <shellapi.h>

#include <string>
#include <vector>

namespace {
CWinApp* g_app = nullptr;
}

CWinApp::CWinApp() { g_app = this; }

CWinApp::~CWinApp() {
  if (g_app == this) g_app = nullptr;
}

CWinApp* CWinApp::Current() { return g_app; }

int CWinApp::Run(HINSTANCE instance) {
  m_hInstance = instance;
  if (InitInstance()) {
    // A program whose InitInstance keeps it alive would pump messages here; a dialog program
    // has done all its work inside InitInstance.
    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
    }
  }
  return ExitInstance();
}

BOOL CWinApp::InitInstance() { return TRUE; }

int CWinApp::ExitInstance() { return m_exitCode; }

bool CWinApp::OnCmdMsg(UINT) { return false; }

void CWinApp::OnHelp() {
  std::vector<wchar_t> path(MAX_PATH);
  for (;;) {
    DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (length == 0) return;
    if (length < path.size()) break;
    path.resize(path.size() * 2);
  }
  std::wstring help(path.data());
  size_t dot = help.find_last_of(L".\\");
  if (dot != std::wstring::npos && help[dot] == L'.') help.erase(dot);
  help += L".chm";
  // The program ships without help; a help file put beside it is opened by the system.
  if (GetFileAttributesW(help.c_str()) == INVALID_FILE_ATTRIBUTES) return;
  ShellExecuteW(nullptr, L"open", help.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}
