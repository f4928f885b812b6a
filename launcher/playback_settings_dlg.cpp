/*
 * Shows the playback settings and keeps the member fields in step with the controls. A folder, at
 * first the current directory and later one picked with Browse, goes through RefreshStreamFiles,
 * which probes its files, sets the size texts and checkboxes and enables OK if the folder can
 * play. UpdateTotalSize then copies the controls into the fields. Choice reads the fields alone,
 * so it still works after the window is gone.
 */
#include "playback_settings_dlg.h"

#include <commdlg.h>

#include <array>
#include <vector>

#include "about_dlg.h"
#include "framework/win_app.h"
#include "launcher_resources.h"
#include "stream_probe.h"

namespace {

// The controls of each stream, in the order command, buffer, texture.
const int kCheckBoxes[kStreamKinds] = {IDC_PRECACHE_COM, IDC_PRECACHE_BUF, IDC_PRECACHE_TEX};
const int kSizeTexts[kStreamKinds] = {IDC_COM_SIZE, IDC_BUF_SIZE, IDC_TEX_SIZE};

// The current directory, however long it is.
std::wstring CurrentDirectory() {
  std::vector<wchar_t> buffer(MAX_PATH);
  for (;;) {
    DWORD length = GetCurrentDirectoryW(static_cast<DWORD>(buffer.size()), buffer.data());
    if (length == 0) return std::wstring();
    // On success the call returns the length without the terminator, which is below the buffer
    // size; otherwise it returns the size it needs. Looping instead of retrying once covers a
    // directory that changes to a longer one between calls.
    if (length < buffer.size()) return std::wstring(buffer.data(), length);
    buffer.resize(length + 1);
  }
}

}  // namespace

CPlaybackSettingsDlg::CPlaybackSettingsDlg()
    : CDialog(IDD_PLAYBACK_SETTINGS),
      m_hIcon(LoadIconW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDR_MAINFRAME))) {}

PlayerLaunchChoice CPlaybackSettingsDlg::Choice() const {
  PlayerLaunchChoice choice;
  choice.streamDir = m_strStreamDir;
  choice.benchmark = m_bBenchmark != FALSE;
  choice.precacheCom = m_bPrecacheCom != FALSE;
  choice.precacheBuf = m_bPrecacheBuf != FALSE;
  choice.precacheTex = m_bPrecacheTex != FALSE;
  choice.totalSize = m_nTotalSize;
  return choice;
}

BOOL CPlaybackSettingsDlg::OnInitDialog() {
  CDialog::OnInitDialog();

  // FALSE asks for this window's own copy of the system menu, which may be changed freely.
  HMENU systemMenu = GetSystemMenu(m_hWnd, FALSE);
  wchar_t aboutText[100];
  if (systemMenu && LoadStringW(GetModuleHandleW(nullptr), IDS_ABOUTBOX, aboutText, 100) > 0) {
    AppendMenuW(systemMenu, MF_SEPARATOR, 0, nullptr);
    AppendMenuW(systemMenu, MF_STRING, IDM_ABOUTBOX, aboutText);
  }

  SendMessageW(m_hWnd, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(m_hIcon));
  SendMessageW(m_hWnd, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(m_hIcon));

  m_strStreamDir = CurrentDirectory();
  // These defaults must precede RefreshStreamFiles, whose final step reads the radio buttons into
  // the fields. It also sets the checkboxes anew, so the command tick stays only if that file
  // opens and is no larger than kDefaultPrecacheLimit.
  SetChecked(IDC_PRECACHE_COM, true);
  CheckRadioButton(m_hWnd, IDC_BENCHMARK, IDC_DEMO, IDC_BENCHMARK);
  RefreshStreamFiles();
  return TRUE;
}

bool CPlaybackSettingsDlg::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, INT_PTR& result) {
  switch (message) {
    case WM_SYSCOMMAND: {
      bool handled = false;
      // handled stays false for the other system commands, so moving, closing and the like still
      // reach the default processing.
      OnSysCommand(static_cast<UINT>(wParam), lParam, result, handled);
      return handled;
    }
    case WM_PAINT:
      return OnPaint();
    case WM_QUERYDRAGICON:
      // One of the messages whose answer is the dialog procedure's return value itself.
      result = reinterpret_cast<INT_PTR>(m_hIcon);
      return true;
  }
  return false;
}

bool CPlaybackSettingsDlg::OnCommand(WORD id, WORD code, HWND) {
  if (code != BN_CLICKED) return false;
  switch (id) {
    case IDC_BROWSE:
      OnBnClickedBrowse();
      return true;
    case IDC_PRECACHE_BUF:
    case IDC_PRECACHE_COM:
    case IDC_PRECACHE_TEX:
    case IDC_DEMO:
    case IDC_BENCHMARK:
      OnBnClickedSelection();
      return true;
  }
  return false;
}

void CPlaybackSettingsDlg::OnOK() {
  // Enter or a stray IDOK must not start a folder that lacks a stream file.
  if (!IsItemEnabled(IDOK)) return;
  // Takes the controls over once more while the window still exists; after the dialog ends they
  // can no longer be read.
  UpdateTotalSize();
  CDialog::OnOK();
}

void CPlaybackSettingsDlg::OnSysCommand(UINT id, LPARAM, INT_PTR& result, bool& handled) {
  // The low four bits are masked off because the system may set them: 0x0012 & 0xFFF0 is 0x0010
  // and still matches.
  if ((id & 0xFFF0) == IDM_ABOUTBOX) {
    CAboutDlg about(m_hWnd);
    about.DoModal();
    result = TRUE;
    handled = true;
  }
  // Everything else: the default processing of the system menu.
}

bool CPlaybackSettingsDlg::OnPaint() {
  // Only the minimised window draws its icon here; otherwise false leaves WM_PAINT to the default
  // processing.
  if (!IsIconic(m_hWnd)) return false;
  PAINTSTRUCT paint;
  HDC dc = BeginPaint(m_hWnd, &paint);
  SendMessageW(m_hWnd, WM_ICONERASEBKGND, reinterpret_cast<WPARAM>(dc), 0);
  int iconWidth = GetSystemMetrics(SM_CXICON);
  int iconHeight = GetSystemMetrics(SM_CYICON);
  RECT client;
  GetClientRect(m_hWnd, &client);
  // The added 1 rounds an odd gap up: a client area 37 wide and an icon 32 wide give (37 - 32 + 1)
  // / 2 = 3.
  int x = (client.right - client.left - iconWidth + 1) / 2;
  int y = (client.bottom - client.top - iconHeight + 1) / 2;
  DrawIcon(dc, x, y, m_hIcon);
  EndPaint(m_hWnd, &paint);
  return true;
}

void CPlaybackSettingsDlg::OnBnClickedBrowse() {
  // One buffer serves both ways: it carries the suggested name in, copied with its terminator, and
  // the full chosen path out.
  std::vector<wchar_t> fileName(2048, L'\0');
  const wchar_t initial[] = L"comstream.rbq";
  std::copy(initial, initial + sizeof initial / sizeof initial[0], fileName.begin());

  OPENFILENAMEW open = {};
  open.lStructSize = OPENFILENAME_SIZE_VERSION_400W;
  // Owned by the settings, so that Play and Browse wait while the Open dialog is up.
  open.hwndOwner = m_hWnd;
  // The filter list must end in two null characters; the literal's own terminator supplies the
  // second.
  open.lpstrFilter = L"RBQ Stream Files (*.rbq)\0*.rbq\0";
  open.nFilterIndex = 1;
  open.lpstrFile = fileName.data();
  open.nMaxFile = static_cast<DWORD>(fileName.size());
  open.Flags = OFN_HIDEREADONLY | OFN_NOCHANGEDIR | OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST |
               OFN_EXPLORER | OFN_ENABLESIZING;
  // Cancelling, or a path too long for the buffer, leaves the current folder and its controls as
  // they are.
  if (!GetOpenFileNameW(&open)) return;

  std::wstring chosen = fileName.data();
  // Without a backslash FolderOfChosenFile would return an empty folder, so the old one is kept.
  if (chosen.find(L'\\') == std::wstring::npos) return;
  m_strStreamDir = FolderOfChosenFile(chosen);
  RefreshStreamFiles();
}

void CPlaybackSettingsDlg::OnBnClickedSelection() { UpdateTotalSize(); }

// Brings every control that depends on the folder up to date; call it after each change of
// m_strStreamDir. A file that did not open has size 0, so it adds nothing to the total.
void CPlaybackSettingsDlg::RefreshStreamFiles() {
  SetItemText(IDC_STREAM_DIR, m_strStreamDir);

  FolderProbe probe = ProbeStreamFolder(m_strStreamDir);
  m_nComStreamSize = probe[kComStream].size;
  m_nBufStreamSize = probe[kBufStream].size;
  m_nTexStreamSize = probe[kTexStream].size;
  for (int kind = 0; kind < kStreamKinds; ++kind) {
    const StreamFileProbe& stream = probe[kind];
    SetItemText(kSizeTexts[kind], StreamSizeText(stream));
    EnableItem(kCheckBoxes[kind], stream.opened);
    SetChecked(kCheckBoxes[kind], TickedWhenChosen(static_cast<StreamKind>(kind), stream));
  }
  EnableItem(IDOK, FolderCanPlay(probe));
  // Must come last, because it reads the ticks and sizes just set. Setting a checkbox from code
  // sends no click notification, so nothing else would refresh the total.
  UpdateTotalSize();
}

void CPlaybackSettingsDlg::UpdateTotalSize() {
  m_bPrecacheCom = IsChecked(IDC_PRECACHE_COM);
  m_bPrecacheBuf = IsChecked(IDC_PRECACHE_BUF);
  m_bPrecacheTex = IsChecked(IDC_PRECACHE_TEX);
  m_nTotalSize = TickedTotal({m_nComStreamSize, m_nBufStreamSize, m_nTexStreamSize},
                             {m_bPrecacheCom != FALSE, m_bPrecacheBuf != FALSE, m_bPrecacheTex != FALSE});
  m_bBenchmark = IsChecked(IDC_BENCHMARK);
  // Bytes are added before the division, so the total can exceed the sum of the texts shown: two
  // ticked files of 1572864 bytes each show 1, but together 3145728 bytes show 3.
  SetItemText(IDC_TOTAL_SIZE, WholeMegabytes(m_nTotalSize));
}
