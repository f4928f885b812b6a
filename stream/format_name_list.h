// The names of surface formats, one list for both sides that show a format: the dumper's
// listing (wide) and the capture library's error log (narrow), so that the two always name a
// format alike. An X-macro over (value, name), sorted by value; each side expands it into its
// own table. Formats are listed by value because the two SDKs' format sets differ and their
// headers cannot meet in one file; only the first name keeps the long prefix.
#pragma once
#include <cstdint>

// A four-character code: the first letter is the low byte.
constexpr uint32_t FormatFourCC(char a, char b, char c, char d) {
  return static_cast<uint32_t>(static_cast<uint8_t>(a)) |
         static_cast<uint32_t>(static_cast<uint8_t>(b)) << 8 |
         static_cast<uint32_t>(static_cast<uint8_t>(c)) << 16 |
         static_cast<uint32_t>(static_cast<uint8_t>(d)) << 24;
}

#define RBQ_FORMAT_NAMES(X) \
  X(20, "D3DFMT_R8G8B8") \
  X(21, "D3D_A8R8G8B8") \
  X(22, "D3D_X8R8G8B8") \
  X(23, "D3D_R5G6B5") \
  X(24, "D3D_X1R5G5B5") \
  X(25, "D3D_A1R5G5B5") \
  X(26, "D3D_A4R4G4B4") \
  X(27, "D3D_R3G3B2") \
  X(28, "D3D_A8") \
  X(29, "D3D_A8R3G3B2") \
  X(30, "D3D_X4R4G4B4") \
  X(31, "D3D_A2B10G10R10") \
  X(32, "D3D_A8B8G8R8") \
  X(33, "D3D_X8B8G8R8") \
  X(34, "D3D_G16R16") \
  X(35, "D3D_A2R10G10B10") \
  X(36, "D3D_A16B16G16R16") \
  X(40, "D3D_A8P8") \
  X(41, "D3D_P8") \
  X(50, "D3D_L8") \
  X(51, "D3D_A8L8") \
  X(52, "D3D_A4L4") \
  X(60, "D3D_V8U8") \
  X(61, "D3D_L6V5U5") \
  X(62, "D3D_X8L8V8U8") \
  X(63, "D3D_Q8W8V8U8") \
  X(64, "D3D_V16U16") \
  X(65, "D3D_W11V11U10") \
  X(67, "D3D_A2W10V10U10") \
  X(70, "D3D_D16_LOCKABLE") \
  X(71, "D3D_D32") \
  X(73, "D3D_D15S1") \
  X(75, "D3D_D24S8") \
  X(77, "D3D_D24X8") \
  X(79, "D3D_D24X4S4") \
  X(80, "D3D_D16") \
  X(81, "D3D_L16") \
  X(82, "D3D_D32F_LOCKABLE") \
  X(83, "D3D_D24FS8") \
  X(100, "D3D_VERTEXDATA") \
  X(101, "D3D_INDEX16") \
  X(102, "D3D_INDEX32") \
  X(111, "D3D_R16F") \
  X(112, "D3D_G16R16F") \
  X(113, "D3D_A16B16G16R16F") \
  X(114, "D3D_R32F") \
  X(115, "D3D_G32R32F") \
  X(116, "D3D_A32B32G32R32F") \
  X(117, "D3D_CxV8U8") \
  X(FormatFourCC('M', 'E', 'T', '1'), "D3D_MULTI2_ARGB8") \
  X(FormatFourCC('D', 'X', 'T', '1'), "D3D_DXT1") \
  X(FormatFourCC('D', 'X', 'T', '2'), "D3D_DXT2") \
  X(FormatFourCC('Y', 'U', 'Y', '2'), "D3D_YUY2") \
  X(FormatFourCC('D', 'X', 'T', '3'), "D3D_DXT3") \
  X(FormatFourCC('D', 'X', 'T', '4'), "D3D_DXT4") \
  X(FormatFourCC('D', 'X', 'T', '5'), "D3D_DXT5") \
  X(FormatFourCC('G', 'R', 'G', 'B'), "D3D_G8R8_G8B8") \
  X(FormatFourCC('R', 'G', 'B', 'G'), "D3D_R8G8_B8G8") \
  X(FormatFourCC('U', 'Y', 'V', 'Y'), "D3D_UYVY")

// An unnamed format shows its bytes as characters, low byte first, so that an unknown
// four-character code reads as its letters; the text ends at the first zero byte. Char is char
// (the error log) or wchar_t (the listing); each byte becomes the character of its value.
template <class Char>
void FormatLetters(uint32_t format, Char (&letters)[5]) {
  for (int i = 0; i < 4; ++i) letters[i] = static_cast<Char>((format >> (8 * i)) & 0xFF);
  letters[4] = 0;
}
