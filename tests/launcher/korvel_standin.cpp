// Stands in for Korvel.exe beside a copy of Ombrel.exe: writes what it was started with to
// "korvel_started.txt" in its own folder (UTF-8: the raw command line, the current directory,
// then one argument per line, split as the player splits them), and stays running until "korvel_release.txt" appears there,
// so that a test can see the launcher end while its player still runs. Writes
// "korvel_ended.txt" on the way out.
#include <windows.h>

#include <string>

namespace {

std::string Utf8(const std::wstring& text) {
  int bytes = WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
  std::string out(bytes, '\0');
  WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()), &out[0], bytes, nullptr, nullptr);
  return out;
}

std::wstring OwnFolder() {
  wchar_t path[MAX_PATH * 4];
  DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH * 4);
  std::wstring folder(path, length);
  return folder.substr(0, folder.find_last_of(L'\\'));
}

void WriteFile(const std::wstring& path, const std::string& text) {
  // Written under another name and renamed, so that a reader never sees half a file.
  std::wstring partial = path + L".partial";
  HANDLE file = CreateFileW(partial.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return;
  DWORD written = 0;
  ::WriteFile(file, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
  CloseHandle(file);
  MoveFileExW(partial.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING);
}

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  std::wstring folder = OwnFolder();
  std::string report = Utf8(GetCommandLineW()) + "\n";
  wchar_t current[MAX_PATH * 4];
  DWORD length = GetCurrentDirectoryW(MAX_PATH * 4, current);
  report += Utf8(std::wstring(current, length)) + "\n";
  // The wide argument vector, split by the same run-time as the player's.
  for (int i = 0; i < __argc; ++i) report += Utf8(__wargv[i]) + "\n";
  WriteFile(folder + L"\\korvel_started.txt", report);

  // At most a minute, so that a test that fails early leaves nothing behind for long.
  std::wstring release = folder + L"\\korvel_release.txt";
  for (int i = 0; i < 1200 && GetFileAttributesW(release.c_str()) == INVALID_FILE_ATTRIBUTES; ++i) Sleep(50);
  WriteFile(folder + L"\\korvel_ended.txt", "ended\n");
  return 0;
}
