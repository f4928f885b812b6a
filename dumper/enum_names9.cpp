// Names whose values are those of the Direct3D 9 SDK; primitive types and FVF codes are the
// same in both APIs.
#include "enum_names.h"

#include <windows.h>
#include <d3d9types.h>
#include "name_table.h"
#include "text_output.h"

namespace {

constexpr NamedValue kRenderStates9[] = {
    RBQ_NAMED(D3DRS_ZENABLE),
    RBQ_NAMED(D3DRS_FILLMODE),
    RBQ_NAMED(D3DRS_SHADEMODE),
    RBQ_NAMED(D3DRS_ZWRITEENABLE),
    RBQ_NAMED(D3DRS_ALPHATESTENABLE),
    RBQ_NAMED(D3DRS_LASTPIXEL),
    RBQ_NAMED(D3DRS_SRCBLEND),
    RBQ_NAMED(D3DRS_DESTBLEND),
    RBQ_NAMED(D3DRS_CULLMODE),
    RBQ_NAMED(D3DRS_ZFUNC),
    RBQ_NAMED(D3DRS_ALPHAREF),
    RBQ_NAMED(D3DRS_ALPHAFUNC),
    RBQ_NAMED(D3DRS_DITHERENABLE),
    RBQ_NAMED(D3DRS_ALPHABLENDENABLE),
    RBQ_NAMED(D3DRS_FOGENABLE),
    RBQ_NAMED(D3DRS_SPECULARENABLE),
    RBQ_NAMED(D3DRS_FOGCOLOR),
    RBQ_NAMED(D3DRS_FOGTABLEMODE),
    RBQ_NAMED(D3DRS_FOGSTART),
    RBQ_NAMED(D3DRS_FOGEND),
    RBQ_NAMED(D3DRS_FOGDENSITY),
    RBQ_NAMED(D3DRS_RANGEFOGENABLE),
    RBQ_NAMED(D3DRS_STENCILENABLE),
    RBQ_NAMED(D3DRS_STENCILFAIL),
    RBQ_NAMED(D3DRS_STENCILZFAIL),
    RBQ_NAMED(D3DRS_STENCILPASS),
    RBQ_NAMED(D3DRS_STENCILFUNC),
    RBQ_NAMED(D3DRS_STENCILREF),
    RBQ_NAMED(D3DRS_STENCILMASK),
    RBQ_NAMED(D3DRS_STENCILWRITEMASK),
    RBQ_NAMED(D3DRS_TEXTUREFACTOR),
    RBQ_NAMED(D3DRS_WRAP0),
    RBQ_NAMED(D3DRS_WRAP1),
    RBQ_NAMED(D3DRS_WRAP2),
    RBQ_NAMED(D3DRS_WRAP3),
    RBQ_NAMED(D3DRS_WRAP4),
    RBQ_NAMED(D3DRS_WRAP5),
    RBQ_NAMED(D3DRS_WRAP6),
    RBQ_NAMED(D3DRS_WRAP7),
    RBQ_NAMED(D3DRS_CLIPPING),
    RBQ_NAMED(D3DRS_LIGHTING),
    RBQ_NAMED(D3DRS_AMBIENT),
    RBQ_NAMED(D3DRS_FOGVERTEXMODE),
    RBQ_NAMED(D3DRS_COLORVERTEX),
    RBQ_NAMED(D3DRS_LOCALVIEWER),
    RBQ_NAMED(D3DRS_NORMALIZENORMALS),
    RBQ_NAMED(D3DRS_DIFFUSEMATERIALSOURCE),
    RBQ_NAMED(D3DRS_SPECULARMATERIALSOURCE),
    RBQ_NAMED(D3DRS_AMBIENTMATERIALSOURCE),
    RBQ_NAMED(D3DRS_EMISSIVEMATERIALSOURCE),
    RBQ_NAMED(D3DRS_VERTEXBLEND),
    RBQ_NAMED(D3DRS_CLIPPLANEENABLE),
    RBQ_NAMED(D3DRS_POINTSIZE),
    RBQ_NAMED(D3DRS_POINTSIZE_MIN),
    RBQ_NAMED(D3DRS_POINTSPRITEENABLE),
    RBQ_NAMED(D3DRS_POINTSCALEENABLE),
    RBQ_NAMED(D3DRS_POINTSCALE_A),
    RBQ_NAMED(D3DRS_POINTSCALE_B),
    RBQ_NAMED(D3DRS_POINTSCALE_C),
    RBQ_NAMED(D3DRS_MULTISAMPLEANTIALIAS),
    RBQ_NAMED(D3DRS_MULTISAMPLEMASK),
    RBQ_NAMED(D3DRS_PATCHEDGESTYLE),
    RBQ_NAMED(D3DRS_DEBUGMONITORTOKEN),
    RBQ_NAMED(D3DRS_POINTSIZE_MAX),
    RBQ_NAMED(D3DRS_INDEXEDVERTEXBLENDENABLE),
    RBQ_NAMED(D3DRS_COLORWRITEENABLE),
    RBQ_NAMED(D3DRS_TWEENFACTOR),
    RBQ_NAMED(D3DRS_BLENDOP),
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
static_assert(sizeof kRenderStates9 / sizeof kRenderStates9[0] == 103, "the whole render state set");
static_assert(IsSortedByValue(kRenderStates9), "looked up by value");

constexpr NamedValue kTextureStageStates9[] = {
    RBQ_NAMED(D3DTSS_COLOROP),
    RBQ_NAMED(D3DTSS_COLORARG1),
    RBQ_NAMED(D3DTSS_COLORARG2),
    RBQ_NAMED(D3DTSS_ALPHAOP),
    RBQ_NAMED(D3DTSS_ALPHAARG1),
    RBQ_NAMED(D3DTSS_ALPHAARG2),
    RBQ_NAMED(D3DTSS_BUMPENVMAT00),
    RBQ_NAMED(D3DTSS_BUMPENVMAT01),
    RBQ_NAMED(D3DTSS_BUMPENVMAT10),
    RBQ_NAMED(D3DTSS_BUMPENVMAT11),
    RBQ_NAMED(D3DTSS_TEXCOORDINDEX),
    RBQ_NAMED(D3DTSS_BUMPENVLSCALE),
    RBQ_NAMED(D3DTSS_BUMPENVLOFFSET),
    RBQ_NAMED(D3DTSS_TEXTURETRANSFORMFLAGS),
    RBQ_NAMED(D3DTSS_COLORARG0),
    RBQ_NAMED(D3DTSS_ALPHAARG0),
    RBQ_NAMED(D3DTSS_RESULTARG),
};
static_assert(sizeof kTextureStageStates9 / sizeof kTextureStageStates9[0] == 17, "every stage state");
static_assert(IsSortedByValue(kTextureStageStates9), "looked up by value");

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
    RBQ_NAMED(D3DPOOL_DEFAULT),
    RBQ_NAMED(D3DPOOL_MANAGED),
    RBQ_NAMED(D3DPOOL_SYSTEMMEM),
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
    RBQ_NAMED(D3DUSAGE_RENDERTARGET),
    RBQ_NAMED(D3DUSAGE_DEPTHSTENCIL),
    RBQ_NAMED(D3DUSAGE_WRITEONLY),
    RBQ_NAMED(D3DUSAGE_SOFTWAREPROCESSING),
    RBQ_NAMED(D3DUSAGE_DONOTCLIP),
    RBQ_NAMED(D3DUSAGE_POINTS),
    RBQ_NAMED(D3DUSAGE_RTPATCHES),
    RBQ_NAMED(D3DUSAGE_NPATCHES),
    RBQ_NAMED(D3DUSAGE_DYNAMIC),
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
    RBQ_NAMED(D3DLOCK_READONLY),
    RBQ_NAMED(D3DLOCK_DISCARD),
    RBQ_NAMED(D3DLOCK_NOOVERWRITE),
    RBQ_NAMED(D3DLOCK_NOSYSLOCK),
    RBQ_NAMED(D3DLOCK_NO_DIRTY_UPDATE),
    RBQ_NAMED(D3DLOCK_DONOTWAIT),
};

// The position field's values, the single-bit components in printing order, and the
// texture counts 1 to 8.
constexpr NamedValue kFvfPositions[] = {
    RBQ_NAMED(D3DFVF_XYZ),   RBQ_NAMED(D3DFVF_XYZRHW), RBQ_NAMED(D3DFVF_XYZB1), RBQ_NAMED(D3DFVF_XYZB2),
    RBQ_NAMED(D3DFVF_XYZB3), RBQ_NAMED(D3DFVF_XYZB4),  RBQ_NAMED(D3DFVF_XYZB5),
};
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
static_assert(IsSortedByValue(kFvfTextureCounts), "looked up by value");

const wchar_t* OrEmpty(const wchar_t* name) { return name ? name : L""; }
const wchar_t* OrUnknown(const wchar_t* name) { return name ? name : L"Unknown"; }

// Joins the names of one FVF code with "|", remembering whether anything came yet.
class FvfPrinter {
 public:
  void name(const wchar_t* text) {
    if (!text) return;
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

void PrintFvf(uint32_t fvf) {
  FvfPrinter out;
  // Bits 1 to 3 only: the Direct3D 9 mask also covers XYZW, which has no name here.
  out.name(FindName(kFvfPositions, fvf & 0xE));
  for (const NamedValue& component : kFvfComponents)
    if (fvf & component.value) out.name(component.name);
  out.name(FindName(kFvfTextureCounts, fvf & D3DFVF_TEXCOUNT_MASK));  // 9 to 15 have no name
  if (fvf & D3DFVF_LASTBETA_UBYTE4) out.name(L"D3DFVF_LASTBETA_UBYTE4");
  uint32_t sizeBits = fvf & 0xFFFF0000u;  // texture coordinate sizes, printed unshifted
  if (sizeBits) {
    out.sizeBits(sizeBits);
    return;
  }
  if (!out.printed()) PrintChar(L'0');
}
