// The narrow format text of the capture library's error log: a format is named as the dumper
// lists it, by its name or by its letters and its value.
#include <gtest/gtest.h>

#include <string>
#include "format_text.h"
#include "formats.h"

namespace {

struct TextCase {
  uint32_t format;
  const char* text;
};

const TextCase kTextCases[] = {
    {FmtR8G8B8, "D3DFMT_R8G8B8"},  // only the first name keeps the long prefix
    {FmtA8R8G8B8, "D3D_A8R8G8B8"},
    {FmtW11V11U10, "D3D_W11V11U10"},
    {100, "D3D_VERTEXDATA"},
    {FmtCxV8U8, "D3D_CxV8U8"},
    {FourCC('M', 'E', 'T', '1'), "D3D_MULTI2_ARGB8"},
    {FmtDXT1, "D3D_DXT1"},
    {FmtUYVY, "D3D_UYVY"},
    {FourCC('A', 'T', 'I', '1'), "ATI1 (826889281)"},
    {FourCC('A', 'T', 'I', '2'), "ATI2 (843666497)"},
    {42, "* (42)"},  // the text of an unnamed value ends at its first zero byte
    {37, "% (37)"},
    {0, " (0)"},
    {0x80000041u, "A (-2147483583)"},  // the value in brackets is signed
    {0xFFFFFFFFu, "\xFF\xFF\xFF\xFF (-1)"},
};

TEST(FormatText, NamedAsTheDumperListsIt) {
  for (const TextCase& c : kTextCases) EXPECT_EQ(std::string(c.text), FormatAsListed(c.format).text) << c.format;
}

TEST(FormatText, OnlyListedFormatsHaveNames) {
  int named = 0;
  for (uint32_t v = 0; v < 256; ++v) named += ListedFormatName(v) != nullptr;
  const uint32_t fourCCs[] = {FourCC('M', 'E', 'T', '1'), FmtDXT1, FmtDXT2, FmtYUY2, FmtDXT3, FmtDXT4, FmtDXT5,
                              FourCC('G', 'R', 'G', 'B'), FourCC('R', 'G', 'B', 'G'), FmtUYVY};
  for (uint32_t v : fourCCs) named += ListedFormatName(v) != nullptr;
  EXPECT_EQ(59, named);
  EXPECT_EQ(nullptr, ListedFormatName(FourCC('A', 'T', 'I', '2')));
  EXPECT_EQ(nullptr, ListedFormatName(FmtQ16W16V16U16));  // a Direct3D 9 format the listing has no name for
}

}  // namespace
