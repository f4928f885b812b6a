// Names whose values are those of the Direct3D 9 SDK; primitive types and FVF codes are the
// same in both APIs.
#include "enum_names.h"

#include <windows.h>
#include <d3d9types.h>
#include "enum_name_lists.h"
#include "name_table.h"
#include "text_output.h"

namespace {

// The shared lists without the Direct3D 8 names between them, then the states that only Direct3D 9
// has. The same value can mean different states: 172 is D3DRS_POSITIONDEGREE here and
// D3DRS_POSITIONORDER in Direct3D 8, so a state has to be looked up in the table of its own API.
constexpr NamedValue kRenderStates9[] = {
    RBQ_RENDER_STATES_FROM_ZENABLE(RBQ_NAMED)
    RBQ_RENDER_STATES_FROM_ZWRITEENABLE(RBQ_NAMED)
    RBQ_RENDER_STATES_FROM_FOGCOLOR(RBQ_NAMED)
    RBQ_RENDER_STATES_FROM_RANGEFOGENABLE(RBQ_NAMED)
    RBQ_RENDER_STATES_FROM_POINTSIZE(RBQ_NAMED)
    RBQ_RENDER_STATES_FROM_DEBUGMONITORTOKEN(RBQ_NAMED)
    RBQ_NAMED(D3DRS_POSITIONDEGREE),
    RBQ_NAMED(D3DRS_NORMALDEGREE),
    RBQ_NAMED(D3DRS_SCISSORTESTENABLE),
    RBQ_NAMED(D3DRS_SLOPESCALEDEPTHBIAS),
    RBQ_NAMED(D3DRS_ANTIALIASEDLINEENABLE),
    RBQ_NAMED(D3DRS_MINTESSELLATIONLEVEL),
    RBQ_NAMED(D3DRS_MAXTESSELLATIONLEVEL),
    RBQ_NAMED(D3DRS_ADAPTIVETESS_X),
    RBQ_NAMED(D3DRS_ADAPTIVETESS_Y),
    RBQ_NAMED(D3DRS_ADAPTIVETESS_Z),
    RBQ_NAMED(D3DRS_ADAPTIVETESS_W),
    RBQ_NAMED(D3DRS_ENABLEADAPTIVETESSELLATION),
    RBQ_NAMED(D3DRS_TWOSIDEDSTENCILMODE),
    RBQ_NAMED(D3DRS_CCW_STENCILFAIL),
    RBQ_NAMED(D3DRS_CCW_STENCILZFAIL),
    RBQ_NAMED(D3DRS_CCW_STENCILPASS),
    RBQ_NAMED(D3DRS_CCW_STENCILFUNC),
    RBQ_NAMED(D3DRS_COLORWRITEENABLE1),
    RBQ_NAMED(D3DRS_COLORWRITEENABLE2),
    RBQ_NAMED(D3DRS_COLORWRITEENABLE3),
    RBQ_NAMED(D3DRS_BLENDFACTOR),
    RBQ_NAMED(D3DRS_SRGBWRITEENABLE),
    RBQ_NAMED(D3DRS_DEPTHBIAS),
    RBQ_NAMED(D3DRS_WRAP8),
    RBQ_NAMED(D3DRS_WRAP9),
    RBQ_NAMED(D3DRS_WRAP10),
    RBQ_NAMED(D3DRS_WRAP11),
    RBQ_NAMED(D3DRS_WRAP12),
    RBQ_NAMED(D3DRS_WRAP13),
    RBQ_NAMED(D3DRS_WRAP14),
    RBQ_NAMED(D3DRS_WRAP15),
    RBQ_NAMED(D3DRS_SEPARATEALPHABLENDENABLE),
    RBQ_NAMED(D3DRS_SRCBLENDALPHA),
    RBQ_NAMED(D3DRS_DESTBLENDALPHA),
    RBQ_NAMED(D3DRS_BLENDOPALPHA),
};
// These are 68 shared names and 35 of this API's own; the Direct3D 8 table adds 8 to the same 68
// and comes to 76. A name added to a shared list changes both counts.
static_assert(sizeof kRenderStates9 / sizeof kRenderStates9[0] == 103, "the whole render state set");
static_assert(IsSortedByValue(kRenderStates9), "looked up by value");

// Ten names fewer than the Direct3D 8 table: the addressing and filter settings are in
// kSamplerStates instead.
constexpr NamedValue kTextureStageStates9[] = {
    RBQ_TEXTURE_STAGE_STATES_FROM_COLOROP(RBQ_NAMED)
    RBQ_TEXTURE_STAGE_STATES_FROM_BUMPENVLSCALE(RBQ_NAMED)
    RBQ_TEXTURE_STAGE_STATES_FROM_COLORARG0(RBQ_NAMED)
};
static_assert(sizeof kTextureStageStates9 / sizeof kTextureStageStates9[0] == 17, "every stage state");
static_assert(IsSortedByValue(kTextureStageStates9), "looked up by value");

// Sampler states have their own numbering and so need a table apart from the stage states: 1 is
// D3DSAMP_ADDRESSU here and D3DTSS_COLOROP there.
constexpr NamedValue kSamplerStates[] = {
    RBQ_NAMED(D3DSAMP_ADDRESSU),
    RBQ_NAMED(D3DSAMP_ADDRESSV),
    RBQ_NAMED(D3DSAMP_ADDRESSW),
    RBQ_NAMED(D3DSAMP_BORDERCOLOR),
    RBQ_NAMED(D3DSAMP_MAGFILTER),
    RBQ_NAMED(D3DSAMP_MINFILTER),
    RBQ_NAMED(D3DSAMP_MIPFILTER),
    RBQ_NAMED(D3DSAMP_MIPMAPLODBIAS),
    RBQ_NAMED(D3DSAMP_MAXMIPLEVEL),
    RBQ_NAMED(D3DSAMP_MAXANISOTROPY),
    RBQ_NAMED(D3DSAMP_SRGBTEXTURE),
    RBQ_NAMED(D3DSAMP_ELEMENTINDEX),
    RBQ_NAMED(D3DSAMP_DMAPOFFSET),
};
static_assert(IsSortedByValue(kSamplerStates), "looked up by value");

constexpr NamedValue kPools9[] = {
    RBQ_POOLS_FROM_DEFAULT(RBQ_NAMED)
    RBQ_NAMED(D3DPOOL_SCRATCH),
};
static_assert(IsSortedByValue(kPools9), "looked up by value");

constexpr NamedValue kPrimitiveTypes[] = {
    RBQ_NAMED(D3DPT_POINTLIST),
    RBQ_NAMED(D3DPT_LINELIST),
    RBQ_NAMED(D3DPT_LINESTRIP),
    RBQ_NAMED(D3DPT_TRIANGLELIST),
    RBQ_NAMED(D3DPT_TRIANGLESTRIP),
    RBQ_NAMED(D3DPT_TRIANGLEFAN),
};
static_assert(IsSortedByValue(kPrimitiveTypes), "looked up by value");

// Printing order, not bit order.
constexpr NamedValue kUsage9[] = {
    RBQ_USAGES_FROM_RENDERTARGET(RBQ_NAMED)
    RBQ_NAMED(D3DUSAGE_AUTOGENMIPMAP),
    RBQ_NAMED(D3DUSAGE_DMAP),
    RBQ_NAMED(D3DUSAGE_QUERY_LEGACYBUMPMAP),
    RBQ_NAMED(D3DUSAGE_QUERY_SRGBREAD),
    RBQ_NAMED(D3DUSAGE_QUERY_FILTER),
    RBQ_NAMED(D3DUSAGE_QUERY_SRGBWRITE),
    RBQ_NAMED(D3DUSAGE_QUERY_POSTPIXELSHADER_BLENDING),
    RBQ_NAMED(D3DUSAGE_QUERY_VERTEXTEXTURE),
};

constexpr NamedValue kLockFlags9[] = {
    RBQ_LOCK_FLAGS_FROM_READONLY(RBQ_NAMED)
    RBQ_NAMED(D3DLOCK_DONOTWAIT),
};

// The position field's values, the single-bit components in printing order, and the
// texture counts 1 to 8.
constexpr NamedValue kFvfPositions[] = {
    RBQ_NAMED(D3DFVF_XYZ),   RBQ_NAMED(D3DFVF_XYZRHW), RBQ_NAMED(D3DFVF_XYZB1), RBQ_NAMED(D3DFVF_XYZB2),
    RBQ_NAMED(D3DFVF_XYZB3), RBQ_NAMED(D3DFVF_XYZB4),  RBQ_NAMED(D3DFVF_XYZB5),
};
// The positions are values of one three-bit field, not separate flags: D3DFVF_XYZB1 is 6, the bits
// of D3DFVF_XYZ (2) and D3DFVF_XYZRHW (4) together. Testing bit by bit would print the wrong
// names, so the field is looked up as one number.
static_assert(IsSortedByValue(kFvfPositions), "looked up by value");
constexpr NamedValue kFvfComponents[] = {
    RBQ_NAMED(D3DFVF_NORMAL),
    RBQ_NAMED(D3DFVF_PSIZE),
    RBQ_NAMED(D3DFVF_DIFFUSE),
    RBQ_NAMED(D3DFVF_SPECULAR),
};
constexpr NamedValue kFvfTextureCounts[] = {
    RBQ_NAMED(D3DFVF_TEX0), RBQ_NAMED(D3DFVF_TEX1), RBQ_NAMED(D3DFVF_TEX2),
    RBQ_NAMED(D3DFVF_TEX3), RBQ_NAMED(D3DFVF_TEX4), RBQ_NAMED(D3DFVF_TEX5),
    RBQ_NAMED(D3DFVF_TEX6), RBQ_NAMED(D3DFVF_TEX7), RBQ_NAMED(D3DFVF_TEX8),
};
// The count sits in bits 8 to 11 and the table holds it unshifted, D3DFVF_TEX1 being 0x100, so the
// masked code is compared as it is.
static_assert(IsSortedByValue(kFvfTextureCounts), "looked up by value");

const wchar_t* OrEmpty(const wchar_t* name) { return name ? name : L""; }
// Render and sampler states show a visible word for an unlisted value, where the other lookups
// leave a gap in the line.
const wchar_t* OrUnknown(const wchar_t* name) { return name ? name : L"Unknown"; }

// Joins the names of one FVF code with "|", remembering whether anything came yet.
class FvfPrinter {
 public:
  // Null, the result of a failed lookup, adds neither text nor a separator, so PrintFvf can pass
  // on what FindName returns without a test.
  void name(const wchar_t* text) {
    if (!text) return;
    // The separator goes before a name, not after it, so no bar is left at the end whichever part
    // comes last.
    if (printed_) PrintChar(L'|');
    Print(L"%s", text);
    printed_ = true;
  }
  void sizeBits(uint32_t bits) {
    if (printed_) PrintChar(L'|');
    Print(L"0x%X", bits);
    printed_ = true;
  }
  bool printed() const { return printed_; }

 private:
  // Set by the first part and not cleared again, so one object serves one FVF code.
  bool printed_ = false;
};

}  // namespace

const wchar_t* RenderState9Name(uint32_t state) { return OrUnknown(FindName(kRenderStates9, state)); }

const wchar_t* TextureStageState9Name(uint32_t type) {
  return OrEmpty(FindName(kTextureStageStates9, type));
}

const wchar_t* SamplerStateName(uint32_t type) { return OrUnknown(FindName(kSamplerStates, type)); }

const wchar_t* Pool9Name(uint32_t pool) { return OrEmpty(FindName(kPools9, pool)); }

const wchar_t* PrimitiveTypeName(uint32_t type) { return OrEmpty(FindName(kPrimitiveTypes, type)); }

void PrintUsage9(uint32_t usage) { PrintFlags(usage, kUsage9); }

void PrintLockFlags9(uint32_t flags) { PrintFlags(flags, kLockFlags9); }

// Takes the code apart field by field and prints the parts in a fixed order. 0x142 splits into
// 0x2, 0x40 and 0x100 and reads D3DFVF_XYZ|D3DFVF_DIFFUSE|D3DFVF_TEX1.
void PrintFvf(uint32_t fvf) {
  FvfPrinter out;
  // Bits 1 to 3 only: the Direct3D 9 mask also covers XYZW, which has no name here.
  out.name(FindName(kFvfPositions, fvf & 0xE));
  // These are single bits, so several can apply at once, unlike the position and the texture
  // count, which give at most one name each.
  for (const NamedValue& component : kFvfComponents)
    if (fvf & component.value) out.name(component.name);
  out.name(FindName(kFvfTextureCounts, fvf & D3DFVF_TEXCOUNT_MASK));  // 9 to 15 have no name
  if (fvf & D3DFVF_LASTBETA_UBYTE4) out.name(L"D3DFVF_LASTBETA_UBYTE4");
  // Each texture coordinate set has two bits here, from bit 16 up: three components for the first
  // set are stored as 1 and print as 0x10000.
  uint32_t sizeBits = fvf & 0xFFFF0000u;  // texture coordinate sizes, printed unshifted
  if (sizeBits) {
    out.sizeBits(sizeBits);
    return;
  }
  // Keeps the argument from being empty when no part was printed.
  if (!out.printed()) PrintChar(L'0');
}
