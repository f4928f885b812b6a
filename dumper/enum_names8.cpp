// Names whose values are those of the Direct3D 8 SDK.
#include "enum_names.h"

#include <windows.h>
#include <d3d8types.h>
#include "enum_name_lists.h"
#include "name_table.h"

namespace {

// The shared lists are interleaved with the names that only Direct3D 8 has, each at the place its
// value demands: D3DRS_LINEPATTERN is 10 and so stands between D3DRS_ZENABLE (7) and
// D3DRS_ZWRITEENABLE (14).
constexpr NamedValue kRenderStates8[] = {
    RBQ_RENDER_STATES_FROM_ZENABLE(RBQ_NAMED)
    RBQ_NAMED(D3DRS_LINEPATTERN),
    RBQ_RENDER_STATES_FROM_ZWRITEENABLE(RBQ_NAMED)
    RBQ_NAMED(D3DRS_ZVISIBLE),
    RBQ_RENDER_STATES_FROM_FOGCOLOR(RBQ_NAMED)
    RBQ_NAMED(D3DRS_EDGEANTIALIAS),
    RBQ_NAMED(D3DRS_ZBIAS),
    RBQ_RENDER_STATES_FROM_RANGEFOGENABLE(RBQ_NAMED)
    RBQ_NAMED(D3DRS_SOFTWAREVERTEXPROCESSING),
    RBQ_RENDER_STATES_FROM_POINTSIZE(RBQ_NAMED)
    RBQ_NAMED(D3DRS_PATCHSEGMENTS),
    RBQ_RENDER_STATES_FROM_DEBUGMONITORTOKEN(RBQ_NAMED)
    RBQ_NAMED(D3DRS_POSITIONORDER),
    RBQ_NAMED(D3DRS_NORMALORDER),
};
// Catches a name lost from a shared list, which the order check below would not notice.
static_assert(sizeof kRenderStates8 / sizeof kRenderStates8[0] == 76, "the whole render state set");
static_assert(IsSortedByValue(kRenderStates8), "looked up by value");

// Direct3D 8 keeps the texture addressing and filter settings among the stage states. Direct3D 9
// has them as sampler states, so these ten names cannot be in the shared lists.
constexpr NamedValue kTextureStageStates8[] = {
    RBQ_TEXTURE_STAGE_STATES_FROM_COLOROP(RBQ_NAMED)
    RBQ_NAMED(D3DTSS_ADDRESSU),
    RBQ_NAMED(D3DTSS_ADDRESSV),
    RBQ_NAMED(D3DTSS_BORDERCOLOR),
    RBQ_NAMED(D3DTSS_MAGFILTER),
    RBQ_NAMED(D3DTSS_MINFILTER),
    RBQ_NAMED(D3DTSS_MIPFILTER),
    RBQ_NAMED(D3DTSS_MIPMAPLODBIAS),
    RBQ_NAMED(D3DTSS_MAXMIPLEVEL),
    RBQ_NAMED(D3DTSS_MAXANISOTROPY),
    RBQ_TEXTURE_STAGE_STATES_FROM_BUMPENVLSCALE(RBQ_NAMED)
    RBQ_NAMED(D3DTSS_ADDRESSW),
    RBQ_TEXTURE_STAGE_STATES_FROM_COLORARG0(RBQ_NAMED)
};
static_assert(sizeof kTextureStageStates8 / sizeof kTextureStageStates8[0] == 27, "every stage state");
static_assert(IsSortedByValue(kTextureStageStates8), "looked up by value");

constexpr NamedValue kPools8[] = {
    RBQ_POOLS_FROM_DEFAULT(RBQ_NAMED)
};

// Printing order, not bit order.
constexpr NamedValue kUsage8[] = {
    RBQ_USAGES_FROM_RENDERTARGET(RBQ_NAMED)
};

constexpr NamedValue kLockFlags8[] = {
    RBQ_LOCK_FLAGS_FROM_READONLY(RBQ_NAMED)
};

// FindName gives null for a value without a name, while the callers print the result with %s, so
// null is replaced here.
const wchar_t* OrEmpty(const wchar_t* name) { return name ? name : L""; }

}  // namespace

// Value 10 gives D3DRS_LINEPATTERN, value 11 the empty string.
const wchar_t* RenderState8Name(uint32_t state) { return OrEmpty(FindName(kRenderStates8, state)); }

// Type 13 is D3DTSS_ADDRESSU here but has no name in the Direct3D 9 table.
const wchar_t* TextureStageState8Name(uint32_t type) {
  return OrEmpty(FindName(kTextureStageStates8, type));
}

const wchar_t* Pool8Name(uint32_t pool) { return OrEmpty(FindName(kPools8, pool)); }

void PrintUsage8(uint32_t usage) { PrintFlags(usage, kUsage8); }

void PrintLockFlags8(uint32_t flags) { PrintFlags(flags, kLockFlags8); }
