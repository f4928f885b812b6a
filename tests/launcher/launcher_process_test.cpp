// Ombrel.exe as a user meets it: the settings dialog of a real folder, its controls clicked,
// Play, and the command line on which the player beside the launcher was started; then the
// launcher has ended while its player still runs.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "launcher_resources.h"
#include "ombrel_driver.h"
#include "temp_folder.h"

namespace {

constexpr uint64_t kMiB = 1048576;

std::vector<std::wstring> PlayerArguments(const std::wstring& path, bool benchmark, const wchar_t* com,
                                          const wchar_t* buf, const wchar_t* tex, uint64_t limit) {
  std::vector<std::wstring> arguments = {L"Korvel.exe", L"-path", path};
  if (benchmark) arguments.push_back(L"-benchmark");
  for (const wchar_t* cache : {com, buf, tex}) {
    arguments.push_back(L"-cache");
    arguments.push_back(cache);
  }
  arguments.push_back(L"-maxcachesize");
  arguments.push_back(std::to_wstring(limit));
  return arguments;
}

TEST(Launcher, PlayStartsThePlayerWithTheChosenStreamsAndModeThenEnds) {
  OmbrelInstall install(true);
  TempFolder captures(L"My Captures");
  captures.MakeFile(L"comstream.rbq", 4096);
  captures.MakeFile(L"bufstream.rbq", 3 * kMiB + 5);
  captures.MakeFile(L"texstream.rbq", 10);

  OmbrelRun run(install, captures.Path());
  ASSERT_NE(run.Dialog(), nullptr);
  // What a fresh run shows: the current directory, the sizes, the defaults.
  EXPECT_EQ(run.Text(IDC_STREAM_DIR), captures.Path());
  EXPECT_EQ(run.Text(IDC_COM_SIZE), L"0");
  EXPECT_EQ(run.Text(IDC_BUF_SIZE), L"3");
  EXPECT_EQ(run.Text(IDC_TEX_SIZE), L"0");
  EXPECT_EQ(run.Text(IDC_TOTAL_SIZE), L"0");
  EXPECT_TRUE(run.Checked(IDC_PRECACHE_COM));
  EXPECT_FALSE(run.Checked(IDC_PRECACHE_BUF));
  EXPECT_FALSE(run.Checked(IDC_PRECACHE_TEX));
  for (int id : {IDC_PRECACHE_COM, IDC_PRECACHE_BUF, IDC_PRECACHE_TEX, IDOK}) EXPECT_TRUE(run.Enabled(id)) << id;
  EXPECT_TRUE(run.Checked(IDC_BENCHMARK));
  EXPECT_FALSE(run.Checked(IDC_DEMO));

  // The total follows every tick at once.
  run.Click(IDC_PRECACHE_BUF);
  EXPECT_EQ(run.Text(IDC_TOTAL_SIZE), L"3");
  run.Click(IDC_PRECACHE_COM);
  EXPECT_FALSE(run.Checked(IDC_PRECACHE_COM));
  EXPECT_EQ(run.Text(IDC_TOTAL_SIZE), L"3");
  run.Click(IDC_PRECACHE_COM);
  run.Click(IDC_PRECACHE_TEX);
  run.Click(IDC_DEMO);
  EXPECT_TRUE(run.Checked(IDC_DEMO));
  EXPECT_FALSE(run.Checked(IDC_BENCHMARK));
  EXPECT_EQ(run.Text(IDC_TOTAL_SIZE), L"3");

  run.PostClick(IDOK);
  EXPECT_EQ(run.WaitForExit(), 0);
  PlayerStart start = ReadPlayerStart(install.Path(), true);
  ASSERT_TRUE(start.started) << "no player was started";
  // The launcher did not wait for its player.
  EXPECT_FALSE(PlayerEnded(install.Path()));
  EXPECT_EQ(start.arguments, PlayerArguments(captures.Path(), false, L"comstream=true", L"bufstream=true",
                                             L"texstream=true", 4096 + 3 * kMiB + 5 + 10 + 1));
  EXPECT_EQ(start.commandLine.rfind(L"\"Korvel.exe\" -path \"" + captures.Path() + L"\" -cache", 0), 0u)
      << "command line: " << std::string(start.commandLine.begin(), start.commandLine.end());
  // The player runs in the launcher's current directory.
  EXPECT_EQ(start.currentDirectory, captures.Path());
  ReleasePlayer(install.Path());
}

TEST(Launcher, AFolderWithoutAllThreeStreamsCannotBePlayed) {
  OmbrelInstall install(true);
  TempFolder captures(L"incomplete");
  captures.MakeFile(L"comstream.rbq", 2 * kMiB);
  captures.MakeFile(L"bufstream.rbq", 100);

  OmbrelRun run(install, captures.Path());
  ASSERT_NE(run.Dialog(), nullptr);
  EXPECT_EQ(run.Text(IDC_COM_SIZE), L"2");
  EXPECT_EQ(run.Text(IDC_BUF_SIZE), L"0");
  EXPECT_EQ(run.Text(IDC_TEX_SIZE), L"???");
  EXPECT_EQ(run.Text(IDC_TOTAL_SIZE), L"2");
  EXPECT_FALSE(run.Enabled(IDC_PRECACHE_TEX));
  EXPECT_FALSE(run.Checked(IDC_PRECACHE_TEX));
  EXPECT_TRUE(run.Enabled(IDC_PRECACHE_BUF));
  EXPECT_FALSE(run.Enabled(IDOK));

  // Not even a Play command that bypasses the disabled button starts anything.
  SendMessageW(run.Dialog(), WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
  EXPECT_TRUE(IsWindow(run.Dialog()));

  // The close box ends the launcher without a player.
  PostMessageW(run.Dialog(), WM_CLOSE, 0, 0);
  EXPECT_EQ(run.WaitForExit(), 0);
  EXPECT_FALSE(ReadPlayerStart(install.Path(), false).started);
}

TEST(Launcher, ExitStartsNothingEvenForAPlayableFolder) {
  OmbrelInstall install(true);
  TempFolder captures(L"complete");
  for (const wchar_t* name : {L"comstream.rbq", L"bufstream.rbq", L"texstream.rbq"}) captures.MakeFile(name, 64);

  OmbrelRun run(install, captures.Path());
  ASSERT_NE(run.Dialog(), nullptr);
  EXPECT_TRUE(run.Enabled(IDOK));
  run.PostClick(IDCANCEL);
  EXPECT_EQ(run.WaitForExit(), 0);
  EXPECT_FALSE(ReadPlayerStart(install.Path(), false).started);
}

// The root of a drive as the current directory: the player gets "C:" and separate options.
// The About box comes and goes on the way.
TEST(Launcher, RootOfADriveReachesThePlayerWithoutItsBackslash) {
  const std::wstring root = L"C:\\";
  struct StreamFiles {
    ~StreamFiles() {
      for (const wchar_t* name : {L"C:\\comstream.rbq", L"C:\\bufstream.rbq", L"C:\\texstream.rbq"}) DeleteFileW(name);
    }
  } cleanup;
  TempFolder files;  // MakeFile wants a folder; the files go to the root instead
  for (const wchar_t* name : {L"comstream.rbq", L"bufstream.rbq", L"texstream.rbq"}) {
    files.MakeFile(name, std::wstring(name) == L"comstream.rbq" ? 128 * kMiB + 1 : 77);
    ASSERT_TRUE(MoveFileExW((files.Path() + L"\\" + name).c_str(), (root + name).c_str(), MOVEFILE_REPLACE_EXISTING |
                                                                                            MOVEFILE_COPY_ALLOWED));
  }
  OmbrelInstall install(true);

  OmbrelRun run(install, root);
  ASSERT_NE(run.Dialog(), nullptr);
  // A command stream over 128 MiB is not ticked, and shows 128 all the same.
  EXPECT_EQ(run.Text(IDC_COM_SIZE), L"128");
  EXPECT_FALSE(run.Checked(IDC_PRECACHE_COM));
  EXPECT_TRUE(run.Enabled(IDC_PRECACHE_COM));
  EXPECT_EQ(run.Text(IDC_TOTAL_SIZE), L"0");

  PostMessageW(run.Dialog(), WM_SYSCOMMAND, IDM_ABOUTBOX, 0);
  HWND about = run.WaitForWindow(L"About Ombrel");
  ASSERT_NE(about, nullptr) << "the About box did not appear";
  EXPECT_EQ(WindowText(GetDlgItem(about, IDOK)), L"OK");
  // Centred on the settings, as every dialog is on its owner.
  RECT settingsRect, aboutRect;
  GetWindowRect(run.Dialog(), &settingsRect);
  GetWindowRect(about, &aboutRect);
  EXPECT_NEAR(aboutRect.left + aboutRect.right, settingsRect.left + settingsRect.right, 2);
  EXPECT_NEAR(aboutRect.top + aboutRect.bottom, settingsRect.top + settingsRect.bottom, 2);
  PostMessageW(GetDlgItem(about, IDOK), BM_CLICK, 0, 0);
  EXPECT_TRUE(run.WaitUntilGone(about));
  ASSERT_TRUE(IsWindow(run.Dialog()));

  run.PostClick(IDOK);
  EXPECT_EQ(run.WaitForExit(), 0);
  PlayerStart start = ReadPlayerStart(install.Path(), true);
  ASSERT_TRUE(start.started) << "no player was started";
  EXPECT_EQ(start.arguments,
            PlayerArguments(L"C:", true, L"comstream=false", L"bufstream=false", L"texstream=false", 1));
  ReleasePlayer(install.Path());
}

// Only the player beside the launcher is started, never one that lies in the stream folder.
TEST(Launcher, APlayerInTheStreamFolderIsNeverStarted) {
  OmbrelInstall install(false);
  TempFolder captures(L"planted");
  for (const wchar_t* name : {L"comstream.rbq", L"bufstream.rbq", L"texstream.rbq"}) captures.MakeFile(name, 50);
  OmbrelInstall planted(true);
  ASSERT_TRUE(CopyFileW((planted.Path() + L"\\Korvel.exe").c_str(), (captures.Path() + L"\\Korvel.exe").c_str(), FALSE));

  OmbrelRun run(install, captures.Path());
  ASSERT_NE(run.Dialog(), nullptr);
  run.PostClick(IDOK);
  // No player could be started: the launcher still ends, with an exit code that says so.
  EXPECT_EQ(run.WaitForExit(), 1);
  PlayerStart start = ReadPlayerStart(captures.Path(), false);
  EXPECT_FALSE(start.started);
  if (start.started) ReleasePlayer(captures.Path());
}

}  // namespace
