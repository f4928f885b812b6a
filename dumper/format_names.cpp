// Surface formats and device types. Formats are listed by value because the two SDKs'
// format sets differ and their headers cannot meet in one file.
#include "enum_names.h"

#include "name_table.h"
#include "text_output.h"

namespace {

// A four-character code: the first letter is the low byte.
constexpr uint32_t FourCC(char a, char b, char c, char d) {
  return static_cast<uint32_t>(static_cast<uint8_t>(a)) |
         static_cast<uint32_t>(static_cast<uint8_t>(b)) << 8 |
         static_cast<uint32_t>(static_cast<uint8_t>(c)) << 16 |
         static_cast<uint32_t>(static_cast<uint8_t>(d)) << 24;
}

// Sorted by value; only the first name keeps the long prefix.
constexpr NamedValue kFormats[] = {
    {20, L"D3DFMT_R8G8B8"},
    {21, L"D3D_A8R8G8B8"},
    {22, L"D3D_X8R8G8B8"},
    {23, L"D3D_R5G6B5"},
    {24, L"D3D_X1R5G5B5"},
    {25, L"D3D_A1R5G5B5"},
    {26, L"D3D_A4R4G4B4"},
    {27, L"D3D_R3G3B2"},
    {28, L"D3D_A8"},
    {29, L"D3D_A8R3G3B2"},
    {30, L"D3D_X4R4G4B4"},
    {31, L"D3D_A2B10G10R10"},
    {32, L"D3D_A8B8G8R8"},
    {33, L"D3D_X8B8G8R8"},
    {34, L"D3D_G16R16"},
    {35, L"D3D_A2R10G10B10"},
    {36, L"D3D_A16B16G16R16"},
    {40, L"D3D_A8P8"},
    {41, L"D3D_P8"},
    {50, L"D3D_L8"},
    {51, L"D3D_A8L8"},
    {52, L"D3D_A4L4"},
    {60, L"D3D_V8U8"},
    {61, L"D3D_L6V5U5"},
    {62, L"D3D_X8L8V8U8"},
    {63, L"D3D_Q8W8V8U8"},
    {64, L"D3D_V16U16"},
    {65, L"D3D_W11V11U10"},
    {67, L"D3D_A2W10V10U10"},
    {70, L"D3D_D16_LOCKABLE"},
    {71, L"D3D_D32"},
    {73, L"D3D_D15S1"},
    {75, L"D3D_D24S8"},
    {77, L"D3D_D24X8"},
    {79, L"D3D_D24X4S4"},
    {80, L"D3D_D16"},
    {81, L"D3D_L16"},
    {82, L"D3D_D32F_LOCKABLE"},
    {83, L"D3D_D24FS8"},
    {100, L"D3D_VERTEXDATA"},
    {101, L"D3D_INDEX16"},
    {102, L"D3D_INDEX32"},
    {111, L"D3D_R16F"},
    {112, L"D3D_G16R16F"},
    {113, L"D3D_A16B16G16R16F"},
    {114, L"D3D_R32F"},
    {115, L"D3D_G32R32F"},
    {116, L"D3D_A32B32G32R32F"},
    {117, L"D3D_CxV8U8"},
    {FourCC('M', 'E', 'T', '1'), L"D3D_MULTI2_ARGB8"},
    {FourCC('D', 'X', 'T', '1'), L"D3D_DXT1"},
    {FourCC('D', 'X', 'T', '2'), L"D3D_DXT2"},
    {FourCC('Y', 'U', 'Y', '2'), L"D3D_YUY2"},
    {FourCC('D', 'X', 'T', '3'), L"D3D_DXT3"},
    {FourCC('D', 'X', 'T', '4'), L"D3D_DXT4"},
    {FourCC('D', 'X', 'T', '5'), L"D3D_DXT5"},
    {FourCC('G', 'R', 'G', 'B'), L"D3D_G8R8_G8B8"},
    {FourCC('R', 'G', 'B', 'G'), L"D3D_R8G8_B8G8"},
    {FourCC('U', 'Y', 'V', 'Y'), L"D3D_UYVY"},
};
static_assert(sizeof kFormats / sizeof kFormats[0] == 59, "every named format");
static_assert(IsSortedByValue(kFormats), "looked up by value");
static_assert(FourCC('M', 'E', 'T', '1') == 827606349u && FourCC('U', 'Y', 'V', 'Y') == 1498831189u,
              "four-character codes are little-endian");

}  // namespace

const wchar_t* FormatName(uint32_t format) { return FindName(kFormats, format); }

void PrintFormat(uint32_t format) {
  if (const wchar_t* name = FormatName(format)) {
    Print(L", %s", name);
    return;
  }
  // An unnamed value shows its bytes as characters, so an unknown four-character code reads
  // as its letters; the text ends at the first zero byte.
  wchar_t letters[5];
  for (int i = 0; i < 4; ++i) letters[i] = static_cast<wchar_t>((format >> (8 * i)) & 0xFF);
  letters[4] = 0;
  Print(L", %s (%d)", letters, static_cast<int32_t>(format));
}

void PrintDeviceType(uint32_t deviceType) {
  switch (deviceType) {
    case 1: Print(L", D3DDEVTYPE_HAL"); break;
    case 2: Print(L", D3DDEVTYPE_REF"); break;
    case 3: Print(L", D3DDEVTYPE_SW"); break;
    default: Print(L", D3DDEVTYPE_UNKNOWN (%d)", static_cast<int32_t>(deviceType)); break;
  }
}
