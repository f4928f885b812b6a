// Enumeration names and flag printers, checked in process against the values of the SDK.
#include <gtest/gtest.h>
#include <cwchar>
#include <string>
#include "enum_names.h"
#include "text_output.h"

namespace {

// The printers write to the program's output and not to a return value, so the fixture switches
// capturing on before a test and off after it, and a helper calls a printer and takes back the
// text. Name lookups return their text directly and need no capture; those tests stand outside the
// fixture. Format, device type and flag printers are compared as whole strings, while the larger
// tables are swept over a range of values and checked by count and by range ends.
class Printed : public testing::Test {
 protected:
  void SetUp() override { CaptureOutput(true); }
  void TearDown() override { CaptureOutput(false); }
  static std::string Take() { return TakeCapturedOutput(); }
};

// Works only while capturing is on, so its callers are tests of the fixture above. The loops
// compare whole strings after one call per case, which relies on a take handing back just the text
// printed since the last take.
template <class Fn>
std::string PrintedBy(Fn print, uint32_t value) {
  print(value);
  return TakeCapturedOutput();
}

// Copies up to the terminating zero and cuts a wide character down to one byte, which is enough
// for ASCII names. The pointer is read at once, so a lookup passed through here has to return a
// string and not null.
std::string Narrow(const wchar_t* name) {
  std::string s;
  for (; *name; ++name) s += static_cast<char>(*name);
  return s;
}

// How many values up to `last` a lookup names, the lowest and the highest.
struct Coverage {
  // With a count of zero the two bounds below keep their initial 0, which then does not mean that
  // value 0 has a name.
  int count = 0;
  uint32_t lowest = 0, highest = 0;
};
// The fallback must be the very text that the lookup returns for an unnamed value. With another
// text no value is skipped, and a `last` of 300 gives a count of 301. The loop includes `last`, so
// `last` has to stay below the largest 32-bit value or the loop cannot end.
Coverage CoverageOf(const wchar_t* (*lookup)(uint32_t), const wchar_t* fallback, uint32_t last) {
  Coverage c;
  for (uint32_t v = 0; v <= last; ++v) {
    if (std::wcscmp(lookup(v), fallback) == 0) continue;
    // The count is tested before it is raised, so this holds for the first named value alone;
    // since v rises, the line below ends up with the highest.
    if (c.count++ == 0) c.lowest = v;
    c.highest = v;
  }
  return c;
}

struct FormatCase {
  uint32_t value;
  const char* printed;
};

// A value with a name prints the name. Otherwise its bytes print as characters, lowest first and
// up to the first zero byte, followed by the value as a signed number. So 65 has a name, while
// 0x80000041, with the same low byte, prints A and -2147483583; 42 is the code of the asterisk.
TEST_F(Printed, FormatsByNameOrByTheirBytes) {
  const FormatCase cases[] = {
      {20, ", D3DFMT_R8G8B8"},
      {21, ", D3D_A8R8G8B8"},
      {36, ", D3D_A16B16G16R16"},
      {65, ", D3D_W11V11U10"},
      {117, ", D3D_CxV8U8"},
      {827606349, ", D3D_MULTI2_ARGB8"},
      {827611204, ", D3D_DXT1"},
      {1498831189, ", D3D_UYVY"},
      {'A' | 'T' << 8 | 'I' << 16 | '2' << 24, ", ATI2 (843666497)"},
      {42, ", * (42)"},
      {0, ",  (0)"},
      {0x80000041, ", A (-2147483583)"},
  };
  for (const FormatCase& c : cases) EXPECT_EQ(c.printed, PrintedBy(PrintFormat, c.value)) << c.value;
}

TEST_F(Printed, FiftyNineFormatsHaveNames) {
  int named = 0;
  // The comparison adds 1 for a name and 0 for null; unlike the wide lookups below, this one
  // reports an unnamed value by null.
  for (uint32_t v = 0; v < 256; ++v) named += FormatName(v) != nullptr;
  for (const char* fourcc : {"MET1", "DXT1", "DXT2", "YUY2", "DXT3", "DXT4", "DXT5", "GRGB", "RGBG", "UYVY"}) {
    // The first character becomes the lowest byte: DXT1 gives 0x31545844, which is 827611204. The
    // casts to uint8_t keep a negative char from setting the higher bits, and the last byte is
    // widened first so that the shift by 24 stays unsigned.
    uint32_t v = uint8_t(fourcc[0]) | uint8_t(fourcc[1]) << 8 | uint8_t(fourcc[2]) << 16 | uint32_t(uint8_t(fourcc[3])) << 24;
    named += FormatName(v) != nullptr;
  }
  EXPECT_EQ(59, named);
  // A total alone would not notice one name lost and another gained, so two unnamed values are
  // checked as well.
  EXPECT_EQ(nullptr, FormatName(37));
  EXPECT_EQ(nullptr, FormatName(66));
}

// Values 1 to 3 print a bare name. The neighbours on both sides, 0 and 4, print the unknown form
// with the number in brackets.
TEST_F(Printed, DeviceTypes) {
  EXPECT_EQ(", D3DDEVTYPE_HAL", PrintedBy(PrintDeviceType, 1));
  EXPECT_EQ(", D3DDEVTYPE_REF", PrintedBy(PrintDeviceType, 2));
  EXPECT_EQ(", D3DDEVTYPE_SW", PrintedBy(PrintDeviceType, 3));
  EXPECT_EQ(", D3DDEVTYPE_UNKNOWN (4)", PrintedBy(PrintDeviceType, 4));
  EXPECT_EQ(", D3DDEVTYPE_UNKNOWN (0)", PrintedBy(PrintDeviceType, 0));
}

TEST(NameLookups, RenderStatesOfBothApis) {
  // Values 10 and 172 tell the two tables apart: 10 has a name in the first but not in the second,
  // and 172 has a different name in each. Swapped tables would fail here even if the counts
  // agreed.
  EXPECT_EQ("D3DRS_LINEPATTERN", Narrow(RenderState8Name(10)));
  EXPECT_EQ("", Narrow(RenderState8Name(11)));
  EXPECT_EQ("Unknown", Narrow(RenderState9Name(10)));
  EXPECT_EQ("D3DRS_POSITIONORDER", Narrow(RenderState8Name(172)));
  EXPECT_EQ("D3DRS_POSITIONDEGREE", Narrow(RenderState9Name(172)));
  // The range 7 to 173 holds 167 values, of which 76 have names, so the table has gaps. The sweep
  // runs to 300 to show that nothing is named above the end.
  Coverage rs8 = CoverageOf(RenderState8Name, L"", 300);
  EXPECT_EQ(76, rs8.count);
  EXPECT_EQ(7u, rs8.lowest);
  EXPECT_EQ(173u, rs8.highest);
  Coverage rs9 = CoverageOf(RenderState9Name, L"Unknown", 300);
  EXPECT_EQ(103, rs9.count);
  EXPECT_EQ(7u, rs9.lowest);
  EXPECT_EQ(209u, rs9.highest);
  EXPECT_EQ("D3DRS_BLENDOPALPHA", Narrow(RenderState9Name(209)));
}

TEST(NameLookups, StageSamplerPoolAndPrimitiveNames) {
  // From 1 to 28 there are 28 values and 27 names, which leaves one gap, at 12.
  Coverage tss8 = CoverageOf(TextureStageState8Name, L"", 64);
  EXPECT_EQ(27, tss8.count);
  EXPECT_EQ(1u, tss8.lowest);
  EXPECT_EQ(28u, tss8.highest);
  EXPECT_EQ("", Narrow(TextureStageState8Name(12)));
  EXPECT_EQ("D3DTSS_ADDRESSW", Narrow(TextureStageState8Name(25)));
  // Direct3D 9 moved the addressing and filter states to the samplers, so this table is shorter
  // and has no name for 13 or 25, though 28 keeps its own.
  Coverage tss9 = CoverageOf(TextureStageState9Name, L"", 64);
  EXPECT_EQ(17, tss9.count);
  EXPECT_EQ("", Narrow(TextureStageState9Name(13)));
  EXPECT_EQ("", Narrow(TextureStageState9Name(25)));
  EXPECT_EQ("D3DTSS_RESULTARG", Narrow(TextureStageState9Name(28)));
  Coverage samplers = CoverageOf(SamplerStateName, L"Unknown", 64);
  EXPECT_EQ(13, samplers.count);
  EXPECT_EQ(1u, samplers.lowest);
  EXPECT_EQ("D3DSAMP_DMAPOFFSET", Narrow(SamplerStateName(13)));
  // Pool 3 is past the end of the Direct3D 8 names and is the last one in Direct3D 9.
  EXPECT_EQ("D3DPOOL_SYSTEMMEM", Narrow(Pool8Name(2)));
  EXPECT_EQ("", Narrow(Pool8Name(3)));
  EXPECT_EQ("D3DPOOL_SCRATCH", Narrow(Pool9Name(3)));
  EXPECT_EQ("", Narrow(Pool9Name(4)));
  EXPECT_EQ("D3DPT_POINTLIST", Narrow(PrimitiveTypeName(1)));
  EXPECT_EQ("D3DPT_TRIANGLEFAN", Narrow(PrimitiveTypeName(6)));
  EXPECT_EQ("", Narrow(PrimitiveTypeName(0)));
  EXPECT_EQ("", Narrow(PrimitiveTypeName(7)));
}

// The printer is part of the case, so one table can send the same value, such as 0x400, through
// the printers of both interfaces.
struct FlagCase {
  void (*print)(uint32_t);
  uint32_t value;
  const char* printed;
};

// Usage and lock printers drop bits they have no name for and print 0 if no name is left. The
// vertex format is split into fields: 0x112 is position 0x002, normal 0x010 and a texture count of
// 1 in 0x100. A count of 9, as in 0x904, adds no name, and bits from 0x10000 up are added as one
// hex number.
TEST_F(Printed, FlagSetsJoinTheirNamesInListOrder) {
  const FlagCase cases[] = {
      {PrintUsage8, 0x208, "D3DUSAGE_WRITEONLY|D3DUSAGE_DYNAMIC"},
      {PrintUsage8, 0, "0"},
      {PrintUsage8, 0x4, "0"},
      {PrintUsage8, 0x400, "0"},
      {PrintUsage8, 0x3FB,
       "D3DUSAGE_RENDERTARGET|D3DUSAGE_DEPTHSTENCIL|D3DUSAGE_WRITEONLY|D3DUSAGE_SOFTWAREPROCESSING|"
       "D3DUSAGE_DONOTCLIP|D3DUSAGE_POINTS|D3DUSAGE_RTPATCHES|D3DUSAGE_NPATCHES|D3DUSAGE_DYNAMIC"},
      {PrintUsage9, 0x400, "D3DUSAGE_AUTOGENMIPMAP"},
      {PrintUsage9, 0x1FC001,
       "D3DUSAGE_RENDERTARGET|D3DUSAGE_DMAP|D3DUSAGE_QUERY_LEGACYBUMPMAP|D3DUSAGE_QUERY_SRGBREAD|"
       "D3DUSAGE_QUERY_FILTER|D3DUSAGE_QUERY_SRGBWRITE|D3DUSAGE_QUERY_POSTPIXELSHADER_BLENDING|"
       "D3DUSAGE_QUERY_VERTEXTEXTURE"},
      {PrintLockFlags9, 0x3010, "D3DLOCK_READONLY|D3DLOCK_DISCARD|D3DLOCK_NOOVERWRITE"},
      {PrintLockFlags9, 0xF810,
       "D3DLOCK_READONLY|D3DLOCK_DISCARD|D3DLOCK_NOOVERWRITE|D3DLOCK_NOSYSLOCK|D3DLOCK_NO_DIRTY_UPDATE|"
       "D3DLOCK_DONOTWAIT"},
      {PrintLockFlags8, 0x4000, "0"},
      {PrintLockFlags8, 0x8800, "D3DLOCK_NOSYSLOCK|D3DLOCK_NO_DIRTY_UPDATE"},
      {PrintFvf, 0x112, "D3DFVF_XYZ|D3DFVF_NORMAL|D3DFVF_TEX1"},
      {PrintFvf, 0x102 | 0x30000, "D3DFVF_XYZ|D3DFVF_TEX1|0x30000"},
      {PrintFvf, 0x904, "D3DFVF_XYZRHW"},
      {PrintFvf, 0x900, "0"},
      {PrintFvf, 0x900 | 0x10000, "0x10000"},
      {PrintFvf, 0, "D3DFVF_TEX0"},
      {PrintFvf, 0x10EE | 0x800,
       "D3DFVF_XYZB5|D3DFVF_PSIZE|D3DFVF_DIFFUSE|D3DFVF_SPECULAR|D3DFVF_TEX8|D3DFVF_LASTBETA_UBYTE4"},
      {PrintFvf, 0x4002, "D3DFVF_XYZ|D3DFVF_TEX0"},
      {PrintFvf, 0x0C | 0x30, "D3DFVF_XYZB4|D3DFVF_NORMAL|D3DFVF_PSIZE|D3DFVF_TEX0"},
  };
  // The value is shown in hex on failure, the form in which the table writes it.
  for (const FlagCase& c : cases) EXPECT_EQ(c.printed, PrintedBy(c.print, c.value)) << std::hex << c.value;
}

}  // namespace
