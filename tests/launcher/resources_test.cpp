// The resources that Ombrel.exe carries: both dialogs control by control, the About item's
// text, the icon's images, the version and the manifest.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "dialog_template.h"
#include "launcher_resources.h"

namespace {

// Maps the Ombrel.exe beside the test program before each test and unloads it afterwards. Resource
// data points into that mapping, so pointers to it are valid only until TearDown.
class OmbrelResources : public ::testing::Test {
protected:
  void SetUp() override {
    wchar_t path[MAX_PATH * 4];
    DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH * 4);
    std::wstring folder(path, length);
    program_ = folder.substr(0, folder.find_last_of(L'\\')) + L"\\Ombrel.exe";
    // Loaded as data, the program's code is not run, yet the resource functions accept the handle.
    module_ = LoadLibraryExW(program_.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    ASSERT_NE(module_, nullptr) << "Ombrel.exe is missing beside the test";
  }
  void TearDown() override {
    // TearDown runs even when the assertion in SetUp failed, and module_ is null then.
    if (module_) FreeLibrary(module_);
  }

  // Copies the raw bytes by their size, so zero bytes inside binary resources are kept. A missing
  // resource gives an empty string, which the callers' checks then reject.
  std::string Resource(LPCWSTR type, int id) {
    HRSRC found = FindResourceW(module_, MAKEINTRESOURCEW(id), type);
    if (!found) return std::string();
    const char* data = static_cast<const char*>(LockResource(LoadResource(module_, found)));
    return std::string(data, SizeofResource(module_, found));
  }

  // Kept beside the handle because the version functions take a path.
  std::wstring program_;
  HMODULE module_ = nullptr;
};

// One row of an expected dialog. Positions and sizes are in dialog units, as the template stores
// them, not in pixels.
struct ExpectedControl {
  const char* kind;
  int id;  // -1: no id
  const wchar_t* text;
  int x, y, width, height;
};

void ExpectControls(const DialogTemplate& dialog, const std::vector<ExpectedControl>& expected) {
  // A wrong count ends this helper before the loop can index past the shorter list.
  ASSERT_EQ(dialog.controls.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    const DialogControl& actual = dialog.controls[i];
    const ExpectedControl& want = expected[i];
    // Adds the control's index to any failure reported in this round of the loop.
    SCOPED_TRACE("control " + std::to_string(i));
    EXPECT_EQ(ControlKind(actual), want.kind);
    // The id is cut to 16 bits, so 0xFFFF and 0xFFFFFFFF both compare as -1, while small ids keep
    // their value.
    EXPECT_EQ(static_cast<short>(actual.id), want.id);
    EXPECT_EQ(actual.text, want.text);
    EXPECT_EQ(actual.x, want.x);
    EXPECT_EQ(actual.y, want.y);
    EXPECT_EQ(actual.width, want.width);
    EXPECT_EQ(actual.height, want.height);
    EXPECT_TRUE(actual.style & WS_VISIBLE);
  }
}

// WS_CAPTION consists of two bits, so tests compare the masked style with the whole mask; a plain
// truth test would pass with just one of the bits set.
const DWORD kModalPopup = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;

TEST_F(OmbrelResources, SettingsDialogHoldsItsControlsInOrder) {
  DialogTemplate dialog = ReadDialogTemplate(module_, IDD_PLAYBACK_SETTINGS);
  ASSERT_TRUE(dialog.extended);
  EXPECT_EQ(dialog.caption, L"Playback Settings");
  EXPECT_EQ(dialog.fontName, L"MS Shell Dlg");
  EXPECT_EQ(dialog.fontPoints, 8);
  EXPECT_EQ(dialog.width, 268);
  EXPECT_EQ(dialog.height, 121);
  EXPECT_EQ(dialog.style & (kModalPopup | WS_VISIBLE), kModalPopup | WS_VISIBLE);
  // Rows are matched by position, so the order is part of the expectation: it is also the tab
  // order of the dialog. The ampersands that mark access keys are compared as ordinary characters.
  ExpectControls(dialog, {
      {"default push button", IDOK, L"&Play", 198, 48, 61, 18},
      {"push button", IDCANCEL, L"Exit", 198, 72, 61, 18},
      {"auto radio button", IDC_BENCHMARK, L"Bench&mark", 132, 72, 51, 10},
      {"auto radio button", IDC_DEMO, L"&Demo", 132, 60, 34, 10},
      {"group box", -1, L"Playback Mode", 126, 48, 60, 42},
      {"read-only edit", IDC_STREAM_DIR, L"", 12, 21, 180, 12},
      {"group box", -1, L"Stream File Directory", 6, 6, 258, 36},
      {"push button", IDC_BROWSE, L"&Browse...", 198, 18, 60, 18},
      {"auto check box", IDC_PRECACHE_COM, L"&ComStream", 12, 60, 53, 10},
      {"auto check box", IDC_PRECACHE_BUF, L"Bu&fStream", 12, 72, 49, 10},
      {"auto check box", IDC_PRECACHE_TEX, L"&TexStream", 12, 84, 51, 10},
      {"group box", -1, L"Precache Streams", 6, 48, 108, 66},
      {"right-aligned text", IDC_COM_SIZE, L"1024", 72, 60, 18, 8},
      {"right-aligned text", IDC_BUF_SIZE, L"1024", 72, 72, 18, 8},
      {"right-aligned text", IDC_TEX_SIZE, L"1024", 72, 84, 18, 8},
      {"text", -1, L"Total Size", 24, 96, 32, 12},
      {"right-aligned text", IDC_TOTAL_SIZE, L"1024", 72, 96, 18, 12},
      {"text", -1, L"Bechmark mode will log frame times to benchmark.csv", 126, 96, 132, 18},
      {"text", -1, L"MB", 96, 60, 12, 8},
      {"text", -1, L"MB", 96, 72, 12, 8},
      {"text", -1, L"MB", 96, 84, 12, 8},
      {"text", -1, L"MB", 96, 96, 12, 12},
  });
  // The two mode buttons form one group of their own, so that choosing one clears the other.
  EXPECT_TRUE(dialog.controls[2].style & WS_GROUP);
  // A group runs from a control with WS_GROUP up to the next one that has it: index 2 opens the
  // group, index 3 must not open another, and index 4 closes it.
  EXPECT_FALSE(dialog.controls[3].style & WS_GROUP);
  EXPECT_TRUE(dialog.controls[4].style & WS_GROUP);
}

TEST_F(OmbrelResources, AboutBoxAndItsMenuItem) {
  DialogTemplate about = ReadDialogTemplate(module_, IDD_ABOUTBOX);
  ASSERT_TRUE(about.extended);
  EXPECT_EQ(about.caption, L"About Ombrel");
  EXPECT_EQ(about.fontName, L"MS Shell Dlg");
  EXPECT_EQ(about.fontPoints, 8);
  EXPECT_EQ(about.width, 235);
  EXPECT_EQ(about.height, 55);
  EXPECT_EQ(about.style & kModalPopup, kModalPopup);
  // Fatal, because the lines below index the controls directly.
  ASSERT_EQ(about.controls.size(), 4u);
  EXPECT_EQ(ControlKind(about.controls[0]), "icon");
  // Here the ordinal is the icon's resource id in the text field; it has nothing to do with the
  // class ordinal "#128" that stands for a button.
  EXPECT_EQ(about.controls[0].text, L"#128");
  EXPECT_EQ(about.controls[0].x, 11);
  EXPECT_EQ(about.controls[0].y, 17);
  EXPECT_EQ(about.controls[1].text, L"Ombrel Version 1.0");
  EXPECT_EQ(about.controls[1].x, 40);
  EXPECT_EQ(about.controls[1].y, 10);
  EXPECT_EQ(about.controls[1].width, 119);
  EXPECT_FALSE(about.controls[2].text.empty());
  EXPECT_EQ(about.controls[2].x, 40);
  EXPECT_EQ(about.controls[2].y, 25);
  EXPECT_EQ(ControlKind(about.controls[3]), "default push button");
  EXPECT_EQ(about.controls[3].id, IDOK);
  EXPECT_EQ(about.controls[3].text, L"OK");
  EXPECT_EQ(about.controls[3].x, 178);
  EXPECT_EQ(about.controls[3].width, 50);
  EXPECT_EQ(about.controls[3].height, 16);

  wchar_t text[100] = {};
  // LoadStringW returns the number of characters copied, which is 0 when the string is missing.
  ASSERT_GT(LoadStringW(module_, IDS_ABOUTBOX, text, 100), 0);
  EXPECT_STREQ(text, L"&About Ombrel...");
}

// Parses the icon group directory by hand: a 6-byte header with the image count at offset 4, then
// 14 bytes for each image.
TEST_F(OmbrelResources, IconHasNineImages) {
  std::string group = Resource(reinterpret_cast<LPCWSTR>(RT_GROUP_ICON), IDR_MAINFRAME);
  ASSERT_GE(group.size(), 6u);
  int count = *reinterpret_cast<const WORD*>(group.data() + 4);
  ASSERT_EQ(count, 9);
  // Nine images need 6 + 14 * 9 = 132 bytes; checking this first keeps the loop inside the data.
  ASSERT_EQ(group.size(), 6u + 14u * count);
  std::vector<std::pair<int, int>> images;  // (size, bits per pixel)
  for (int i = 0; i < count; ++i) {
    // Entry 1 starts at 6 + 14 = 20. Its first byte is the width, and the bit depth is the WORD at
    // offset 6 within the entry.
    const BYTE* entry = reinterpret_cast<const BYTE*>(group.data()) + 6 + 14 * i;
    images.push_back({entry[0], *reinterpret_cast<const WORD*>(entry + 6)});
  }
  // Three sizes at three depths make nine pairs, so finding each once among nine images also rules
  // out extra ones.
  for (int size : {48, 32, 16})
    for (int bits : {4, 8, 24})
      EXPECT_EQ(std::count(images.begin(), images.end(), std::make_pair(size, bits)), 1)
          << size << " pixels at " << bits << " bits";
  // Goes beyond the directory: the system has to build a real icon from the image data.
  EXPECT_NE(LoadImageW(module_, MAKEINTRESOURCEW(IDR_MAINFRAME), IMAGE_ICON, 32, 32, 0), nullptr);
}

TEST_F(OmbrelResources, VersionAndManifest) {
  DWORD ignored = 0;
  DWORD size = GetFileVersionInfoSizeW(program_.c_str(), &ignored);
  ASSERT_GT(size, 0u);
  std::vector<BYTE> info(size);
  ASSERT_TRUE(GetFileVersionInfoW(program_.c_str(), 0, size, info.data()));
  VS_FIXEDFILEINFO* fixed = nullptr;
  UINT length = 0;
  // The returned pointers lead into info, so that buffer has to outlive their use.
  ASSERT_TRUE(VerQueryValueW(info.data(), L"\\", reinterpret_cast<void**>(&fixed), &length));
  EXPECT_EQ(fixed->dwFileVersionMS, MAKELONG(0, 1));
  EXPECT_EQ(fixed->dwFileVersionLS, MAKELONG(2, 1));
  EXPECT_EQ(fixed->dwProductVersionMS, MAKELONG(0, 1));
  EXPECT_EQ(fixed->dwProductVersionLS, MAKELONG(2, 1));
  EXPECT_EQ(fixed->dwFileType, static_cast<DWORD>(VFT_APP));
  EXPECT_EQ(fixed->dwFileOS, static_cast<DWORD>(VOS__WINDOWS32));

  // The version strings are filed under a language and code page, so the first such pair is read
  // to build their path.
  struct Translation {
    WORD language, codePage;
  }* translation = nullptr;
  ASSERT_TRUE(VerQueryValueW(info.data(), L"\\VarFileInfo\\Translation", reinterpret_cast<void**>(&translation), &length));
  wchar_t block[64];
  // Each number takes four hex digits with leading zeros: 0x0409 and 0x04B0 would give "040904b0".
  // The closing backslash lets a string name be appended directly.
  swprintf(block, 64, L"\\StringFileInfo\\%04x%04x\\", translation->language, translation->codePage);
  const struct {
    const wchar_t* name;
    const wchar_t* value;
  } strings[] = {
      {L"FileVersion", L"1.0.1.2"}, {L"ProductVersion", L"1.0.1.2"}, {L"FileDescription", L"Ombrel"},
      {L"InternalName", L"Ombrel.exe"}, {L"OriginalFilename", L"Ombrel.exe"},
  };
  for (const auto& s : strings) {
    wchar_t* value = nullptr;
    ASSERT_TRUE(VerQueryValueW(info.data(), (std::wstring(block) + s.name).c_str(), reinterpret_cast<void**>(&value), &length))
        << s.name;
    EXPECT_STREQ(value, s.value);
  }

  std::string manifest = Resource(reinterpret_cast<LPCWSTR>(RT_MANIFEST), 1);
  // This is a plain text search, so the order and spacing of the attributes in the manifest have
  // to match too.
  EXPECT_NE(manifest.find("name=\"Microsoft.Windows.Common-Controls\" version=\"6.0.0.0\""), std::string::npos)
      << manifest;
  EXPECT_NE(manifest.find("version=\"1.0.0.0\" processorArchitecture=\"x86\""), std::string::npos) << manifest;
}

}  // namespace
