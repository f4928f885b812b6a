// What Korvel.exe carries and the small pieces of the loading screen: the resources as the
// built program holds them, the picture decoded the way the loading screen decodes it, the
// bar lengths, and the loading of the system libraries.
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <tuple>
#include "korvel_driver.h"
#include "loading_bars.h"
#include "png_resource.h"
#include "system_library.h"

namespace {

// Opens the built program as a data file, which makes its resources readable without running any
// of its code.
class KorvelResources : public ::testing::Test {
 protected:
  void SetUp() override {
    path_ = WideExecutableFolder() + L"\\Korvel.exe";
    module_ = LoadLibraryExW(path_.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    ASSERT_NE(module_, nullptr);
  }
  void TearDown() override {
    // TearDown also runs after the assertion in SetUp has failed, and module_ is then null.
    if (module_) FreeLibrary(module_);
  }
  std::wstring path_;
  HMODULE module_ = nullptr;
};

// A missing string leaves the buffer empty, so the comparison in the test fails instead of reading
// stray memory.
std::wstring String(HMODULE module, UINT id) {
  wchar_t text[100] = {};
  LoadStringW(module, id, text, 100);
  return text;
}

TEST_F(KorvelResources, CaptionAndClassName) {
  EXPECT_EQ(String(module_, 103), L"Korvel");
  EXPECT_EQ(String(module_, 109), L"KORVEL");
}

TEST_F(KorvelResources, EscStopsAndSpaceIsKnown) {
  HACCEL table = LoadAcceleratorsW(module_, MAKEINTRESOURCEW(109));
  ASSERT_NE(table, nullptr);
  // There is room for more than the two expected entries, so that a surplus one shows up in the
  // count.
  ACCEL entries[8];
  int count = CopyAcceleratorTableW(table, entries, 8);
  ASSERT_EQ(count, 2);
  std::set<std::tuple<int, int, int>> found;
  // Bit 0x80 only marks the last entry of a stored accelerator table. Clearing it and collecting
  // into a set keeps the check free of the order of the entries.
  for (int i = 0; i < count; ++i) found.insert({entries[i].fVirt & ~0x80, entries[i].key, entries[i].cmd});
  std::set<std::tuple<int, int, int>> expected = {{FVIRTKEY | FNOINVERT, VK_ESCAPE, 105},
                                                  {FVIRTKEY | FNOINVERT, VK_SPACE, 32773}};
  EXPECT_EQ(found, expected);
  DestroyAcceleratorTable(table);
}

#pragma pack(push, 2)
// An entry of an icon group as stored: 4 + 2*2 + 4 + 2 = 14 bytes. Without the 2-byte packing it
// would be padded to 16, and everything from the second entry on would be read from the wrong
// place.
struct IconGroupEntry {
  BYTE width, height, colours, reserved;
  WORD planes, bitCount;
  DWORD bytes;
  WORD id;
};
#pragma pack(pop)

TEST_F(KorvelResources, BothIconGroupsHoldTheEightImages) {
  // Pairs of width and bits per pixel.
  const std::set<std::pair<int, int>> expected = {{32, 4}, {16, 4}, {48, 8}, {32, 8},
                                                  {16, 8}, {48, 32}, {32, 32}, {16, 32}};
  for (int group : {107, 108}) {
    SCOPED_TRACE(group);
    HRSRC info = FindResourceW(module_, MAKEINTRESOURCEW(group), MAKEINTRESOURCEW(14) /* RT_GROUP_ICON */);
    ASSERT_NE(info, nullptr);
    const BYTE* data = static_cast<const BYTE*>(LockResource(LoadResource(module_, info)));
    ASSERT_NE(data, nullptr);
    // The group starts with three words: a reserved one, the type and the number of images. The
    // entries follow at byte 6.
    const WORD* header = reinterpret_cast<const WORD*>(data);
    ASSERT_EQ(header[1], 1);  // icons
    ASSERT_EQ(header[2], 8);
    // The count was checked just before, so 6 + 8 * 14 = 118 bytes must be there before the
    // entries are read.
    ASSERT_GE(SizeofResource(module_, info), 6 + 8 * sizeof(IconGroupEntry));
    std::set<std::pair<int, int>> found;
    const IconGroupEntry* entries = reinterpret_cast<const IconGroupEntry*>(data + 6);
    for (int i = 0; i < 8; ++i) {
      found.insert({entries[i].width, entries[i].bitCount});
      EXPECT_EQ(entries[i].width, entries[i].height);
      // Each image is a bitmap of the size and depth its entry claims.
      HRSRC image = FindResourceW(module_, MAKEINTRESOURCEW(entries[i].id), MAKEINTRESOURCEW(3) /* RT_ICON */);
      ASSERT_NE(image, nullptr);
      const BITMAPINFOHEADER* bitmap = static_cast<const BITMAPINFOHEADER*>(LockResource(LoadResource(module_, image)));
      ASSERT_NE(bitmap, nullptr);
      EXPECT_EQ(bitmap->biWidth, entries[i].width);
      // The bitmap of an icon holds the colour image and the mask one above the other, so its
      // header gives twice the height: 64 for an icon of 32.
      EXPECT_EQ(bitmap->biHeight, 2 * entries[i].height);
      EXPECT_EQ(bitmap->biBitCount, entries[i].bitCount);
      EXPECT_EQ(SizeofResource(module_, image), entries[i].bytes);
    }
    EXPECT_EQ(found, expected);
  }
  // The two groups are two icons, not one stored twice.
  HRSRC large = FindResourceW(module_, MAKEINTRESOURCEW(107), MAKEINTRESOURCEW(14));
  HRSRC small = FindResourceW(module_, MAKEINTRESOURCEW(108), MAKEINTRESOURCEW(14));
  // Compares the header and the eight entries, 118 bytes in each group.
  EXPECT_NE(std::memcmp(LockResource(LoadResource(module_, large)), LockResource(LoadResource(module_, small)), 6 + 14 * 8),
            0);
}

TEST_F(KorvelResources, LoadingPictureIsA192By64RgbPng) {
  HRSRC info = FindResourceW(module_, MAKEINTRESOURCEW(136), MAKEINTRESOURCEW(10) /* RT_RCDATA */);
  ASSERT_NE(info, nullptr);
  const BYTE* png = static_cast<const BYTE*>(LockResource(LoadResource(module_, info)));
  // 33 bytes are the 8-byte signature and the whole IHDR chunk: length 4, type 4, data 13,
  // checksum 4.
  ASSERT_GE(SizeofResource(module_, info), 33u);
  // The signature, the chunk length 13 and the chunk name. The text contains zero bytes, so it is
  // compared by length and not as a string.
  EXPECT_EQ(std::memcmp(png, "\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16), 0);
  // PNG stores numbers with the high byte first: 00 00 00 C0 is 192.
  auto be32 = [&](int at) { return (png[at] << 24) | (png[at + 1] << 16) | (png[at + 2] << 8) | png[at + 3]; };
  EXPECT_EQ(be32(16), 192);
  EXPECT_EQ(be32(20), 64);
  EXPECT_EQ(png[24], 8);  // bits per channel
  EXPECT_EQ(png[25], 2);  // RGB
}

TEST_F(KorvelResources, LoadingPictureDecodesToLightTextOnADarkGround) {
  DecodedPicture picture;
  ASSERT_TRUE(DecodePngResource(module_, 136, &picture));
  ASSERT_EQ(picture.width, 192u);
  ASSERT_EQ(picture.height, 64u);
  // The sum of the three colour channels, from 0 to 765; the limits below are therefore three
  // times a channel average.
  auto brightness = [&](uint32_t x, uint32_t y) {
    uint32_t p = picture.pixels[y * 192 + x];
    return ((p >> 16) & 255) + ((p >> 8) & 255) + (p & 255);
  };
  int light = 0, dark = 0, lightAbove = 0, lightBelow = 0;
  for (uint32_t y = 0; y < 64; ++y)
    for (uint32_t x = 0; x < 192; ++x) {
      EXPECT_EQ(picture.pixels[y * 192 + x] >> 24, 255u) << "opaque";
      // Light is an average above 128 and dark one below 48. The pixels between them, such as
      // smoothed letter edges, count as neither.
      bool isLight = brightness(x, y) > 3 * 128;
      light += isLight;
      dark += brightness(x, y) < 3 * 48;
      if (isLight && y < 36) ++lightAbove;  // LOADING
      if (isLight && y >= 36) ++lightBelow;  // the line under it
    }
  // At least three quarters of the picture, more than 9216 of its 12288 pixels.
  EXPECT_GT(dark, 192 * 64 * 3 / 4) << "a dark ground";
  EXPECT_GT(lightAbove, 1000) << "the large word";
  EXPECT_GT(lightBelow, 100) << "the smaller line";
  EXPECT_EQ(lightAbove + lightBelow, light);
  // Rows where the bars run carry nothing but the ground.
  for (uint32_t y = 48; y < 64; ++y)
    for (uint32_t x = 0; x < 192; ++x) EXPECT_LT(brightness(x, y), 3u * 48) << x << "," << y;
}

TEST_F(KorvelResources, VersionIs1012InBritishEnglish) {
  DWORD ignored = 0;
  DWORD size = GetFileVersionInfoSizeW(path_.c_str(), &ignored);
  ASSERT_GT(size, 0u);
  std::vector<BYTE> block(size);
  ASSERT_TRUE(GetFileVersionInfoW(path_.c_str(), 0, size, block.data()));
  // VerQueryValueW hands out pointers into block, so they are valid only as long as it is and are
  // not freed.
  VS_FIXEDFILEINFO* fixed = nullptr;
  UINT length = 0;
  ASSERT_TRUE(VerQueryValueW(block.data(), L"\\", reinterpret_cast<void**>(&fixed), &length));
  // Each half holds two 16-bit numbers: 0x00010000 is 1.0 and 0x00010002 is 1.2, together 1.0.1.2.
  EXPECT_EQ(fixed->dwFileVersionMS, 0x00010000u);
  EXPECT_EQ(fixed->dwFileVersionLS, 0x00010002u);
  EXPECT_EQ(fixed->dwProductVersionMS, 0x00010000u);
  EXPECT_EQ(fixed->dwProductVersionLS, 0x00010002u);
  WORD* translation = nullptr;
  ASSERT_TRUE(VerQueryValueW(block.data(), L"\\VarFileInfo\\Translation", reinterpret_cast<void**>(&translation), &length));
  // The length is in bytes here; one pair of language and code page takes 4.
  ASSERT_GE(length, 4u);
  // 0x0809 is British English and 1200, or 0x04B0, is UTF-16. Written in hexadecimal the two form
  // the name of the string block, 080904b0.
  EXPECT_EQ(translation[0], 0x0809);
  EXPECT_EQ(translation[1], 1200);
  wchar_t* name = nullptr;
  ASSERT_TRUE(VerQueryValueW(block.data(), L"\\StringFileInfo\\080904b0\\OriginalFilename",
                             reinterpret_cast<void**>(&name), &length));
  EXPECT_STREQ(name, L"Korvel.exe");
}

struct BarCase {
  int stage;
  uint64_t position, size;
  float overall, stream;
};

// Each stage adds 60 to the overall bar, up to 180, and the fraction read of the current stream
// adds its share. At stage 0 with 4194304 of 9437184 bytes, 4/9 is read: the stream bar is 180 *
// 4/9 = 80 and the overall bar 60 * 4/9 = 26.67. Stage 1 at one half gives 60 + 30 = 90. The row
// with the largest 64-bit values would go wrong if the position were multiplied in 64 bits.
TEST(LoadingBars, LengthsFollowTheStageAndTheStreamRead) {
  const BarCase cases[] = {
      {0, 0, 1, 0.0f, 0.0f},
      {0, 1, 1, 60.0f, 180.0f},        // position equal to size at stage 0
      {0, 4194304, 9437184, 80.0f / 3.0f * 1.0f, 80.0f},
      {1, 0, 1, 60.0f, 0.0f},
      {1, 1, 2, 90.0f, 90.0f},
      {2, 1, 1, 180.0f, 180.0f},
      {4, 1, 1, 180.0f, 180.0f},       // all open: both bars full, x from 6 to 186
      {5, 1, 1, 180.0f, 180.0f},
      {1, 0, 0, 120.0f, 180.0f},       // an empty stream is wholly read
      {2, 10, 5, 180.0f, 180.0f},      // never past the window
      {0, ~0ull, ~0ull, 60.0f, 180.0f},
  };
  for (const BarCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.stage << " " << c.position << "/" << c.size);
    LoadingBarLengths bars = ComputeLoadingBars(c.stage, c.position, c.size);
    EXPECT_NEAR(bars.overall, c.overall, 0.001f);
    EXPECT_NEAR(bars.stream, c.stream, 0.001f);
  }
}

TEST(SystemLibraries, LoadByAbsolutePathFromTheSystemFolder) {
  HMODULE d3d8 = LoadSystemLibrary(L"d3d8.dll");
  ASSERT_NE(d3d8, nullptr);
  // Finding the creation function shows that the handle is that of the Direct3D library and not
  // merely some module.
  EXPECT_NE(GetProcAddress(d3d8, "Direct3DCreate8"), nullptr);
  FreeLibrary(d3d8);
  HMODULE d3d9 = LoadSystemLibrary(L"d3d9.dll");
  ASSERT_NE(d3d9, nullptr);
  EXPECT_NE(GetProcAddress(d3d9, "Direct3DCreate9"), nullptr);
  FreeLibrary(d3d9);
  EXPECT_EQ(LoadSystemLibrary(L"no_such_library_here.dll"), nullptr);
  // A name that would not fit the 1024-character path is refused, not cut.
  EXPECT_EQ(LoadSystemLibrary(std::wstring(1100, L'a').c_str()), nullptr);
}

}  // namespace
