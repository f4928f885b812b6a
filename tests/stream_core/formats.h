// Format values of both APIs for tests that include neither Direct3D header.
#pragma once
#include <cstdint>

// Packs four characters into a 32-bit code with the first one in the lowest byte, and names the
// format numbers the tests feed to both APIs. Each character passes through uint8_t so that a
// negative char cannot spread its sign over the higher bytes. 'DXT1' gives 0x31545844.
constexpr uint32_t FourCC(char a, char b, char c, char d) {
  return uint32_t(uint8_t(a)) | uint32_t(uint8_t(b)) << 8 | uint32_t(uint8_t(c)) << 16 | uint32_t(uint8_t(d)) << 24;
}

// An unscoped enum with a fixed 32-bit type converts to uint32_t without a cast. Not each value is
// known to both APIs.
enum : uint32_t {
  FmtR8G8B8 = 20, FmtA8R8G8B8 = 21, FmtX8R8G8B8 = 22, FmtR5G6B5 = 23, FmtX1R5G5B5 = 24, FmtA1R5G5B5 = 25,
  FmtA4R4G4B4 = 26, FmtR3G3B2 = 27, FmtA8 = 28, FmtA8R3G3B2 = 29, FmtX4R4G4B4 = 30, FmtA2B10G10R10 = 31,
  FmtA8B8G8R8 = 32, FmtX8B8G8R8 = 33, FmtG16R16 = 34, FmtA2R10G10B10 = 35, FmtA16B16G16R16 = 36,
  FmtA8P8 = 40, FmtP8 = 41, FmtL8 = 50, FmtA8L8 = 51, FmtA4L4 = 52, FmtV8U8 = 60, FmtL6V5U5 = 61,
  FmtX8L8V8U8 = 62, FmtQ8W8V8U8 = 63, FmtV16U16 = 64, FmtW11V11U10 = 65, FmtA2W10V10U10 = 67,
  FmtD16Lockable = 70, FmtD32 = 71, FmtD15S1 = 73, FmtD24S8 = 75, FmtD24X8 = 77, FmtD24X4S4 = 79, FmtD16 = 80,
  FmtL16 = 81, FmtD32FLockable = 82, FmtD24FS8 = 83, FmtIndex16 = 101, FmtIndex32 = 102,
  FmtQ16W16V16U16 = 110, FmtR16F = 111, FmtG16R16F = 112, FmtA16B16G16R16F = 113, FmtR32F = 114,
  FmtG32R32F = 115, FmtA32B32G32R32F = 116, FmtCxV8U8 = 117,
  FmtDXT1 = FourCC('D', 'X', 'T', '1'), FmtDXT2 = FourCC('D', 'X', 'T', '2'), FmtDXT3 = FourCC('D', 'X', 'T', '3'),
  FmtDXT4 = FourCC('D', 'X', 'T', '4'), FmtDXT5 = FourCC('D', 'X', 'T', '5'), FmtYUY2 = FourCC('Y', 'U', 'Y', '2'),
  FmtUYVY = FourCC('U', 'Y', 'V', 'Y'), FmtR8G8_B8G8 = FourCC('R', 'G', 'B', 'G'),
  FmtG8R8_G8B8 = FourCC('G', 'R', 'G', 'B'),
};
