// A Direct3D 9 program that acts as a game for the device intercept tests.
//
//   device9_game.exe SCENARIO LIBRARY
//
// LIBRARY is the file whose Direct3DCreate9 the game uses: Tamsel.dll of the build, or
// "system" for the real d3d9.dll of the system directory. SCENARIO is one of
//   calls    every IDirect3DDevice9 method, grouped by kind, with the boundary values of the
//            record widths, and the device's lifetime to its last release;
//   frames   nine presents with Scroll Lock pressed and released in between, and the pixels
//            each presented frame showed;
//   getters  what the getters hand out once the runtime's binding differs from the game's last
//            Set (SetFVF, state blocks applied and recorded), over-released bound objects and
//            failing getters;
//   null_out the getters that the runtime answers for a null out-pointer, called with one;
//   shared   Scroll Lock switches the marker on in a Direct3D 9 Present and off in the Present
//            of a Direct3D 8 device from the same library, with the pixels of each frame.
// The game writes "observed.txt" into its current directory: one line per result. Lines that
// start with '#' hold what differs between a run through the capture library and one on the
// real runtime (pointers, counts the capture answers itself, bytes the tests need); all other
// lines are the same in both runs. Exit code 0, or 1 when the device could not be set up.
#include <windows.h>
#include <d3d9.h>

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "game9_data.h"
#include "observed_lines.h"
#include "marker_device8.h"

using namespace game9;

namespace {

// Handed to LoadDirect3DLibrary in Setup, so it means nothing before that. Draws reads it to
// decide whether an object that is no real vertex buffer may be passed to ProcessVertices.
bool throughCapture = false;

// Turns the token count into the byte count that AtEndOfPage takes, four bytes a token, so 8
// tokens are 32 bytes. With the block placed at the end of its page, a reader that runs past the
// last token leaves the block at once instead of finding more bytes of a vector.
const DWORD* TokensAtEndOfPage(const std::vector<uint32_t>& tokens) {
  return static_cast<const DWORD*>(AtEndOfPage(tokens.data(), tokens.size() * 4));
}

// What Setup makes and the scenarios use. There is no destructor: the scenarios release the device
// and then the Direct3D object by hand, because the counts those releases return are part of the
// output.
struct Game {
  HMODULE module = nullptr;
  HWND window = nullptr;
  IDirect3D9* d3d = nullptr;
  IDirect3DDevice9* device = nullptr;
  // Kept after the device exists, because SwapChains copies it for Reset and for the additional
  // swap chain.
  D3DPRESENT_PARAMETERS pp = {};
  // Setup replaces this with the format of the current display mode. PresentTarget makes its
  // system-memory image in it, since GetRenderTargetData only copies between surfaces of the same
  // format and size.
  D3DFORMAT displayFormat = D3DFMT_X8R8G8B8;
};

// Stops at the first step that fails and undoes nothing, as main ends the process on false. It
// writes result lines itself, so the output file has to be open before it is called.
bool Setup(Game& g, const char* library) {
  g.window = CreateGameWindow("device9_game", BackBufferSize);
  if (!g.window) return false;

  g.module = LoadDirect3DLibrary(library, "d3d9.dll", &throughCapture);
  typedef IDirect3D9*(WINAPI * CreateFn)(UINT);
  // A library that did not load and one without the export both end in a null d3d, so the one test
  // below covers them together with a create call that returned null.
  CreateFn create = g.module ? reinterpret_cast<CreateFn>(GetProcAddress(g.module, "Direct3DCreate9")) : nullptr;
  g.d3d = create ? create(D3D_SDK_VERSION) : nullptr;
  if (!g.d3d) return false;

  D3DDISPLAYMODE mode;
  if (FAILED(g.d3d->GetAdapterDisplayMode(D3DADAPTER_DEFAULT, &mode))) return false;
  g.displayFormat = mode.Format;
  g.pp.BackBufferWidth = g.pp.BackBufferHeight = BackBufferSize;
  g.pp.BackBufferFormat = mode.Format;
  g.pp.BackBufferCount = 1;
  g.pp.SwapEffect = D3DSWAPEFFECT_COPY;  // the presented picture stays in the back buffer
  g.pp.hDeviceWindow = g.window;
  g.pp.Windowed = TRUE;
  g.pp.EnableAutoDepthStencil = TRUE;
  g.pp.AutoDepthStencilFormat = D3DFMT_D24S8;
  g.pp.Flags = D3DPRESENTFLAG_LOCKABLE_BACKBUFFER;
  HRESULT hr = g.d3d->CreateDevice(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, g.window, D3DCREATE_SOFTWARE_VERTEXPROCESSING,
                                   &g.pp, &g.device);
  if (FAILED(hr) || !g.device) return false;
  // The array starts zeroed and the call is told of one byte less than it has, so the last zero
  // stays and the name is terminated however much is written.
  char desktop[256] = {};
  GetUserObjectInformationA(GetThreadDesktop(GetCurrentThreadId()), UOI_NAME, desktop, sizeof(desktop) - 1, nullptr);
  Line("#desktop %s", desktop);
  // CreateDevice may fill in fields of the structure it is given, so the bytes are written after
  // the call and show the parameters as the runtime left them.
  Hex("present", &g.pp, sizeof(g.pp));
  return true;
}

// ---- calls: every method ----------------------------------------------------------------

struct Objects {
  // Resources that one step makes and later steps use. Each pointer starts null, so a creation
  // that fails leaves something Finish can recognise and skip. `backBuffer` and `depth` are
  // references from getters rather than creations, yet they are owned and released in the same
  // way.
  IDirect3DSurface9 *cursor = nullptr, *backBuffer = nullptr, *depth = nullptr, *target = nullptr;
  IDirect3DSurface9 *targetDepth = nullptr, *image = nullptr, *screen = nullptr, *foreignSurface = nullptr;
  IDirect3DTexture9 *texture = nullptr, *sourceTexture = nullptr, *destinationTexture = nullptr;
  IDirect3DVolumeTexture9* volume = nullptr;
  IDirect3DCubeTexture9* cube = nullptr;
  IDirect3DVertexBuffer9 *vertices = nullptr, *processed = nullptr;
  IDirect3DIndexBuffer9* indices = nullptr;
  IDirect3DVertexDeclaration9* declaration = nullptr;
  IDirect3DVertexShader9* vertexShader = nullptr;
  IDirect3DPixelShader9* pixelShader = nullptr;
};

// Asks the device about itself while the game holds no resource yet. References that a query hands
// out are given back inside the function, so the device's count is the same afterwards as before.
void DeviceQueries(Game& g) {
  IDirect3DDevice9* d = g.device;
  R("TestCooperativeLevel", d->TestCooperativeLevel());
  // The amount of free memory differs between runs, so only whether there is any goes into the
  // line: two different amounts above zero both print 1.
  Line("GetAvailableTextureMem %u", d->GetAvailableTextureMem() > 0);
  R("EvictManagedResources", d->EvictManagedResources());
  IDirect3D9* owner = nullptr;
  R("GetDirect3D", d->GetDirect3D(&owner));
  Line("GetDirect3D same %d", owner == g.d3d);
  if (owner) Line("#GetDirect3D Release %lu", owner->Release());
  R("GetDirect3D null", d->GetDirect3D(nullptr));
  D3DCAPS9 caps;
  R("GetDeviceCaps", d->GetDeviceCaps(&caps));
  Line("caps %08X", Fnv(&caps, sizeof(caps)));
  D3DDISPLAYMODE mode;
  R("GetDisplayMode", d->GetDisplayMode(0, &mode));
  Line("mode %u %u %u", mode.Width, mode.Height, static_cast<unsigned>(mode.Format));
  D3DDEVICE_CREATION_PARAMETERS creation;
  R("GetCreationParameters", d->GetCreationParameters(&creation));
  Line("creation %u %u %lu", creation.AdapterOrdinal, static_cast<unsigned>(creation.DeviceType),
       static_cast<unsigned long>(creation.BehaviorFlags));
  D3DRASTER_STATUS raster;
  R("GetRasterStatus", d->GetRasterStatus(0, &raster));
  R("SetDialogBoxMode", d->SetDialogBoxMode(FALSE));
  D3DGAMMARAMP ramp;
  // GetGammaRamp returns no result, so a failure would go unnoticed. The ramp is therefore filled
  // with a straight line first (0 gives 0, 255 * 257 gives 65535), and SetGammaRamp gets usable
  // values even if nothing was written over them.
  for (int i = 0; i < 256; ++i) ramp.red[i] = ramp.green[i] = ramp.blue[i] = static_cast<WORD>(i * 257);
  d->GetGammaRamp(0, &ramp);
  Hex("ramp", &ramp, sizeof(ramp));
  d->SetGammaRamp(0, 0, &ramp);  // the ramp in force: the display stays as it is
  DWORD passes = 0;
  R("ValidateDevice", d->ValidateDevice(&passes));
  Line("GetNumberOfSwapChains %u", d->GetNumberOfSwapChains());
  R("SetSoftwareVertexProcessing", d->SetSoftwareVertexProcessing(TRUE));
  Line("GetSoftwareVertexProcessing %d", d->GetSoftwareVertexProcessing());
  R("SetNPatchMode", d->SetNPatchMode(0.0f));
  Line("GetNPatchMode %g", d->GetNPatchMode());
  IDirect3DQuery9* query = nullptr;
  R("CreateQuery", d->CreateQuery(D3DQUERYTYPE_EVENT, &query));
  if (query) Line("query Release %lu", query->Release());

  void* same = nullptr;
  R("QueryInterface device", d->QueryInterface(IID_IDirect3DDevice9, &same));
  Line("QueryInterface same %d", same == d);
  // A successful QueryInterface adds a reference to the object. `same` is an untyped pointer, so
  // the reference is given back through `d`, which is right as long as both are the same object.
  if (same) Line("#QueryInterface Release %lu", d->Release());
  R("QueryInterface unknown", d->QueryInterface(IID_IUnknown, &same));
  if (same) d->Release();
  // The value 1 is never dereferenced. It is there so that the line below can tell a failing
  // QueryInterface that cleared the pointer from one that left it alone.
  same = reinterpret_cast<void*>(1);
  R("QueryInterface texture", d->QueryInterface(IID_IDirect3DTexture9, &same));
  Line("QueryInterface texture null %d", same == nullptr);
  Line("#AddRef %lu", d->AddRef());
  Line("#Release %lu", d->Release());
}

// Reset fails while the game holds resources in the default pool, so this step has to come before
// Surfaces and Textures create theirs. It leaves o.foreignSurface behind for the "foreign" calls
// of Surfaces.
void SwapChains(Game& g, Objects& o) {
  IDirect3DDevice9* d = g.device;
  // Reset and CreateAdditionalSwapChain may both write to the structure they get. They work on a
  // copy that is taken afresh for the second call, and g.pp keeps the values from the device's
  // creation.
  D3DPRESENT_PARAMETERS pp = g.pp;
  R("Reset", d->Reset(&pp));
  pp = g.pp;
  IDirect3DSwapChain9* swap = nullptr;
  R("CreateAdditionalSwapChain", d->CreateAdditionalSwapChain(&pp, &swap));
  // The real swap chain's back buffer is a surface that no intercept wraps.
  if (swap) {
    R("swap GetBackBuffer", swap->GetBackBuffer(0, D3DBACKBUFFER_TYPE_MONO, &o.foreignSurface));
    // Only the swap chain's own reference ends here; the one on its back buffer stays in
    // o.foreignSurface until Finish.
    swap->Release();
  }
  IDirect3DSwapChain9* implicit = nullptr;
  R("GetSwapChain", d->GetSwapChain(0, &implicit));
  if (implicit) implicit->Release();
  R("Present", d->Present(nullptr, nullptr, nullptr, nullptr));
}

void StateBlocks(Game& g) {
  IDirect3DDevice9* d = g.device;
  IDirect3DStateBlock9 *recorded = nullptr, *all = nullptr, *none = nullptr;
  // The runtime refuses an EndStateBlock that no BeginStateBlock came before, so `none` receives
  // no block and there is nothing to release for it.
  R("EndStateBlock unbegun", d->EndStateBlock(&none));
  R("BeginStateBlock", d->BeginStateBlock());
  // Between Begin and End the runtime stores a state in the block instead of setting it on the
  // device, so this call leaves depth testing as it was.
  R("SetRenderState in block", d->SetRenderState(D3DRS_ZENABLE, TRUE));
  R("EndStateBlock", d->EndStateBlock(&recorded));
  R("CreateStateBlock", d->CreateStateBlock(D3DSBT_ALL, &all));
  if (recorded) Line("#recorded Release %lu", recorded->Release());
  if (all) Line("#all Release %lu", all->Release());
}

// Fills the surface members of `o` and makes many of the calls twice, once with the game's own
// surfaces and once with the swap chain surface in o.foreignSurface. A refusal of the second kind
// is a result like any other: it is logged and the function goes on.
void Surfaces(Game& g, Objects& o) {
  IDirect3DDevice9* d = g.device;
  R("CreateOffscreenPlainSurface cursor",
    d->CreateOffscreenPlainSurface(32, 32, D3DFMT_A8R8G8B8, D3DPOOL_SCRATCH, &o.cursor, nullptr));
  R("SetCursorProperties", d->SetCursorProperties(0, 0, o.cursor));
  R("SetCursorProperties foreign", d->SetCursorProperties(1, 1, o.foreignSurface));
  d->SetCursorPosition(-10, 20, 0);
  // ShowCursor returns whether the cursor was visible before, not a result code, so it is printed
  // as a plain number.
  Line("ShowCursor %d", d->ShowCursor(FALSE));

  R("GetBackBuffer", d->GetBackBuffer(0, 0, D3DBACKBUFFER_TYPE_MONO, &o.backBuffer));
  IDirect3DSurface9* again = nullptr;
  R("GetBackBuffer again", d->GetBackBuffer(0, 0, D3DBACKBUFFER_TYPE_MONO, &again));
  Line("GetBackBuffer same %d", again == o.backBuffer);
  // GetBackBuffer adds a reference each time, even for the same surface. This one is dropped,
  // while the first stays in o.backBuffer until Finish.
  if (again) again->Release();
  IDirect3DSurface9* target = nullptr;
  R("GetRenderTarget", d->GetRenderTarget(0, &target));
  Line("GetRenderTarget same %d", target == o.backBuffer);
  if (target) target->Release();
  R("GetDepthStencilSurface", d->GetDepthStencilSurface(&o.depth));
  // Index 5 does not exist on a device with one back buffer, so the call fails. The pointer starts
  // at a value that is compared but never dereferenced, and the line shows whether the failing
  // call left it untouched.
  IDirect3DSurface9* untouched = reinterpret_cast<IDirect3DSurface9*>(0x1234);
  R("GetBackBuffer missing", d->GetBackBuffer(0, 5, D3DBACKBUFFER_TYPE_MONO, &untouched));
  Line("GetBackBuffer missing pointer kept %d", untouched == reinterpret_cast<IDirect3DSurface9*>(0x1234));

  R("CreateRenderTarget",
    d->CreateRenderTarget(64, 64, D3DFMT_A8R8G8B8, D3DMULTISAMPLE_NONE, 0, TRUE, &o.target, nullptr));
  R("CreateDepthStencilSurface",
    d->CreateDepthStencilSurface(64, 64, D3DFMT_D24S8, D3DMULTISAMPLE_NONE, 0, FALSE, &o.targetDepth, nullptr));
  R("CreateOffscreenPlainSurface",
    d->CreateOffscreenPlainSurface(64, 64, D3DFMT_A8R8G8B8, D3DPOOL_SYSTEMMEM, &o.image, nullptr));
  // The format is not one the runtime knows. In contrast to the missing back buffer above, the
  // question here is whether the refused creation writes null over the start value 1.
  IDirect3DSurface9* refused = reinterpret_cast<IDirect3DSurface9*>(1);
  R("CreateOffscreenPlainSurface refused",
    d->CreateOffscreenPlainSurface(64, 64, static_cast<D3DFORMAT>(0x7FFFFFFF), D3DPOOL_SYSTEMMEM, &refused, nullptr));
  Line("CreateOffscreenPlainSurface refused null %d", refused == nullptr);
  R("SetRenderTarget", d->SetRenderTarget(0, o.target));
  R("SetDepthStencilSurface", d->SetDepthStencilSurface(o.targetDepth));
  R("SetRenderTarget foreign", d->SetRenderTarget(0, o.foreignSurface));
  R("SetDepthStencilSurface foreign", d->SetDepthStencilSurface(o.foreignSurface));
  // Puts the device's own surfaces back, so that the clears and draws of the later steps go to the
  // back buffer and not to whichever surface the calls above left bound.
  R("SetRenderTarget back", d->SetRenderTarget(0, o.backBuffer));
  R("SetDepthStencilSurface back", d->SetDepthStencilSurface(o.depth));

  // The source is 16 x 8 and the destination 32 x 16 (8 to 40, 8 to 24), so StretchRect doubles
  // both sides. UpdateSurface cannot scale and takes only the corner: the same source lands on (3,
  // 5) to (19, 13).
  const RECT source = {0, 0, 16, 8}, destination = {8, 8, 40, 24};
  const POINT point = {3, 5};
  R("StretchRect", d->StretchRect(o.target, &source, o.backBuffer, &destination, D3DTEXF_LINEAR));
  R("StretchRect whole", d->StretchRect(o.target, nullptr, o.backBuffer, nullptr, D3DTEXF_NONE));
  R("StretchRect foreign", d->StretchRect(o.foreignSurface, nullptr, o.backBuffer, nullptr, D3DTEXF_NONE));
  R("UpdateSurface", d->UpdateSurface(o.image, &source, o.target, &point));
  R("UpdateSurface whole", d->UpdateSurface(o.image, nullptr, o.target, nullptr));
  R("UpdateSurface foreign", d->UpdateSurface(o.image, nullptr, o.foreignSurface, nullptr));
  // Copies the other way, from the render target into system memory. That works because o.target
  // and o.image were made with the same size and format.
  R("GetRenderTargetData", d->GetRenderTargetData(o.target, o.image));
  R("GetRenderTargetData foreign", d->GetRenderTargetData(o.foreignSurface, o.image));
  const RECT fill = {0, 0, 4, 4};
  R("ColorFill", d->ColorFill(o.target, &fill, 0xFF00FF00));
  R("ColorFill foreign", d->ColorFill(o.foreignSurface, nullptr, 0xFF00FF00));

  // GetFrontBufferData fills a system-memory A8R8G8B8 surface as large as the screen, even for a
  // windowed device, so o.image with its 64 x 64 texels cannot serve here.
  R("CreateOffscreenPlainSurface screen",
    d->CreateOffscreenPlainSurface(ScreenWidth, ScreenHeight, D3DFMT_A8R8G8B8, D3DPOOL_SYSTEMMEM, &o.screen, nullptr));
  // Locked once so that its release cannot stall the device's (a known runtime fault).
  D3DLOCKED_RECT locked;
  RECT one = {0, 0, 1, 1};
  if (o.screen && SUCCEEDED(o.screen->LockRect(&locked, &one, D3DLOCK_READONLY))) o.screen->UnlockRect();
  R("GetFrontBufferData", d->GetFrontBufferData(0, o.screen));
  R("GetFrontBufferData foreign", d->GetFrontBufferData(0, o.foreignSurface));
}

void Textures(Game& g, Objects& o) {
  IDirect3DDevice9* d = g.device;
  R("CreateTexture", d->CreateTexture(16, 16, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &o.texture, nullptr));
  // UpdateTexture copies from a system-memory texture into a default-pool one. The pair is made in
  // those two pools, with equal size, format and level count.
  R("CreateTexture source",
    d->CreateTexture(16, 16, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_SYSTEMMEM, &o.sourceTexture, nullptr));
  R("CreateTexture destination",
    d->CreateTexture(16, 16, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_DEFAULT, &o.destinationTexture, nullptr));
  IDirect3DTexture9* refused = nullptr;
  R("CreateTexture refused",
    d->CreateTexture(16, 16, 1, 0, static_cast<D3DFORMAT>(0x7FFFFFFF), D3DPOOL_MANAGED, &refused, nullptr));
  Line("CreateTexture refused null %d", refused == nullptr);
  R("CreateVolumeTexture",
    d->CreateVolumeTexture(8, 8, 4, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &o.volume, nullptr));
  R("CreateCubeTexture", d->CreateCubeTexture(8, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &o.cube, nullptr));

  IDirect3DDevice9* owner = nullptr;
  // o.texture is null when its creation failed; E_FAIL then takes the place of the result, so that
  // the line is written in either case.
  R("texture GetDevice", o.texture ? o.texture->GetDevice(&owner) : E_FAIL);
  Line("texture GetDevice same %d", owner == d);
  if (owner) Line("#texture GetDevice Release %lu", owner->Release());

  R("SetTexture", d->SetTexture(0, o.texture));
  R("SetTexture cube", d->SetTexture(1, o.cube));
  R("SetTexture vertex sampler", d->SetTexture(D3DVERTEXTEXTURESAMPLER1, o.volume));
  // GetTexture adds a reference, which is held while `real` goes back into SetTexture and
  // UpdateTexture and is dropped after the last of those calls.
  IDirect3DBaseTexture9* real = nullptr;
  R("GetTexture", d->GetTexture(0, &real));
  Line("GetTexture same %d", real == o.texture);
  R("SetTexture real", d->SetTexture(2, real));
  R("UpdateTexture", d->UpdateTexture(o.sourceTexture, o.destinationTexture));
  // `real` comes from sampler 0, where the managed texture is bound. Its pool is the wrong one for
  // either side of UpdateTexture, so this call and the next cover one wrong argument each.
  R("UpdateTexture real source", d->UpdateTexture(real, o.destinationTexture));
  R("UpdateTexture real destination", d->UpdateTexture(o.sourceTexture, real));
  if (real) real->Release();
  // Finish empties samplers 0, 1 and D3DVERTEXTEXTURESAMPLER1 only. Sampler 2 has to be emptied
  // here, or the texture would still be bound when the game releases it.
  R("SetTexture none", d->SetTexture(2, nullptr));

  DWORD value = 0;
  // Read before it is set below, so the line shows the value the device started with.
  R("GetTextureStageState", d->GetTextureStageState(0, D3DTSS_COLOROP, &value));
  Line("stage state %lu", static_cast<unsigned long>(value));
  R("SetTextureStageState", d->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_MODULATE));
  R("GetSamplerState", d->GetSamplerState(0, D3DSAMP_MAGFILTER, &value));
  Line("sampler state %lu", static_cast<unsigned long>(value));
  R("SetSamplerState", d->SetSamplerState(0, D3DSAMP_MAGFILTER, D3DTEXF_LINEAR));
  R("SetSamplerState vertex sampler", d->SetSamplerState(D3DVERTEXTEXTURESAMPLER0, D3DSAMP_MINFILTER, D3DTEXF_POINT));

  // 256 palette entries of 4 bytes are 1024 bytes, which is what SetPaletteEntries reads from the
  // pointer.
  std::vector<uint8_t> palette = Pattern(1024, 1);
  R("SetPaletteEntries", d->SetPaletteEntries(0, reinterpret_cast<const PALETTEENTRY*>(AtEndOfPage(palette))));
  PALETTEENTRY entries[256];
  R("GetPaletteEntries", d->GetPaletteEntries(0, entries));
  R("SetCurrentTexturePalette", d->SetCurrentTexturePalette(0));
  UINT current = 99;
  R("GetCurrentTexturePalette", d->GetCurrentTexturePalette(&current));
}

// Sets fixed-function states and reads most of them back. Larger values are printed as a hash of
// their bytes, so that one short line still differs when a single byte of a matrix or a material
// does.
void States(Game& g) {
  IDirect3DDevice9* d = g.device;
  R("SetRenderState", d->SetRenderState(D3DRS_LIGHTING, FALSE));
  DWORD value = 7;
  R("GetRenderState", d->GetRenderState(D3DRS_LIGHTING, &value));
  Line("render state %lu", static_cast<unsigned long>(value));

  std::vector<float> m = Floats(16, 1.0f);
  const D3DMATRIX* matrix = reinterpret_cast<const D3DMATRIX*>(AtEndOfPage(m.data(), 64));
  D3DMATRIX got;
  R("SetTransform view", d->SetTransform(D3DTS_VIEW, matrix));
  // D3DTS_WORLDMATRIX adds 256 to its index, so this state is number 257 and does not fit in a
  // byte, unlike D3DTS_VIEW before it.
  R("SetTransform world 1", d->SetTransform(D3DTS_WORLDMATRIX(1), matrix));
  R("GetTransform view", d->GetTransform(D3DTS_VIEW, &got));
  Line("view %08X", Fnv(&got, sizeof(got)));
  // The world matrix has not been set so far; the call above was for world matrix 1. It is still
  // the identity, and the product that GetTransform returns below equals `matrix`.
  R("MultiplyTransform", d->MultiplyTransform(D3DTS_WORLD, matrix));
  R("GetTransform world", d->GetTransform(D3DTS_WORLD, &got));
  Line("world %08X", Fnv(&got, sizeof(got)));

  D3DVIEWPORT9 viewport = {0, 0, 64, 64, 0.0f, 1.0f};
  R("SetViewport", d->SetViewport(&viewport));
  R("GetViewport", d->GetViewport(&viewport));
  Line("viewport %lu %lu", static_cast<unsigned long>(viewport.Width), static_cast<unsigned long>(viewport.Height));
  // D3DMATERIAL9 is four colours of 4 floats and the specular power, 4 * 4 + 1 = 17 floats, so the
  // vector can be passed as one.
  std::vector<float> mf = Floats(17, 0.5f);
  R("SetMaterial", d->SetMaterial(reinterpret_cast<const D3DMATERIAL9*>(mf.data())));
  D3DMATERIAL9 material;
  R("GetMaterial", d->GetMaterial(&material));
  Line("material %08X", Fnv(&material, sizeof(material)));
  D3DLIGHT9 light = {};
  light.Type = D3DLIGHT_DIRECTIONAL;
  light.Diffuse.r = light.Diffuse.g = 1.0f;
  light.Direction.z = 1.0f;
  // Written before GetLight below reuses `light` as its output, so these are the bytes that
  // SetLight received.
  Hex("light", &light, sizeof(light));
  R("SetLight", d->SetLight(3, &light));
  R("GetLight", d->GetLight(3, &light));
  R("LightEnable", d->LightEnable(3, TRUE));
  BOOL enabled = FALSE;
  R("GetLightEnable", d->GetLightEnable(3, &enabled));
  Line("light enabled %d", enabled);
  std::vector<float> plane = Floats(4, 2.0f);
  R("SetClipPlane", d->SetClipPlane(0, plane.data()));
  float gotPlane[4];
  R("GetClipPlane", d->GetClipPlane(0, gotPlane));
  D3DCLIPSTATUS9 clip = {0, 0xFFFFFFFF};
  R("SetClipStatus", d->SetClipStatus(&clip));
  R("GetClipStatus", d->GetClipStatus(&clip));
  const RECT scissor = {1, 2, 30, 40};
  R("SetScissorRect", d->SetScissorRect(&scissor));
  RECT gotScissor = {};
  R("GetScissorRect", d->GetScissorRect(&gotScissor));
  Line("scissor %ld %ld", gotScissor.right, gotScissor.bottom);
  R("SetFVF", d->SetFVF(D3DFVF_XYZ | D3DFVF_DIFFUSE));
  DWORD fvf = 0;
  R("GetFVF", d->GetFVF(&fvf));
  Line("fvf %lX", static_cast<unsigned long>(fvf));

  R("Clear all", d->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER | D3DCLEAR_STENCIL, ClearColor, 1.0f, 0));
  R("Clear nothing", d->Clear(0, nullptr, 0, ClearColor, 1.0f, 0));
  // The two rectangles are 32 bytes right at the end of a page, so a copy of more than the count
  // allows would run off the block.
  const D3DRECT rects[2] = {{0, 0, 4, 4}, {8, 8, 16, 16}};
  R("Clear rects", d->Clear(2, static_cast<const D3DRECT*>(AtEndOfPage(rects, sizeof(rects))), D3DCLEAR_TARGET,
                            ClearColor, 0.0f, 0));
  // The count says three and the pointer is null. Code that sizes a copy by the count alone would
  // read through the null, so the pointer has to be tested as well.
  R("Clear null rects", d->Clear(3, nullptr, D3DCLEAR_TARGET, ClearColor, 0.0f, 0));
}

// Logs the creation under `name` and returns the shader with the caller's one reference, or null
// when the creation failed, since the pointer starts null. Callers test it before they call
// Release.
IDirect3DVertexShader9* CreateVs(IDirect3DDevice9* d, const char* name, const DWORD* function) {
  IDirect3DVertexShader9* shader = nullptr;
  R(name, d->CreateVertexShader(function, &shader));
  return shader;
}

// The same contract as CreateVs, for pixel shaders.
IDirect3DPixelShader9* CreatePs(IDirect3DDevice9* d, const char* name, const DWORD* function) {
  IDirect3DPixelShader9* shader = nullptr;
  R(name, d->CreatePixelShader(function, &shader));
  return shader;
}

void ShaderConstants(IDirect3DDevice9* d) {
  const std::vector<uint8_t> c = Pattern(16 * 16, 2);
  const BOOL bools[3] = {TRUE, FALSE, TRUE};
  const void* f = AtEndOfPage(c.data(), 4 * 16);
  const void* b = AtEndOfPage(bools, sizeof(bools));
  // Shared by the getters below and sized for the largest answer, 4 float vectors of 16 bytes. Two
  // integer vectors fill 32 bytes and three BOOLs 12. Each hash covers just the bytes its getter
  // writes, so that what an earlier getter left behind them stays out of the line.
  uint8_t got[64];
  R("SetVertexShaderConstantF", d->SetVertexShaderConstantF(2, static_cast<const float*>(f), 4));
  R("GetVertexShaderConstantF", d->GetVertexShaderConstantF(2, reinterpret_cast<float*>(got), 4));
  Line("vs constants F %08X", Fnv(got, 64));
  // A count of 0 with a valid pointer: nothing is to be copied, though the start register is still
  // an argument of the call.
  R("SetVertexShaderConstantF none", d->SetVertexShaderConstantF(0, static_cast<const float*>(f), 0));
  const int ints[8] = {1, 2, 3, 4, 5, 6, 7, 8};
  R("SetVertexShaderConstantI", d->SetVertexShaderConstantI(1, ints, 2));
  R("GetVertexShaderConstantI", d->GetVertexShaderConstantI(1, reinterpret_cast<int*>(got), 2));
  Line("vs constants I %08X", Fnv(got, 32));
  R("SetVertexShaderConstantB", d->SetVertexShaderConstantB(5, static_cast<const BOOL*>(b), 3));
  R("GetVertexShaderConstantB", d->GetVertexShaderConstantB(5, reinterpret_cast<BOOL*>(got), 3));
  Line("vs constants B %08X", Fnv(got, 12));
  R("SetPixelShaderConstantF", d->SetPixelShaderConstantF(1, static_cast<const float*>(f), 4));
  R("GetPixelShaderConstantF", d->GetPixelShaderConstantF(1, reinterpret_cast<float*>(got), 4));
  Line("ps constants F %08X", Fnv(got, 64));
  R("SetPixelShaderConstantF none", d->SetPixelShaderConstantF(7, static_cast<const float*>(f), 0));
  R("SetPixelShaderConstantI", d->SetPixelShaderConstantI(0, ints, 2));
  R("GetPixelShaderConstantI", d->GetPixelShaderConstantI(0, reinterpret_cast<int*>(got), 2));
  R("SetPixelShaderConstantB", d->SetPixelShaderConstantB(2, static_cast<const BOOL*>(b), 2));
  R("GetPixelShaderConstantB", d->GetPixelShaderConstantB(2, reinterpret_cast<BOOL*>(got), 2));
  Line("ps constants B %08X", Fnv(got, 8));
}

// Creates the vertex declaration and both shaders and leaves them in `o`, bound to the device. The
// vertex shader's reference changes hands on the way: the one from its creation is released, and
// the one from GetVertexShader takes its place.
void Shaders(Game& g, Objects& o) {
  IDirect3DDevice9* d = g.device;
  const std::vector<uint8_t> elements = DeclarationElements();
  R("CreateVertexDeclaration",
    d->CreateVertexDeclaration(static_cast<const D3DVERTEXELEMENT9*>(AtEndOfPage(elements)), &o.declaration));
  R("SetVertexDeclaration", d->SetVertexDeclaration(o.declaration));
  IDirect3DVertexDeclaration9* declaration = nullptr;
  R("GetVertexDeclaration", d->GetVertexDeclaration(&declaration));
  Line("GetVertexDeclaration same %d", declaration == o.declaration);
  if (declaration) Line("#GetVertexDeclaration Release %lu", declaration->Release());

  o.vertexShader = CreateVs(d, "CreateVertexShader", TokensAtEndOfPage(VertexShaderFunction(8)));
  // The shaders made here matter for their length alone, so each is released at once and none is
  // bound.
  for (uint32_t n : TokenBoundaries) {
    IDirect3DVertexShader9* s = CreateVs(d, "CreateVertexShader tokens", TokensAtEndOfPage(VertexShaderFunction(n)));
    if (s) Line("#vertex shader Release %lu", s->Release());
  }
  CreateVs(d, "CreateVertexShader end only", TokensAtEndOfPage({0x0000FFFFu}));
  CreateVs(d, "CreateVertexShader null", nullptr);
  // Bound, released by the game, and handed back alive by the getter.
  R("SetVertexShader", d->SetVertexShader(o.vertexShader));
  if (o.vertexShader) Line("#vertex shader game Release %lu", o.vertexShader->Release());
  IDirect3DVertexShader9* shader = nullptr;
  R("GetVertexShader", d->GetVertexShader(&shader));
  Line("GetVertexShader same %d", shader == o.vertexShader);  // o.vertexShader now held by `shader`
  // With the binding gone, the reference from GetVertexShader is the only one left on the shader.
  // Releasing `shader` here would leave o.vertexShader pointing at a dead object for Draws and
  // Finish.
  R("SetVertexShader none", d->SetVertexShader(nullptr));
  // Starts as a value other than null, so that the line below proves the getter wrote the null
  // itself.
  IDirect3DVertexShader9* unbound = reinterpret_cast<IDirect3DVertexShader9*>(1);
  R("GetVertexShader none", d->GetVertexShader(&unbound));
  Line("GetVertexShader none null %d", unbound == nullptr);
  R("SetVertexShader again", d->SetVertexShader(shader));

  o.pixelShader = CreatePs(d, "CreatePixelShader", TokensAtEndOfPage(PixelShaderFunction(5)));
  for (uint32_t n : TokenBoundaries) {
    IDirect3DPixelShader9* s = CreatePs(d, "CreatePixelShader tokens", TokensAtEndOfPage(PixelShaderFunction(n)));
    if (s) Line("#pixel shader Release %lu", s->Release());
  }
  R("SetPixelShader", d->SetPixelShader(o.pixelShader));
  R("SetPixelShader same", d->SetPixelShader(o.pixelShader));
  if (o.pixelShader) {
    // A matched pair: the two counts go into the output, and the shader's count ends where it was.
    Line("#pixel shader AddRef %lu", o.pixelShader->AddRef());
    Line("#pixel shader Release %lu", o.pixelShader->Release());
  }
  IDirect3DPixelShader9* pixel = nullptr;
  R("GetPixelShader", d->GetPixelShader(&pixel));
  Line("GetPixelShader same %d", pixel == o.pixelShader);
  if (pixel) Line("#GetPixelShader Release %lu", pixel->Release());
  ShaderConstants(d);
  // The game's own reference on the vertex shader is now the one the getter handed out.
}

// Three floats and a colour, 12 + 4 = 16 bytes: the layout of D3DFVF_XYZ | D3DFVF_DIFFUSE, and the
// stride given to DrawIndexedPrimitiveUP.
struct XyzColor {
  float x, y, z;
  DWORD color;
};

void Draws(Game& g, Objects& o) {
  IDirect3DDevice9* d = g.device;
  // 65540 vertices of 16 bytes leave room for the draw that starts at vertex 65536, and the index
  // buffer below has room for the one that starts at index 65536. Smaller buffers would put those
  // draws outside their memory.
  R("CreateVertexBuffer",
    d->CreateVertexBuffer(65540 * 16, 0, D3DFVF_XYZ | D3DFVF_DIFFUSE, D3DPOOL_MANAGED, &o.vertices, nullptr));
  R("CreateIndexBuffer", d->CreateIndexBuffer(65540 * 2, 0, D3DFMT_INDEX16, D3DPOOL_MANAGED, &o.indices, nullptr));
  // A transformed vertex is 4 floats of position and a colour, 16 + 4 = 20 bytes, so the buffer
  // holds 24 of them. It is the target of ProcessVertices.
  R("CreateVertexBuffer processed",
    d->CreateVertexBuffer(20 * 24, 0, D3DFVF_XYZRHW | D3DFVF_DIFFUSE, D3DPOOL_SYSTEMMEM, &o.processed, nullptr));

  // By the rule of WidthFor the larger number of each pair decides: 255 still fits u8, 256 and
  // 65535 need u16, and 65536 needs u32.
  const UINT offsetStrides[][2] = {{0, 255}, {0, 256}, {65535, 16}, {65536, 32}};
  for (const auto& os : offsetStrides) R("SetStreamSource", d->SetStreamSource(0, o.vertices, os[0], os[1]));
  R("SetStreamSource none", d->SetStreamSource(1, nullptr, 4, 16));
  // The loop ends with offset 65536 and stride 32 bound. The draws below count on vertices of 16
  // bytes from the start of the buffer, so the stream is set once more.
  R("SetStreamSource", d->SetStreamSource(0, o.vertices, 0, 16));
  IDirect3DVertexBuffer9* stream = nullptr;
  UINT offset = 7, stride = 0;
  R("GetStreamSource", d->GetStreamSource(0, &stream, &offset, &stride));
  Line("GetStreamSource same %d offset %u stride %u", stream == o.vertices, offset, stride);
  if (stream) stream->Release();
  // Stream 1 was set to null above. The getter has to write null over the start value 1 for the
  // line to print 1.
  stream = reinterpret_cast<IDirect3DVertexBuffer9*>(1);
  R("GetStreamSource empty", d->GetStreamSource(1, &stream, &offset, &stride));
  Line("GetStreamSource empty null %d", stream == nullptr);
  R("SetStreamSourceFreq", d->SetStreamSourceFreq(0, 1));
  UINT frequency = 0;
  R("GetStreamSourceFreq", d->GetStreamSourceFreq(0, &frequency));
  Line("frequency %u", frequency);

  R("SetIndices none", d->SetIndices(nullptr));
  IDirect3DIndexBuffer9* index = reinterpret_cast<IDirect3DIndexBuffer9*>(1);
  R("GetIndices none", d->GetIndices(&index));
  Line("GetIndices none null %d", index == nullptr);
  R("SetIndices", d->SetIndices(o.indices));
  R("GetIndices", d->GetIndices(&index));
  Line("GetIndices same %d", index == o.indices);
  if (index) index->Release();

  // Shaders left both of its shaders bound. Taking them off makes the draws use the fixed-function
  // pipeline; the objects live on through the references in `o`, and Finish binds them again.
  R("SetVertexShader fixed", d->SetVertexShader(nullptr));
  R("SetPixelShader fixed", d->SetPixelShader(nullptr));
  R("BeginScene", d->BeginScene());
  // A point list uses one vertex for each primitive. The four calls therefore reach at most vertex
  // 65536, inside the buffer's 65540, while the larger argument moves from 255 through 256 and
  // 65535 to 65536.
  R("DrawPrimitive 255 255", d->DrawPrimitive(D3DPT_POINTLIST, 255, 255));
  R("DrawPrimitive 255 256", d->DrawPrimitive(D3DPT_POINTLIST, 255, 256));
  R("DrawPrimitive 65535 1", d->DrawPrimitive(D3DPT_POINTLIST, 65535, 1));
  R("DrawPrimitive 65536 1", d->DrawPrimitive(D3DPT_POINTLIST, 65536, 1));
  R("DrawIndexedPrimitive small", d->DrawIndexedPrimitive(D3DPT_POINTLIST, 0, 0, 255, 0, 255));
  // 100 triangles of a list take 300 indices, starting at index 0, and 256 is added to each index
  // before it selects a vertex.
  R("DrawIndexedPrimitive 256", d->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 256, 0, 300, 0, 100));
  // No primitives: the negative base never reaches a vertex.
  R("DrawIndexedPrimitive negative base", d->DrawIndexedPrimitive(D3DPT_POINTLIST, -1, 1, 2, 0, 0));
  R("DrawIndexedPrimitive 65536", d->DrawIndexedPrimitive(D3DPT_POINTLIST, 0, 0, 1, 65536, 1));

  // User-pointer vertices end right before an inaccessible page: the capture may read no
  // more of them than Direct3D draws.
  const std::vector<uint8_t> strip = Pattern(11 * UpStrideSmall, 3), points = Pattern(10 * UpStrideSmall, 4);
  const std::vector<uint8_t> triangles = Pattern(4 * UpStrideLarge, 5), none = Pattern(UpStrideSmall, 6);
  // Each block holds just the vertices its draw needs: 10 lines of a strip take 11, 10 points take
  // 10, and 2 triangles of a strip take 4. Taking one vertex too many would touch the page behind
  // the block.
  R("DrawPrimitiveUP line strip", d->DrawPrimitiveUP(D3DPT_LINESTRIP, 10, AtEndOfPage(strip), UpStrideSmall));
  R("DrawPrimitiveUP points", d->DrawPrimitiveUP(D3DPT_POINTLIST, 10, AtEndOfPage(points), UpStrideSmall));
  R("DrawPrimitiveUP triangle strip", d->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, AtEndOfPage(triangles), UpStrideLarge));
  // Type 0 is no Direct3D primitive type, so there is no rule that turns 10 primitives into a
  // number of vertices. The block holds a single vertex, and a copy sized by the 10 would run past
  // it.
  R("DrawPrimitiveUP unknown type", d->DrawPrimitiveUP(static_cast<D3DPRIMITIVETYPE>(0), 10, AtEndOfPage(none), UpStrideSmall));
  const WORD upIndices[3] = {0, 1, 2};
  const XyzColor upVertices[3] = {{0, 0, 0, 0xFFFFFFFF}, {1, 0, 0, 0xFFFFFFFF}, {0, 1, 0, 0xFFFFFFFF}};
  // The runtime unbinds stream 0 and the index buffer after this call, as it does with stream 0
  // after DrawPrimitiveUP. The draws from buffers have to come first for that reason.
  R("DrawIndexedPrimitiveUP",
    d->DrawIndexedPrimitiveUP(D3DPT_TRIANGLELIST, 0, 3, 1, upIndices, D3DFMT_INDEX16, upVertices, sizeof(XyzColor)));
  R("EndScene", d->EndScene());

  R("ProcessVertices", d->ProcessVertices(0, 0, 4, o.processed, o.declaration, 0));
  // ProcessVertices has a u16 and a u32 form (WidthForU16OrU32): the call above, with 4 as its
  // largest number, fits the first, and a source start of 70000 needs the second.
  R("ProcessVertices wide", d->ProcessVertices(70000, 0, 1, o.processed, nullptr, 0));
  if (throughCapture) {  // the real runtime would take the object for one of its own
    ForeignObject foreign;
    HRESULT hr = d->ProcessVertices(0, 0, 1, reinterpret_cast<IDirect3DVertexBuffer9*>(&foreign), nullptr, 0);
    // Only a run through the capture writes this line. It carries the '#' because the other lines
    // are compared between the two runs.
    Line("#ProcessVertices foreign %08lX", static_cast<unsigned long>(hr));
  }

  // A rectangle patch reads four segment counts, one for each edge, and a triangle patch only the
  // first three.
  const float segments[4] = {1, 1, 1, 1};
  D3DRECTPATCH_INFO rect = {};
  D3DTRIPATCH_INFO tri = {};
  R("DrawRectPatch", d->DrawRectPatch(1, segments, &rect));
  R("DrawTriPatch", d->DrawTriPatch(2, segments, &tri));
  R("DeletePatch", d->DeletePatch(1));
}

// Unbinds the resources and releases all the game holds, the device last with the shaders and
// the declaration still bound: every intercept then dies, the device's destruction record last.
void Finish(Game& g, Objects& o) {
  IDirect3DDevice9* d = g.device;
  R("SetStreamSource unbind", d->SetStreamSource(0, nullptr, 0, 0));
  R("SetIndices unbind", d->SetIndices(nullptr));
  // The samplers on which Textures left something bound. While a texture is bound, the game's
  // Release is not the last one on it.
  const DWORD samplers[] = {0, 1, D3DVERTEXTEXTURESAMPLER1};
  for (DWORD sampler : samplers) R("SetTexture unbind", d->SetTexture(sampler, nullptr));
  // Draws took both shaders off, so they are bound again before the loop below drops the game's
  // references. The device's bindings then keep them until its own release, and afterwards these
  // pointers must not be used.
  R("SetVertexShader bind", d->SetVertexShader(o.vertexShader));
  R("SetPixelShader bind", d->SetPixelShader(o.pixelShader));
  IUnknown* held[] = {o.cursor, o.target, o.targetDepth, o.image, o.screen, o.texture, o.sourceTexture,
                      o.destinationTexture, o.volume, o.cube, o.vertices, o.indices, o.processed,
                      o.declaration, o.vertexShader, o.pixelShader, o.backBuffer, o.depth};
  // A creation that failed left null, which prints as 99. The number and order of the lines stay
  // the same, so a failure shows up in its own place.
  for (IUnknown* object : held) Line("#release %lu", object ? object->Release() : 99ul);
  if (o.foreignSurface) o.foreignSurface->Release();
  Line("device Release %lu", d->Release());
  // What the device's end flushed, before the process ends and closes the streams.
  CopyFileA("comstream.rbq", "comstream_at_device_end.rbq", FALSE);
  // FALSE lets the copy replace one from an earlier run. The result is ignored, so a run that
  // produced no such file simply goes on.
  CopyFileA("bufstream.rbq", "bufstream_at_device_end.rbq", FALSE);
  Line("#d3d Release %lu", g.d3d->Release());
}

// The order matters, since `o` carries objects from step to step: SwapChains provides the foreign
// surface for Surfaces, and Shaders the declaration that Draws gives to ProcessVertices.
// SwapChains also calls Reset, which has to come before default-pool resources exist. After Finish
// the pointers in `g` and `o` are no longer valid.
void Calls(Game& g) {
  Objects o;
  DeviceQueries(g);
  SwapChains(g, o);
  StateBlocks(g);  // before any resource, which a state block would keep alive
  Surfaces(g, o);
  Textures(g, o);
  States(g);
  Shaders(g, o);
  Draws(g, o);
  Finish(g, o);
}

// ---- getters: what the runtime reports, not what the game set last --------------------------

// Which of the game's objects `got` is: "a", "b", "null" or "other" (the runtime's own).
template <class T>
const char* Which(T* got, T* a, T* b) {
  // Null is tested first because `a` or `b` is itself null when its creation failed, and a null
  // answer would then be reported as that object.
  if (!got) return "null";
  if (got == a) return "a";
  if (got == b) return "b";
  return "other";
}

// Prints what a getter returns as one of the words of Which, or "-" when it failed, since the
// pointer may then still hold the start value. For the same reason the reference is released only
// after a success. Pointer values never reach the line, so it can be compared between runs.
template <class T, class Get>
void ShowBound(const char* name, Get get, T* a, T* b) {
  T* got = reinterpret_cast<T*>(0x1234);
  HRESULT hr = get(&got);
  Line("%s %08lX %s", name, static_cast<unsigned long>(hr), SUCCEEDED(hr) ? Which(got, a, b) : "-");
  if (SUCCEEDED(hr) && got) got->Release();
}

// Like ShowBound, with the number of elements added, because "other" alone cannot tell two
// declarations of the runtime apart. GetDeclaration with a null array only reports the count, end
// marker included: `one` in Getters gives 2 and `two` gives 3. A failure or a null declaration
// prints 0.
void ShowDeclaration(IDirect3DDevice9* d, const char* name, IDirect3DVertexDeclaration9* a,
                     IDirect3DVertexDeclaration9* b) {
  IDirect3DVertexDeclaration9* got = reinterpret_cast<IDirect3DVertexDeclaration9*>(0x1234);
  HRESULT hr = d->GetVertexDeclaration(&got);
  UINT elements = 0;
  if (SUCCEEDED(hr) && got) got->GetDeclaration(nullptr, &elements);
  Line("%s %08lX %s elements %u", name, static_cast<unsigned long>(hr), SUCCEEDED(hr) ? Which(got, a, b) : "-",
       elements);
  if (SUCCEEDED(hr) && got) got->Release();
}

// Changes the bindings by ways other than a plain Set and prints after each what the getters hand
// out. Objects a and b are the known candidates, so an answer kept from the game's last Set would
// show up as the wrong letter.
void Getters(Game& g) {
  IDirect3DDevice9* d = g.device;
  const D3DVERTEXELEMENT9 one[] = {{0, 0, D3DDECLTYPE_FLOAT3, D3DDECLMETHOD_DEFAULT, D3DDECLUSAGE_POSITION, 0},
                                   D3DDECL_END()};
  const D3DVERTEXELEMENT9 two[] = {{0, 0, D3DDECLTYPE_FLOAT3, D3DDECLMETHOD_DEFAULT, D3DDECLUSAGE_POSITION, 0},
                                   {0, 12, D3DDECLTYPE_D3DCOLOR, D3DDECLMETHOD_DEFAULT, D3DDECLUSAGE_COLOR, 0},
                                   D3DDECL_END()};
  IDirect3DVertexDeclaration9 *declA = nullptr, *declB = nullptr;
  R("CreateVertexDeclaration a", d->CreateVertexDeclaration(one, &declA));
  R("CreateVertexDeclaration b", d->CreateVertexDeclaration(two, &declB));
  auto decl = [&](const char* name) { ShowDeclaration(d, name, declA, declB); };
  R("SetVertexDeclaration a", d->SetVertexDeclaration(declA));
  decl("GetVertexDeclaration set");
  // SetFVF replaces the bound declaration with one that the runtime makes for the format, so the
  // answer here is neither a nor b. Position, colour, one set of texture coordinates and the end
  // marker make 4 elements.
  R("SetFVF", d->SetFVF(D3DFVF_XYZ | D3DFVF_DIFFUSE | D3DFVF_TEX1));
  decl("GetVertexDeclaration after SetFVF");
  R("SetVertexDeclaration null", d->SetVertexDeclaration(nullptr));
  decl("GetVertexDeclaration null");
  R("SetFVF after null", d->SetFVF(D3DFVF_XYZ));
  decl("GetVertexDeclaration null then SetFVF");

  // The a and b shaders of each kind come from the same tokens. Nothing but the pointer tells them
  // apart, which is what Which compares.
  const std::vector<uint32_t> vsFunction = VertexShaderFunction(8), psFunction = PixelShaderFunction(8);
  IDirect3DVertexShader9 *vsA = nullptr, *vsB = nullptr;
  IDirect3DPixelShader9 *psA = nullptr, *psB = nullptr;
  R("CreateVertexShader a", d->CreateVertexShader(reinterpret_cast<const DWORD*>(vsFunction.data()), &vsA));
  R("CreateVertexShader b", d->CreateVertexShader(reinterpret_cast<const DWORD*>(vsFunction.data()), &vsB));
  R("CreatePixelShader a", d->CreatePixelShader(reinterpret_cast<const DWORD*>(psFunction.data()), &psA));
  R("CreatePixelShader b", d->CreatePixelShader(reinterpret_cast<const DWORD*>(psFunction.data()), &psB));
  // Prints three lines for one moment: vertex shader, pixel shader and declaration. The joined
  // names are temporaries that live until the call they are passed to returns, so their c_str()
  // pointers stay valid long enough.
  auto shaders = [&](const char* name) {
    std::string n = name;
    ShowBound((n + " vs").c_str(), [&](IDirect3DVertexShader9** out) { return d->GetVertexShader(out); }, vsA, vsB);
    ShowBound((n + " ps").c_str(), [&](IDirect3DPixelShader9** out) { return d->GetPixelShader(out); }, psA, psB);
    decl((n + " decl").c_str());
  };
  d->SetVertexShader(vsA);
  d->SetPixelShader(psA);
  d->SetVertexDeclaration(declA);
  shaders("set a");
  // A game may overwrite the method table of what it binds: the runtime never calls through it.
  {
    // A COM object starts with the pointer to its method table. It is replaced for the single
    // SetVertexShader call and put back before anything else, because the Release inside `shaders`
    // goes through the table and would jump to the bad address.
    void** table = reinterpret_cast<void**>(vsB);
    void* saved = *table;
    *table = reinterpret_cast<void*>(0xdeadbeef);
    HRESULT hr = d->SetVertexShader(vsB);
    *table = saved;
    Line("SetVertexShader overwritten table %08lX", static_cast<unsigned long>(hr));
    shaders("overwritten b");
    d->SetVertexShader(vsA);
  }
  // A state block recorded with b, then a set again: applying the block binds b.
  R("BeginStateBlock", d->BeginStateBlock());
  // The runtime puts these three calls into the block being recorded, and the device itself keeps
  // a. The getters are asked once during the recording and once after it.
  d->SetVertexShader(vsB);
  d->SetPixelShader(psB);
  d->SetVertexDeclaration(declB);
  shaders("recording b");
  IDirect3DStateBlock9* block = nullptr;
  R("EndStateBlock", d->EndStateBlock(&block));
  shaders("recorded b");
  // Sets a once more, so that a "b" after Apply can only have come from the block.
  d->SetVertexShader(vsA);
  d->SetPixelShader(psA);
  d->SetVertexDeclaration(declA);
  if (block) R("Apply", block->Apply());
  shaders("applied b");
  // A captured block of everything takes back what is bound now.
  IDirect3DStateBlock9* all = nullptr;
  // A block of type D3DSBT_ALL takes the current state when it is created, which is b after the
  // Apply above. The bindings are then cleared, and applying the block has to bring b back.
  R("CreateStateBlock", d->CreateStateBlock(D3DSBT_ALL, &all));
  d->SetVertexShader(nullptr);
  d->SetPixelShader(nullptr);
  d->SetVertexDeclaration(nullptr);
  shaders("cleared");
  if (all) R("Apply all", all->Apply());
  shaders("applied all");
  // Both blocks hold on to b's objects. They have to be gone before the loops below, which release
  // those objects until their count reads 0.
  if (all) all->Release();
  if (block) block->Release();

  // A game that releases a bound object until its count says 0, then binds something else:
  // the binding must not touch what the game gave back.
  R("SetVertexShader b", d->SetVertexShader(vsB));
  R("SetVertexDeclaration b", d->SetVertexDeclaration(declB));
  // The count starts at 1 so that the loop is entered, and is set to 1 again for the declaration
  // because the first loop may leave it at 0. Each loop stops at 0, since one more call would go
  // to an object already given back, and after 8 calls in any case.
  ULONG count = 1;
  for (int i = 0; i < 8 && count; ++i) count = vsB->Release();
  Line("vs b released to %lu", count);
  count = 1;
  for (int i = 0; i < 8 && count; ++i) count = declB->Release();
  Line("decl b released to %lu", count);
  R("SetVertexShader a again", d->SetVertexShader(vsA));
  R("SetVertexDeclaration a again", d->SetVertexDeclaration(declA));
  shaders("rebound a");
  // Unbinds everything first, so that the releases below are not outlived by a binding. vsB and
  // declB are missing from those releases because the loops above already gave them back.
  d->SetVertexShader(nullptr);
  d->SetPixelShader(nullptr);
  d->SetVertexDeclaration(nullptr);
  vsA->Release();
  psA->Release();
  psB->Release();
  declA->Release();

  // Failing getters and null out-pointers.
  IDirect3DSurface9* surface = reinterpret_cast<IDirect3DSurface9*>(0x1234);
  // Three calls here ask for what does not exist: back buffer 5 of one, render target 3, which was
  // not set, and surface level 4 of a texture with a single level. The start value is put back
  // before each, so the printed flag belongs to that call and not to the one before.
  HRESULT hr = d->GetBackBuffer(0, 5, D3DBACKBUFFER_TYPE_MONO, &surface);
  Line("GetBackBuffer missing %08lX null %d", static_cast<unsigned long>(hr), surface == nullptr);
  surface = reinterpret_cast<IDirect3DSurface9*>(0x1234);
  hr = d->GetRenderTarget(3, &surface);
  Line("GetRenderTarget missing %08lX null %d", static_cast<unsigned long>(hr), surface == nullptr);
  IDirect3DSurface9* backBuffer = nullptr;
  R("GetBackBuffer", d->GetBackBuffer(0, 0, D3DBACKBUFFER_TYPE_MONO, &backBuffer));
  IDirect3DTexture9* texture = nullptr;
  R("CreateTexture", d->CreateTexture(8, 8, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &texture, nullptr));
  if (texture) {
    surface = reinterpret_cast<IDirect3DSurface9*>(0x1234);
    hr = texture->GetSurfaceLevel(4, &surface);
    Line("GetSurfaceLevel missing %08lX null %d", static_cast<unsigned long>(hr), surface == nullptr);
    IDirect3DSurface9* level = nullptr;
    R("GetSurfaceLevel", texture->GetSurfaceLevel(0, &level));
    if (level) {
      void* container = reinterpret_cast<void*>(0x1234);
      // The container of a level is its texture, which is no surface, so this request is refused.
      // The two requests below, for the texture interface and for IUnknown, both have to give the
      // texture itself, each with a new reference to release.
      hr = level->GetContainer(IID_IDirect3DSurface9, &container);
      Line("GetContainer wrong %08lX null %d", static_cast<unsigned long>(hr), container == nullptr);
      container = nullptr;
      R("GetContainer", level->GetContainer(IID_IDirect3DTexture9, &container));
      Line("GetContainer same %d", container == texture);
      if (container) static_cast<IUnknown*>(container)->Release();
      container = nullptr;
      R("GetContainer unknown", level->GetContainer(IID_IUnknown, &container));
      Line("GetContainer unknown same %d", container == static_cast<IUnknown*>(texture));
      if (container) static_cast<IUnknown*>(container)->Release();
      level->Release();
    }
    // A game may overwrite the method table of a texture it binds: the runtime never calls
    // through it.
    void** table = reinterpret_cast<void**>(texture);
    void* saved = *table;
    *table = reinterpret_cast<void*>(0xdeadbeef);
    hr = d->SetTexture(0, texture);
    *table = saved;
    Line("SetTexture overwritten table %08lX", static_cast<unsigned long>(hr));
    d->SetTexture(0, nullptr);
    texture->Release();
  }
  if (backBuffer) backBuffer->Release();
  // A buffer lock hands out the buffer's own memory: aligned as the runtime aligns it, and a
  // write past the locked range (the memory is the buffer's) lands in the buffer.
  IDirect3DVertexBuffer9* vb = nullptr;
  R("CreateVertexBuffer", d->CreateVertexBuffer(1024, 0, 0, D3DPOOL_MANAGED, &vb, nullptr));
  if (vb) {
    void* data = nullptr;
    R("Lock", vb->Lock(0, 16, &data, 0));
    if (data) {
      Line("Lock aligned %d", (reinterpret_cast<uintptr_t>(data) & 15) == 0);
      // Only 16 bytes were locked, but byte 512 still lies inside the 1024 of the buffer. The
      // second lock begins at 512, so its first byte reads 5A if the first lock handed out the
      // buffer's own memory, and something else if it handed out a copy of the range.
      static_cast<uint8_t*>(static_cast<void*>(data))[512] = 0x5A;
    }
    vb->Unlock();
    data = nullptr;
    R("Lock read", vb->Lock(512, 4, &data, D3DLOCK_READONLY));
    if (data) Line("Lock past the range holds %02X", static_cast<uint8_t*>(static_cast<void*>(data))[0]);
    vb->Unlock();
    vb->Release();
  }
  Line("#device Release %lu", d->Release());
  Line("#d3d Release %lu", g.d3d->Release());
}

// ---- frames: presents, Scroll Lock and the marker square ---------------------------------

void ScrollLock(bool down) { keybd_event(VK_SCROLL, 0x46, down ? 0 : KEYEVENTF_KEYUP, 0); }

// Frames 1 to 3 untouched; frame 4 pressed and held (the marker switches on after its
// Present); frame 5 still held; frame 6 released; frame 7 pressed and released again before
// its Present; frame 8 pressed (the marker switches off); frame 9 released.
void KeyBeforeFrame(int frame) {
  // The presses in frames 4 and 8 have their releases in frames 6 and 9, and frame 7 does both at
  // once. The key is therefore up when the scenario ends, which matters because keybd_event acts
  // on the whole session and not just on this program.
  switch (frame) {
    case 4: case 8: ScrollLock(true); break;
    case 6: case 9: ScrollLock(false); break;
    case 7: ScrollLock(true); ScrollLock(false); break;
    default: break;
  }
}

// Clears the back buffer blue, presents it and reads back what the Present showed (the swap
// effect keeps the presented picture in the back buffer): the top-left pixel and whether the
// 8 x 8 corner square has one colour with blue just outside it.
void PresentAndShow(IDirect3DDevice9* d, IDirect3DSurface9* backBuffer, IDirect3DSurface9* image, const char* name,
                    int frame) {
  // The back buffer still holds the last presented picture, with the square if there was one.
  // Without a full clear, an old square would be taken for a new one.
  d->Clear(0, nullptr, D3DCLEAR_TARGET, FrameColor, 1.0f, 0);
  HRESULT hr = d->Present(nullptr, nullptr, nullptr, nullptr);
  d->GetRenderTargetData(backBuffer, image);
  D3DLOCKED_RECT lr;
  // Both stay 0 when the image cannot be locked, and the line is written all the same.
  DWORD corner = 0, inside = 0;
  if (SUCCEEDED(image->LockRect(&lr, nullptr, D3DLOCK_READONLY))) {
    const uint8_t* bits = static_cast<const uint8_t*>(lr.pBits);
    corner = reinterpret_cast<const DWORD*>(bits)[0] & 0xFFFFFF;
    // Pixel (7, 7) is the last one of the square and (8, 8) the first beyond its corner. The pitch
    // counts bytes, so the row is added before the cast to 32-bit pixels, and the mask drops the
    // top byte, which a format without alpha leaves undefined. A frame without a marker is blue at
    // all three places and also gives 1: only the corner colour tells the two apart.
    DWORD edge = reinterpret_cast<const DWORD*>(bits + 7 * lr.Pitch)[7] & 0xFFFFFF;
    DWORD outside = reinterpret_cast<const DWORD*>(bits + 8 * lr.Pitch)[8] & 0xFFFFFF;
    inside = edge == corner && outside == (FrameColor & 0xFFFFFF) ? 1 : 0;
    image->UnlockRect();
  }
  Line("%s %d %08lX corner %06lX square %lu", name, frame, static_cast<unsigned long>(hr),
       static_cast<unsigned long>(corner), static_cast<unsigned long>(inside));
}

// The back buffer and the system-memory image its pixels are copied to. `create` can succeed
// halfway, and Frames calls `release` even then, so each pointer is tested on its own.
struct PresentTarget {
  IDirect3DSurface9* backBuffer = nullptr;
  IDirect3DSurface9* image = nullptr;
  bool create(Game& g) {
    R("GetBackBuffer", g.device->GetBackBuffer(0, 0, D3DBACKBUFFER_TYPE_MONO, &backBuffer));
    R("CreateOffscreenPlainSurface", g.device->CreateOffscreenPlainSurface(
                                         BackBufferSize, BackBufferSize, g.displayFormat, D3DPOOL_SYSTEMMEM, &image,
                                         nullptr));
    return backBuffer && image;
  }
  void release() {
    if (image) image->Release();
    if (backBuffer) backBuffer->Release();
  }
};

// Frames count from 1 because KeyBeforeFrame names them that way, and the key changes before the
// Present of the same number. The target is released ahead of the device: the two counts at the
// end carry no '#', so they have to be the same in both runs.
void Frames(Game& g) {
  PresentTarget target;
  if (target.create(g)) {
    for (int frame = 1; frame <= 9; ++frame) {
      KeyBeforeFrame(frame);
      PresentAndShow(g.device, target.backBuffer, target.image, "frame", frame);
    }
  }
  target.release();
  Line("device Release %lu", g.device->Release());
  Line("d3d Release %lu", g.d3d->Release());
}

// Only those that Wine's runtime answers: it writes through the null of the others, as a game
// that makes such a call finds without capture too.
void NullOut(Game& g) {
  IDirect3DDevice9* d = g.device;
  UINT offset = 0, stride = 0;
  Line("null GetRenderTarget %08lX", static_cast<unsigned long>(d->GetRenderTarget(0, nullptr)));
  Line("null GetDepthStencilSurface %08lX", static_cast<unsigned long>(d->GetDepthStencilSurface(nullptr)));
  // Only the buffer pointer is null here; offset and stride are valid, so the line shows how that
  // one argument is answered.
  Line("null GetStreamSource %08lX", static_cast<unsigned long>(d->GetStreamSource(0, nullptr, &offset, &stride)));
  Line("null GetIndices %08lX", static_cast<unsigned long>(d->GetIndices(nullptr)));
  Line("null GetPixelShader %08lX", static_cast<unsigned long>(d->GetPixelShader(nullptr)));
  Line("null GetVertexDeclaration %08lX", static_cast<unsigned long>(d->GetVertexDeclaration(nullptr)));
  Line("null GetTexture %08lX", static_cast<unsigned long>(d->GetTexture(0, nullptr)));
  Line("null GetDirect3D %08lX", static_cast<unsigned long>(d->GetDirect3D(nullptr)));
  Line("#device Release %lu", d->Release());
  Line("#d3d Release %lu", g.d3d->Release());
}

// Presents in turn from a Direct3D 9 and a Direct3D 8 device. The key is up again before the first
// Direct3D 8 frame, so a square there comes from the switch made on the other device. The last
// Direct3D 9 frame then shows whether switching off on the Direct3D 8 side reached back.
void Shared(Game& g) {
  PresentTarget target;
  if (!target.create(g)) return;
  ScrollLock(true);
  PresentAndShow(g.device, target.backBuffer, target.image, "direct3d9 frame", 1);  // switches the marker on
  ScrollLock(false);
  // Gives the Direct3D 8 device a window of its own, under the same class name that Setup passes
  // to CreateGameWindow.
  HWND window = CreateWindowExA(0, "device9_game", "device8", WS_POPUP | WS_VISIBLE, 100, 0, BackBufferSize,
                                BackBufferSize, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
  MarkerDevice8 device8;
  // Takes the module that Setup loaded rather than loading one again, so that both devices come
  // from the same library in the process.
  if (device8.create(g.module, window, BackBufferSize)) {
    for (int frame = 1; frame <= 2; ++frame) {
      if (frame == 2) ScrollLock(true);  // switches the marker off after this Present
      uint32_t corner = 0;
      bool square = false;
      HRESULT hr = device8.presentAndRead(FrameColor, &corner, &square);
      Line("direct3d8 frame %d %08lX corner %06lX square %d", frame, static_cast<unsigned long>(hr),
           static_cast<unsigned long>(corner), square ? 1 : 0);
    }
    ScrollLock(false);
  }
  Line("direct3d8 device Release %lu", device8.release());
  PresentAndShow(g.device, target.backBuffer, target.image, "direct3d9 frame", 2);
  target.release();
  Line("device Release %lu", g.device->Release());
  Line("d3d Release %lu", g.d3d->Release());
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) return 2;
  // Has to come before Setup, which writes lines of its own and whose failure is reported in the
  // same file.
  if (!OpenObserved()) return 2;
  Game g;
  if (!Setup(g, argv[2])) {
    Line("setup failed");
    return 1;
  }
  // The name is looked at only after the device exists, so an unknown scenario still goes through
  // Setup. It ends with exit code 2, as do missing arguments and an output file that could not be
  // opened.
  std::string scenario = argv[1];
  if (scenario == "calls") Calls(g);
  else if (scenario == "frames") Frames(g);
  else if (scenario == "shared") Shared(g);
  else if (scenario == "getters") Getters(g);
  else if (scenario == "null_out") NullOut(g);
  else return 2;
  CloseObserved();
  return 0;
}
