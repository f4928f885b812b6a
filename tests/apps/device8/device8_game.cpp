// A Direct3D 8 program that acts as a game for the device intercept tests.
//
//   device8_game.exe SCENARIO LIBRARY
//
// LIBRARY is the file whose Direct3DCreate8 the game uses: Tamsel.dll of the build, or
// "system" for the real d3d8.dll of the system directory. SCENARIO is one of
//   calls    every IDirect3DDevice8 method, grouped by kind, with the boundary values of the
//            record widths;
//   handles  shader and state-block handles as the game sees them, FIFO reuse, FVF codes;
//   getters  shader handles once the runtime's binding differs from the game's last Set (state
//            blocks applied, recorded), failing getters;
//   frames   nine presents with Scroll Lock pressed and released in between, and the pixels
//            each presented frame showed.
// The game writes "observed.txt" into its current directory: one line per result. Lines that
// start with '#' hold what differs between a run through the capture library and one on the
// real runtime (handles, pointers, window handles, bytes the tests need); all other lines are
// the same in both runs. Exit code 0, or 1 when the device could not be set up.
#include <windows.h>
#include <d3d8.h>

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "game8_data.h"
#include "observed_lines.h"

using namespace game8;

namespace {

// Drives a Direct3D 8 device through scripted call sequences and logs every result, so that two
// runs can be compared line by line. main has Setup fill one Game with window, IDirect3D8 and
// device, then hands it to a single scenario, which does its own releases, device before
// IDirect3D8. In the calls scenario the groups pass resources on through one Objects, so their
// order matters. The only state outside these structs is throughCapture, which Setup fills in and
// Draws reads to leave out a call that only the capture library can take.
bool throughCapture = false;

// Plain COM pointers without a destructor: nothing is released when a Game goes out of scope, so
// each scenario has to balance its own references.
struct Game {
  HWND window = nullptr;
  IDirect3D8* d3d = nullptr;
  IDirect3DDevice8* device = nullptr;
  D3DPRESENT_PARAMETERS pp = {};
  D3DFORMAT displayFormat = D3DFMT_X8R8G8B8;
};

// Stops at the first step that fails and leaves what it got so far in g. The caller must not use
// g.device unless this returned true.
bool Setup(Game& g, const char* library) {
  g.window = CreateGameWindow("device8_game", BackBufferSize);
  if (!g.window) return false;

  HMODULE module = LoadDirect3DLibrary(library, "d3d8.dll", &throughCapture);
  typedef IDirect3D8*(WINAPI * CreateFn)(UINT);
  // A library that failed to load and one without the export both end as a null create, which
  // leaves g.d3d null, so the single check below covers both cases.
  CreateFn create = module ? reinterpret_cast<CreateFn>(GetProcAddress(module, "Direct3DCreate8")) : nullptr;
  g.d3d = create ? create(D3D_SDK_VERSION) : nullptr;
  if (!g.d3d) return false;

  // A windowed Direct3D 8 back buffer has to use the format of the current display mode, so the
  // mode is asked first. The format is also kept in g.displayFormat, because the scenarios need
  // image surfaces that CopyRects can fill from the back buffer, and CopyRects does not convert
  // formats.
  D3DDISPLAYMODE mode;
  if (FAILED(g.d3d->GetAdapterDisplayMode(D3DADAPTER_DEFAULT, &mode))) return false;
  g.displayFormat = mode.Format;
  g.pp.BackBufferWidth = g.pp.BackBufferHeight = BackBufferSize;
  g.pp.BackBufferFormat = mode.Format;
  // The copy swap effect below permits exactly one back buffer. Index 0 is therefore the only
  // valid one, and the scenarios use higher indices to provoke failing getters.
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
  Line("#window %08lX", static_cast<unsigned long>(reinterpret_cast<uintptr_t>(g.window)));
  // The zeroed array together with the size less one keeps a terminating zero in place, even when
  // the name fills the buffer or the call fails.
  char desktop[256] = {};
  GetUserObjectInformationA(GetThreadDesktop(GetCurrentThreadId()), UOI_NAME, desktop, sizeof(desktop) - 1, nullptr);
  Line("#desktop %s", desktop);
  // Logged after CreateDevice, which may write into the structure, so the dump shows the
  // parameters as the call left them and not as they were passed.
  Hex("present", &g.pp, sizeof(g.pp));
  return true;
}

// ---- calls: every method ----------------------------------------------------------------

struct Objects {
  // All pointers start null, so that Finish can tell an object that was created from one whose
  // creation failed. Each non-null member holds one reference of the game's own.
  IDirect3DSurface8 *cursor = nullptr, *backBuffer = nullptr, *depth = nullptr, *target = nullptr;
  IDirect3DSurface8 *targetDepth = nullptr, *image = nullptr, *screen = nullptr, *foreignSurface = nullptr;
  IDirect3DTexture8 *texture = nullptr, *targetTexture = nullptr;
  IDirect3DVolumeTexture8* volume = nullptr;
  IDirect3DCubeTexture8* cube = nullptr;
  IDirect3DVertexBuffer8 *vertices = nullptr, *processed = nullptr;
  IDirect3DIndexBuffer8* indices = nullptr;
};

// Needs nothing but the device and leaves its reference count as it was: each successful
// QueryInterface is matched by a Release, and so is the AddRef at the end.
void DeviceQueries(Game& g) {
  IDirect3DDevice8* d = g.device;
  R("TestCooperativeLevel", d->TestCooperativeLevel());
  Line("GetAvailableTextureMem %u", d->GetAvailableTextureMem());
  R("ResourceManagerDiscardBytes", d->ResourceManagerDiscardBytes(0));
  // GetDirect3D adds a reference to the object it returns. The Release here gives it back, and the
  // count it logs shows whether the references balance.
  IDirect3D8* owner = nullptr;
  R("GetDirect3D", d->GetDirect3D(&owner));
  Line("GetDirect3D same %d", owner == g.d3d);
  if (owner) Line("GetDirect3D Release %lu", owner->Release());
  D3DCAPS8 caps;
  R("GetDeviceCaps", d->GetDeviceCaps(&caps));
  Line("caps %08X", Fnv(&caps, sizeof(caps)));
  D3DDISPLAYMODE mode;
  R("GetDisplayMode", d->GetDisplayMode(&mode));
  Line("mode %u %u %u", mode.Width, mode.Height, static_cast<unsigned>(mode.Format));
  D3DDEVICE_CREATION_PARAMETERS creation;
  R("GetCreationParameters", d->GetCreationParameters(&creation));
  Line("creation %u %u %lu", creation.AdapterOrdinal, static_cast<unsigned>(creation.DeviceType),
       static_cast<unsigned long>(creation.BehaviorFlags));
  // The scan line position changes from one moment to the next, so only the result code is logged
  // and not the contents.
  D3DRASTER_STATUS raster;
  R("GetRasterStatus", d->GetRasterStatus(&raster));
  D3DGAMMARAMP ramp;
  // Fills the ramp with the identity before the getter runs: 257 spreads 0..255 over the full 16
  // bits, as 255 * 257 = 65535. If the getter writes nothing, the SetGammaRamp below still sets a
  // usable ramp instead of stack contents.
  for (int i = 0; i < 256; ++i) ramp.red[i] = ramp.green[i] = ramp.blue[i] = static_cast<WORD>(i * 257);
  d->GetGammaRamp(&ramp);
  Hex("ramp", &ramp, sizeof(ramp));
  d->SetGammaRamp(0, &ramp);  // the ramp in force: the display stays as it is
  DWORD passes = 0;
  R("ValidateDevice", d->ValidateDevice(&passes));
  uint8_t info[64] = {};
  R("GetInfo", d->GetInfo(4, info, sizeof(info)));

  void* same = nullptr;
  R("QueryInterface device", d->QueryInterface(IID_IDirect3DDevice8, &same));
  Line("QueryInterface same %d", same == d);
  // The reference that QueryInterface added is given back through d, which is the same object
  // whenever the line above logged 1.
  if (same) Line("QueryInterface Release %lu", d->Release());
  R("QueryInterface unknown", d->QueryInterface(IID_IUnknown, &same));
  if (same) d->Release();
  // A non-null marker, so the line after the call shows whether a refused QueryInterface really
  // cleared the pointer or merely left it alone.
  same = reinterpret_cast<void*>(1);
  R("QueryInterface texture", d->QueryInterface(IID_IDirect3DTexture8, &same));
  Line("QueryInterface texture null %d", same == nullptr);
  Line("AddRef %lu", d->AddRef());
  Line("Release %lu", d->Release());
}

// Resets the device, then gets the one surface that the later groups pass in as a foreign object.
// It has to run while no default-pool resource exists, since Reset fails as long as one is alive.
void SwapChains(Game& g, Objects& o) {
  IDirect3DDevice8* d = g.device;
  // A copy, because Reset and CreateAdditionalSwapChain may both write into the parameters. It is
  // taken afresh from g.pp before the second call so that both start from the same values.
  D3DPRESENT_PARAMETERS pp = g.pp;
  R("Reset", d->Reset(&pp));
  pp = g.pp;
  IDirect3DSwapChain8* swap = nullptr;
  R("CreateAdditionalSwapChain", d->CreateAdditionalSwapChain(&pp, &swap));
  // The real swap chain's back buffer is a surface that no intercept wraps.
  if (swap) {
    // The reference to this surface outlives the swap chain pointer released next. Surfaces uses
    // it as an argument in several calls and Finish releases it.
    R("swap GetBackBuffer", swap->GetBackBuffer(0, D3DBACKBUFFER_TYPE_MONO, &o.foreignSurface));
    swap->Release();
  }
  R("Present", d->Present(nullptr, nullptr, nullptr, nullptr));
}

// Relies on SwapChains for o.foreignSurface. Each kind of call is made with the game's own
// surfaces and again with the foreign one, so both paths of an argument are exercised.
void Surfaces(Game& g, Objects& o) {
  IDirect3DDevice8* d = g.device;
  R("CreateImageSurface cursor", d->CreateImageSurface(32, 32, D3DFMT_A8R8G8B8, &o.cursor));
  R("SetCursorProperties", d->SetCursorProperties(0, 0, o.cursor));
  R("SetCursorProperties foreign", d->SetCursorProperties(1, 1, o.foreignSurface));
  d->SetCursorPosition(10, 20, 0);
  Line("ShowCursor %d", d->ShowCursor(FALSE));

  R("GetBackBuffer", d->GetBackBuffer(0, D3DBACKBUFFER_TYPE_MONO, &o.backBuffer));
  // GetBackBuffer adds a reference on each call. The second pointer only serves the identity check
  // and is released at once, which leaves o.backBuffer with a single reference.
  IDirect3DSurface8* again = nullptr;
  R("GetBackBuffer again", d->GetBackBuffer(0, D3DBACKBUFFER_TYPE_MONO, &again));
  Line("GetBackBuffer same %d", again == o.backBuffer);
  if (again) again->Release();
  IDirect3DSurface8* target = nullptr;
  R("GetRenderTarget", d->GetRenderTarget(&target));
  Line("GetRenderTarget same %d", target == o.backBuffer);
  if (target) target->Release();
  R("GetDepthStencilSurface", d->GetDepthStencilSurface(&o.depth));
  // A recognisable non-null value, neither null nor a real surface. Only back buffer 0 exists, so
  // index 5 fails, and the line below tells whether the failing call wrote to the pointer.
  IDirect3DSurface8* untouched = reinterpret_cast<IDirect3DSurface8*>(0x1234);
  R("GetBackBuffer missing", d->GetBackBuffer(5, D3DBACKBUFFER_TYPE_MONO, &untouched));
  Line("#GetBackBuffer missing untouched %d", untouched == reinterpret_cast<IDirect3DSurface8*>(0x1234));

  R("CreateRenderTarget", d->CreateRenderTarget(64, 64, D3DFMT_A8R8G8B8, D3DMULTISAMPLE_NONE, TRUE, &o.target));
  R("CreateDepthStencilSurface", d->CreateDepthStencilSurface(64, 64, D3DFMT_D24S8, D3DMULTISAMPLE_NONE, &o.targetDepth));
  R("CreateImageSurface", d->CreateImageSurface(64, 64, D3DFMT_A8R8G8B8, &o.image));
  // The depth surface has the size of the target, 64 by 64, as a depth buffer may not be smaller
  // than the colour target it is used with.
  R("SetRenderTarget", d->SetRenderTarget(o.target, o.targetDepth));
  R("SetRenderTarget foreign target", d->SetRenderTarget(o.foreignSurface, nullptr));
  // Each attempt with a foreign surface is followed by a return to the back buffer and its depth
  // surface. Whether the attempt worked or not, the clears and draws of the later groups then have
  // a known target.
  R("SetRenderTarget back", d->SetRenderTarget(o.backBuffer, o.depth));
  R("SetRenderTarget foreign depth", d->SetRenderTarget(o.backBuffer, o.foreignSurface));
  R("SetRenderTarget back again", d->SetRenderTarget(o.backBuffer, o.depth));

  // The rectangles differ in size and position so that a mix-up of fields would show. The second
  // is 16 wide and 24 high; placed at (30, 20) it ends at (46, 44), still inside the 64 by 64
  // image.
  const RECT rects[2] = {{0, 0, 8, 8}, {16, 16, 32, 40}};
  const POINT points[2] = {{1, 2}, {30, 20}};
  R("CopyRects", d->CopyRects(o.target, rects, 2, o.image, points));
  // Without destination points a rectangle lands at its own coordinates, so this one goes to (16,
  // 16).
  R("CopyRects no points", d->CopyRects(o.target, rects + 1, 1, o.image, nullptr));
  R("CopyRects whole", d->CopyRects(o.target, nullptr, 0, o.image, nullptr));
  R("CopyRects foreign source", d->CopyRects(o.foreignSurface, nullptr, 0, o.image, nullptr));
  R("CopyRects foreign destination", d->CopyRects(o.target, nullptr, 0, o.foreignSurface, nullptr));

  // GetFrontBuffer delivers the whole screen, converted to A8R8G8B8 whatever the display format
  // is. The destination therefore has the size of the screen and not of the window.
  R("CreateImageSurface screen", d->CreateImageSurface(ScreenWidth, ScreenHeight, D3DFMT_A8R8G8B8, &o.screen));
  R("GetFrontBuffer", d->GetFrontBuffer(o.screen));
  R("GetFrontBuffer foreign", d->GetFrontBuffer(o.foreignSurface));
  // Locked once so that its release cannot stall the device's (a known runtime fault).
  D3DLOCKED_RECT locked;
  RECT one = {0, 0, 1, 1};
  // R logs the result and also returns it, so one expression records the lock and decides whether
  // there is one to undo. A single pixel is enough, as the contents are not looked at.
  if (SUCCEEDED(R("screen LockRect", o.screen->LockRect(&locked, &one, D3DLOCK_READONLY)))) o.screen->UnlockRect();
}

// Creates one texture of each kind and passes the pointers that GetTexture returns back into other
// calls. Stages 0 and 1 stay bound at the end, and Finish unbinds them before it releases the
// textures.
void Textures(Game& g, Objects& o) {
  IDirect3DDevice8* d = g.device;
  R("CreateTexture", d->CreateTexture(16, 16, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_DEFAULT, &o.texture));
  R("CreateTexture target",
    d->CreateTexture(16, 16, 1, D3DUSAGE_RENDERTARGET, D3DFMT_A8R8G8B8, D3DPOOL_DEFAULT, &o.targetTexture));
  // Starts null, so the line below shows 1 both when the failing call clears the pointer and when
  // it leaves it alone. Only a call that stores something else would change it.
  IDirect3DTexture8* refused = nullptr;
  R("CreateTexture refused", d->CreateTexture(16, 16, 1, 0, static_cast<D3DFORMAT>(0x7FFFFFFF), D3DPOOL_MANAGED, &refused));
  Line("CreateTexture refused null %d", refused == nullptr);
  R("CreateVolumeTexture", d->CreateVolumeTexture(8, 8, 4, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &o.volume));
  R("CreateCubeTexture", d->CreateCubeTexture(8, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &o.cube));

  D3DSURFACE_DESC level;
  R("texture GetLevelDesc", o.texture->GetLevelDesc(0, &level));
  Line("#texture pool %u", static_cast<unsigned>(level.Pool));
  IDirect3DDevice8* owner = nullptr;
  // GetDevice adds a reference to the device, which has to be given back here. Otherwise the
  // device would outlive its last Release in Finish.
  R("texture GetDevice", o.texture->GetDevice(&owner));
  Line("texture GetDevice same %d", owner == d);
  if (owner) Line("#texture GetDevice Release %lu", owner->Release());

  R("SetTexture", d->SetTexture(0, o.texture));
  R("SetTexture cube", d->SetTexture(1, o.cube));
  // GetTexture adds a reference, so real stays valid for the calls that follow until it is
  // released further down. Binding it to stage 2 and using it as source and destination checks
  // that a pointer from a getter works like the one from CreateTexture.
  IDirect3DBaseTexture8* real = nullptr;
  R("GetTexture", d->GetTexture(0, &real));
  Line("GetTexture same %d", real == o.texture);
  R("SetTexture real", d->SetTexture(2, real));
  R("UpdateTexture", d->UpdateTexture(o.texture, o.targetTexture));
  R("UpdateTexture real source", d->UpdateTexture(real, o.targetTexture));
  R("UpdateTexture real destination", d->UpdateTexture(o.texture, real));
  if (real) real->Release();
  R("SetTexture none", d->SetTexture(2, nullptr));
  // Cube and volume textures come back as the objects that were set.
  IDirect3DBaseTexture8 *realCube = nullptr, *realVolume = nullptr;
  R("SetTexture volume", d->SetTexture(4, o.volume));
  R("GetTexture cube", d->GetTexture(1, &realCube));
  R("GetTexture volume", d->GetTexture(4, &realVolume));
  Line("GetTexture same cube %d volume %d", realCube == o.cube, realVolume == o.volume);
  R("SetTexture real cube", d->SetTexture(3, realCube));
  R("SetTexture real volume", d->SetTexture(5, realVolume));
  // Clears the three stages set just above: the cube in 3 and the volume in 4 and 5. A texture
  // left bound could be kept alive by the device beyond the game's own Release.
  for (DWORD stage = 3; stage <= 5; ++stage) R("SetTexture none", d->SetTexture(stage, nullptr));
  if (realCube) realCube->Release();
  if (realVolume) realVolume->Release();

  DWORD value = 0;
  R("GetTextureStageState", d->GetTextureStageState(0, D3DTSS_COLOROP, &value));
  Line("stage state %lu", static_cast<unsigned long>(value));
  R("SetTextureStageState", d->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_MODULATE));

  // 1024 bytes make exactly the 256 entries of 4 bytes that SetPaletteEntries reads.
  std::vector<uint8_t> palette = Pattern(1024, 1);
  R("SetPaletteEntries", d->SetPaletteEntries(0, reinterpret_cast<const PALETTEENTRY*>(palette.data())));
  PALETTEENTRY entries[256];
  R("GetPaletteEntries", d->GetPaletteEntries(0, entries));
  R("SetCurrentTexturePalette", d->SetCurrentTexturePalette(0));
  UINT current = 99;
  R("GetCurrentTexturePalette", d->GetCurrentTexturePalette(&current));
}

// Sets each kind of fixed-function state and reads it back. Large structures are logged as an Fnv
// value, which keeps a result on one line while a changed byte still shows.
void States(Game& g) {
  IDirect3DDevice8* d = g.device;
  R("SetRenderState", d->SetRenderState(D3DRS_LIGHTING, FALSE));
  // Neither TRUE nor FALSE, so a getter that succeeds without writing would show up as 7.
  DWORD value = 7;
  R("GetRenderState", d->GetRenderState(D3DRS_LIGHTING, &value));
  Line("render state %lu", static_cast<unsigned long>(value));

  std::vector<float> m = Floats(16, 1.0f);
  const D3DMATRIX* matrix = reinterpret_cast<const D3DMATRIX*>(m.data());
  D3DMATRIX got;
  R("SetTransform view", d->SetTransform(D3DTS_VIEW, matrix));
  R("SetTransform world 1", d->SetTransform(D3DTS_WORLDMATRIX(1), matrix));
  R("GetTransform view", d->GetTransform(D3DTS_VIEW, &got));
  Line("view %08X", Fnv(&got, sizeof(got)));
  // Multiplies into the world matrix that is in force, so the value read back depends on the
  // earlier state as well as on the argument.
  R("MultiplyTransform", d->MultiplyTransform(D3DTS_WORLD, matrix));
  R("GetTransform world", d->GetTransform(D3DTS_WORLD, &got));
  Line("world %08X", Fnv(&got, sizeof(got)));

  // This viewport stays set for the rest of the scenario, and the clears below and the draws in
  // Draws are clipped to it. It has to follow the SetRenderTarget calls of Surfaces, because each
  // of those resets the viewport.
  D3DVIEWPORT8 viewport = {0, 0, 64, 64, 0.0f, 1.0f};
  R("SetViewport", d->SetViewport(&viewport));
  R("GetViewport", d->GetViewport(&viewport));
  Line("viewport %lu %lu", static_cast<unsigned long>(viewport.Width), static_cast<unsigned long>(viewport.Height));
  // D3DMATERIAL8 is four colours of four floats and the power, 4 * 4 + 1 = 17 floats.
  std::vector<float> mf = Floats(17, 0.5f);
  R("SetMaterial", d->SetMaterial(reinterpret_cast<const D3DMATERIAL8*>(mf.data())));
  D3DMATERIAL8 material;
  R("GetMaterial", d->GetMaterial(&material));
  Line("material %08X", Fnv(&material, sizeof(material)));
  D3DLIGHT8 light = {};
  light.Type = D3DLIGHT_DIRECTIONAL;
  light.Diffuse.r = light.Diffuse.g = 1.0f;
  light.Direction.z = 1.0f;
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
  D3DCLIPSTATUS8 clip = {0, 0xFFFFFFFF};
  R("SetClipStatus", d->SetClipStatus(&clip));
  R("GetClipStatus", d->GetClipStatus(&clip));

  R("Clear all", d->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER | D3DCLEAR_STENCIL, ClearColor, 1.0f, 0));
  // No flag selects a buffer here, and the last clear below gives a count of 3 without rectangles.
  // Both are edge cases of the arguments, and what counts is the result code the runtime gives.
  R("Clear nothing", d->Clear(0, nullptr, 0, ClearColor, 1.0f, 0));
  const D3DRECT rects[2] = {{0, 0, 4, 4}, {8, 8, 16, 16}};
  R("Clear rects", d->Clear(2, rects, D3DCLEAR_TARGET, ClearColor, 0.0f, 0));
  R("Clear null rects", d->Clear(3, nullptr, D3DCLEAR_TARGET, ClearColor, 0.0f, 0));
}

// Covers both ways to get a block, recording and creating, and deletes both tokens before it
// returns.
void StateBlocks(Game& g) {
  IDirect3DDevice8* d = g.device;
  R("BeginStateBlock", d->BeginStateBlock());
  // Between BeginStateBlock and EndStateBlock the state goes into the block. CaptureStateBlock
  // later replaces the recorded value with the one the device then has, without changing which
  // states the block holds.
  R("SetRenderState in block", d->SetRenderState(D3DRS_ZENABLE, TRUE));
  DWORD recorded = 0, all = 0;
  R("EndStateBlock", d->EndStateBlock(&recorded));
  R("CreateStateBlock", d->CreateStateBlock(D3DSBT_ALL, &all));
  Line("#tokens %lu %lu", static_cast<unsigned long>(recorded), static_cast<unsigned long>(all));
  R("CaptureStateBlock", d->CaptureStateBlock(recorded));
  R("ApplyStateBlock", d->ApplyStateBlock(all));
  R("DeleteStateBlock", d->DeleteStateBlock(recorded));
  R("DeleteStateBlock all", d->DeleteStateBlock(all));
}

DWORD CreateVs(IDirect3DDevice8* d, const char* name, const std::vector<uint32_t>& decl,
               const std::vector<uint32_t>* function) {
  // Stays 0 when the creation fails without writing a handle. The handle goes into a line marked
  // with '#', since its number may differ between the two runs.
  DWORD handle = 0;
  // A null function asks for a fixed-function shader that has only a declaration, so null is a
  // valid argument here and not an error.
  R(name, d->CreateVertexShader(reinterpret_cast<const DWORD*>(decl.data()),
                                function ? reinterpret_cast<const DWORD*>(function->data()) : nullptr, &handle, 0));
  Line("#handle %s %lu", name, static_cast<unsigned long>(handle));
  return handle;
}

DWORD CreatePs(IDirect3DDevice8* d, const char* name, const std::vector<uint32_t>& function) {
  DWORD handle = 0;
  R(name, d->CreatePixelShader(reinterpret_cast<const DWORD*>(function.data()), &handle));
  Line("#handle %s %lu", name, static_cast<unsigned long>(handle));
  return handle;
}

// Creates shaders of many lengths and sets constants at the edges of the register range. Each
// shader is deleted again before the function returns, and one that was bound is first replaced by
// an FVF code or by 0.
void Shaders(Game& g) {
  IDirect3DDevice8* d = g.device;
  const std::vector<uint32_t> decl = Declaration(3), func = VertexShaderFunction(5);
  DWORD vs = CreateVs(d, "CreateVertexShader", decl, &func);
  R("SetVertexShader", d->SetVertexShader(vs));
  DWORD handle = 0;
  R("GetVertexShader", d->GetVertexShader(&handle));
  Line("#GetVertexShader %lu", static_cast<unsigned long>(handle));
  // Room for 300 constants of 16 bytes, 4800 bytes in all. The largest count passed below is 256,
  // that is 4096 bytes, so even calls with an invalid register range point at enough readable
  // memory.
  std::vector<uint8_t> constants = Pattern(300 * 16, 2);
  const void* c = constants.data();
  R("SetVertexShaderConstant 0 4", d->SetVertexShaderConstant(0, c, 4));
  // Register 255 is the last that fits in one byte and 256 the first that does not; a count of 256
  // crosses the same edge. The range 250 to 259 starts below it and ends above.
  R("SetVertexShaderConstant 255 1", d->SetVertexShaderConstant(255, c, 1));
  R("SetVertexShaderConstant 256 1", d->SetVertexShaderConstant(256, c, 1));
  R("SetVertexShaderConstant 0 256", d->SetVertexShaderConstant(0, c, 256));
  R("SetVertexShaderConstant 250 10", d->SetVertexShaderConstant(250, c, 10));
  uint8_t got[64];
  R("GetVertexShaderConstant", d->GetVertexShaderConstant(0, got, 4));
  Line("vs constants %08X", Fnv(got, sizeof(got)));
  // With a null buffer the call only reports how many bytes are needed. The size is both input and
  // output, so it is set to 0 again before the next query.
  DWORD size = 0;
  R("GetVertexShaderDeclaration", d->GetVertexShaderDeclaration(vs, nullptr, &size));
  Line("declaration size %lu", static_cast<unsigned long>(size));
  size = 0;
  R("GetVertexShaderFunction", d->GetVertexShaderFunction(vs, nullptr, &size));
  Line("function size %lu", static_cast<unsigned long>(size));
  // An FVF code goes through the same call as a shader handle but is a fixed number, so its
  // readback can stand in a line without '#'. Binding it also takes vs out of use before it is
  // deleted.
  R("SetVertexShader fvf", d->SetVertexShader(0x142));
  R("GetVertexShader fvf", d->GetVertexShader(&handle));
  Line("GetVertexShader fvf %lu", static_cast<unsigned long>(handle));
  R("DeleteVertexShader", d->DeleteVertexShader(vs));

  // Token counts around the width thresholds, the examples of the length rules, and a
  // fixed-function shader without a function.
  for (uint32_t n : TokenBoundaries) {
    const std::vector<uint32_t> padded = VertexShaderFunction(n);
    // The argument is evaluated first, so the creation is logged before its deletion. Nothing
    // keeps the handle, and at most one of these shaders exists at a time.
    R("DeleteVertexShader tokens", d->DeleteVertexShader(CreateVs(d, "CreateVertexShader tokens", decl, &padded)));
  }
  const std::vector<uint32_t> decl300 = Declaration(300), func50 = VertexShaderFunction(50);
  R("DeleteVertexShader 300 50", d->DeleteVertexShader(CreateVs(d, "CreateVertexShader 300 50", decl300, &func50)));
  const std::vector<uint32_t> decl13 = Declaration13(), func10 = Function10();
  R("DeleteVertexShader 13 10", d->DeleteVertexShader(CreateVs(d, "CreateVertexShader 13 10", decl13, &func10)));
  const std::vector<uint32_t> extended = DeclarationWithExtension();
  R("DeleteVertexShader extension", d->DeleteVertexShader(CreateVs(d, "CreateVertexShader extension", extended, &func)));
  R("DeleteVertexShader fixed", d->DeleteVertexShader(CreateVs(d, "CreateVertexShader fixed", decl, nullptr)));

  const std::vector<uint32_t> psFunction = PixelShaderFunction(5);
  DWORD ps = CreatePs(d, "CreatePixelShader", psFunction);
  R("SetPixelShader", d->SetPixelShader(ps));
  R("GetPixelShader", d->GetPixelShader(&handle));
  Line("#GetPixelShader %lu", static_cast<unsigned long>(handle));
  R("SetPixelShaderConstant 0 2", d->SetPixelShaderConstant(0, c, 2));
  R("SetPixelShaderConstant 0 256", d->SetPixelShaderConstant(0, c, 256));
  R("GetPixelShaderConstant", d->GetPixelShaderConstant(0, got, 2));
  // Two constants of 16 bytes were asked for, so only the first 32 of the 64 bytes belong to this
  // result. The rest may still hold vertex shader constants from above.
  Line("ps constants %08X", Fnv(got, 32));
  size = 0;
  R("GetPixelShaderFunction", d->GetPixelShaderFunction(ps, nullptr, &size));
  Line("pixel function size %lu", static_cast<unsigned long>(size));
  R("SetPixelShader none", d->SetPixelShader(0));
  R("DeletePixelShader", d->DeletePixelShader(ps));
  for (uint32_t n : TokenBoundaries) {
    const std::vector<uint32_t> padded = PixelShaderFunction(n);
    R("DeletePixelShader tokens", d->DeletePixelShader(CreatePs(d, "CreatePixelShader tokens", padded)));
  }
}

// Must keep the order and size of D3DFVF_XYZ with D3DFVF_DIFFUSE: 12 bytes of position, then 4 of
// colour, 16 in all.
struct XyzColor {
  float x, y, z;
  DWORD color;
};

// Runs the stream, index and draw calls with values on both sides of 8-bit and 16-bit limits. Only
// results and bindings are logged here, not what the draws put on the screen.
void Draws(Game& g, Objects& o) {
  IDirect3DDevice8* d = g.device;
  // Slightly more than 65536, so that a draw starting at vertex or index 65536 still lies inside
  // both buffers. The highest element these draws name is 65536, and 65539 is the last one there
  // is.
  const UINT vertexCount = 65540;
  R("CreateVertexBuffer", d->CreateVertexBuffer(vertexCount * 16, 0, D3DFVF_XYZ | D3DFVF_DIFFUSE, D3DPOOL_MANAGED, &o.vertices));
  R("CreateIndexBuffer", d->CreateIndexBuffer(vertexCount * 2, 0, D3DFMT_INDEX16, D3DPOOL_MANAGED, &o.indices));
  // Room for 20 vertices of 20 bytes each: 16 for the transformed position with rhw and 4 for the
  // colour.
  R("CreateVertexBuffer processed",
    d->CreateVertexBuffer(20 * 20, 0, D3DFVF_XYZRHW | D3DFVF_DIFFUSE, D3DPOOL_SYSTEMMEM, &o.processed));
  R("SetVertexShader xyz", d->SetVertexShader(D3DFVF_XYZ | D3DFVF_DIFFUSE));

  // 255 and 65535 are the last values that fit in one and two bytes; 256 and 65536 are the first
  // that need more. The draws need the real stride, so 16 is set again after the loop.
  const UINT strides[] = {255, 256, 65535, 65536};
  for (UINT stride : strides) R("SetStreamSource stride", d->SetStreamSource(0, o.vertices, stride));
  R("SetStreamSource none", d->SetStreamSource(1, nullptr, 16));
  R("SetStreamSource", d->SetStreamSource(0, o.vertices, 16));
  IDirect3DVertexBuffer8* stream = nullptr;
  UINT stride = 0;
  R("GetStreamSource", d->GetStreamSource(0, &stream, &stride));
  Line("GetStreamSource same %d stride %u", stream == o.vertices, stride);
  if (stream) stream->Release();
  // The marker is neither null nor a real buffer, so the line below shows whether the getter
  // writes null for a stream that has nothing bound.
  stream = reinterpret_cast<IDirect3DVertexBuffer8*>(1);
  R("GetStreamSource empty", d->GetStreamSource(1, &stream, &stride));
  Line("GetStreamSource empty null %d", stream == nullptr);

  const UINT bases[] = {255, 256, 65535, 65536};
  for (UINT base : bases) R("SetIndices base", d->SetIndices(o.indices, base));
  R("SetIndices none", d->SetIndices(nullptr, 100));
  IDirect3DIndexBuffer8* noIndices = nullptr;
  UINT noBase = 7;
  R("GetIndices none", d->GetIndices(&noIndices, &noBase));
  Line("#GetIndices none base %u", noBase);
  // Puts the index buffer back with base 0 after the wide bases and the null buffer, as the
  // indexed draws below depend on it.
  R("SetIndices", d->SetIndices(o.indices, 0));
  IDirect3DIndexBuffer8* index = nullptr;
  UINT base = 7;
  R("GetIndices", d->GetIndices(&index, &base));
  Line("GetIndices same %d base %u", index == o.indices, base);
  if (index) index->Release();

  R("BeginScene", d->BeginScene());
  // A point list takes one vertex per primitive, so the second number is both the vertex count and
  // the primitive count. The four calls put first the count and then the start on either side of a
  // width limit.
  R("DrawPrimitive 0 255", d->DrawPrimitive(D3DPT_POINTLIST, 0, 255));
  R("DrawPrimitive 0 256", d->DrawPrimitive(D3DPT_POINTLIST, 0, 256));
  R("DrawPrimitive 65535 1", d->DrawPrimitive(D3DPT_POINTLIST, 65535, 1));
  R("DrawPrimitive 65536 1", d->DrawPrimitive(D3DPT_POINTLIST, 65536, 1));
  R("DrawIndexedPrimitive 255", d->DrawIndexedPrimitive(D3DPT_POINTLIST, 0, 255, 0, 255));
  // A triangle list takes three indices per primitive, so 100 triangles read 300 indices.
  R("DrawIndexedPrimitive 300 100", d->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, 300, 0, 100));
  R("DrawIndexedPrimitive 65536", d->DrawIndexedPrimitive(D3DPT_POINTLIST, 0, 1, 65536, 1));

  // User-pointer vertices end right before an inaccessible page: the capture may read no
  // more of them than Direct3D draws.
  const std::vector<uint8_t> strip = Pattern(11 * UpStrideSmall, 3), points = Pattern(10 * UpStrideSmall, 4);
  // The sizes follow from the primitive type: a strip of 10 lines has 10 + 1 vertices, 10 points
  // have 10, and a strip of 2 triangles has 2 + 2. One vertex too many would already reach the
  // inaccessible page.
  const std::vector<uint8_t> triangles = Pattern(4 * UpStrideLarge, 5), none = Pattern(UpStrideSmall, 6);
  R("DrawPrimitiveUP line strip", d->DrawPrimitiveUP(D3DPT_LINESTRIP, 10, AtEndOfPage(strip), UpStrideSmall));
  R("DrawPrimitiveUP points", d->DrawPrimitiveUP(D3DPT_POINTLIST, 10, AtEndOfPage(points), UpStrideSmall));
  R("DrawPrimitiveUP triangle strip", d->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, AtEndOfPage(triangles), UpStrideLarge));
  // Type 0 is no primitive type, so no vertex count can be worked out from the 10 primitives. Only
  // a single stride of bytes is readable here, far less than 10 primitives of a real type would
  // need.
  R("DrawPrimitiveUP unknown type", d->DrawPrimitiveUP(static_cast<D3DPRIMITIVETYPE>(0), 10, AtEndOfPage(none), UpStrideSmall));
  const WORD upIndices[3] = {0, 1, 2};
  const XyzColor upVertices[3] = {{0, 0, 0, 0xFFFFFFFF}, {1, 0, 0, 0xFFFFFFFF}, {0, 1, 0, 0xFFFFFFFF}};
  // Draws from user pointers clear the binding of stream 0, and the indexed form clears the index
  // buffer too. They therefore come after the draws that use the bound buffers.
  R("DrawIndexedPrimitiveUP",
    d->DrawIndexedPrimitiveUP(D3DPT_TRIANGLELIST, 0, 3, 1, upIndices, D3DFMT_INDEX16, upVertices, sizeof(XyzColor)));
  R("EndScene", d->EndScene());

  R("ProcessVertices", d->ProcessVertices(0, 0, 4, o.processed, 0));
  R("ProcessVertices wide", d->ProcessVertices(70000, 0, 1, o.processed, 0));
  if (throughCapture) {  // the real runtime would take the object for one of its own
    ForeignObject foreign;
    // Only one of the two runs gets here, so the line carries '#'.
    HRESULT hr = d->ProcessVertices(0, 0, 1, reinterpret_cast<IDirect3DVertexBuffer8*>(&foreign), 0);
    Line("#ProcessVertices foreign %08lX", static_cast<unsigned long>(hr));
  }

  // A rectangle patch has four edges and reads all four values; a triangle patch reads the first
  // three.
  const float segments[4] = {1, 1, 1, 1};
  D3DRECTPATCH_INFO rect = {};
  D3DTRIPATCH_INFO tri = {};
  R("DrawRectPatch", d->DrawRectPatch(1, segments, &rect));
  R("DrawTriPatch", d->DrawTriPatch(2, segments, &tri));
  R("DeletePatch", d->DeletePatch(1));
}

// Unbinds everything and releases all the game holds, the device last: every intercept then
// dies, and the device's destruction record ends the stream.
void Finish(Game& g, Objects& o) {
  IDirect3DDevice8* d = g.device;
  // The bindings go first because the device can keep a bound object alive, and the Release counts
  // below would then not show the end of the object.
  R("SetStreamSource unbind", d->SetStreamSource(0, nullptr, 0));
  R("SetIndices unbind", d->SetIndices(nullptr, 0));
  R("SetTexture unbind 0", d->SetTexture(0, nullptr));
  R("SetTexture unbind 1", d->SetTexture(1, nullptr));
  IUnknown* held[] = {o.cursor, o.target, o.targetDepth, o.image, o.screen, o.texture, o.targetTexture,
                      o.volume, o.cube, o.vertices, o.indices, o.processed, o.backBuffer, o.depth};
  // 99 stands in for the count when an object was never created, so the number of lines stays the
  // same and the gap is visible.
  for (IUnknown* object : held) Line("release %lu", object ? object->Release() : 99ul);
  if (o.foreignSurface) o.foreignSurface->Release();
  Line("device Release %lu", d->Release());
  // What the device's end flushed, before the process ends and closes the streams.
  CopyFileA("comstream.rbq", "comstream_at_device_end.rbq", FALSE);
  CopyFileA("bufstream.rbq", "bufstream_at_device_end.rbq", FALSE);
  Line("d3d Release %lu", g.d3d->Release());
}

void Calls(Game& g) {
  // One Objects lives through all the groups: SwapChains puts the foreign surface in, Surfaces and
  // Textures add theirs, Draws adds the buffers, and Finish lets go of everything.
  Objects o;
  DeviceQueries(g);
  SwapChains(g, o);
  StateBlocks(g);  // before any resource, which a state block would keep alive
  Surfaces(g, o);
  Textures(g, o);
  States(g);
  Shaders(g);
  Draws(g, o);
  Finish(g, o);
}

// ---- handles: emulated shader and state-block handles ------------------------------------

DWORD StateBlockToken(const char* name, HRESULT hr, DWORD token) {
  // Writes the token into a line without '#', unlike StateBlocks, because in this scenario the
  // token numbers are themselves the result. The token is returned so that a caller can log and
  // keep it in one step.
  Line("%s %08lX token %lu", name, static_cast<unsigned long>(hr), static_cast<unsigned long>(token));
  return token;
}

// A block that sets the ambient colour; which block the runtime applies shows in that colour.
DWORD AmbientBlock(IDirect3DDevice8* d, const char* name, DWORD ambient) {
  DWORD token = 0;
  d->BeginStateBlock();
  // Recorded into the block only. The colour reaches the device when ApplyAndShow applies the
  // token.
  d->SetRenderState(D3DRS_AMBIENT, ambient);
  HRESULT hr = d->EndStateBlock(&token);
  return StateBlockToken(name, hr, token);
}

// Reads the ambient colour back even if the apply failed. The second line then shows the colour
// set before, which tells a refused token from one that applied some other block.
void ApplyAndShow(IDirect3DDevice8* d, const char* name, DWORD token) {
  R(name, d->ApplyStateBlock(token));
  DWORD ambient = 0;
  d->GetRenderState(D3DRS_AMBIENT, &ambient);
  Line("%s ambient %06lX", name, static_cast<unsigned long>(ambient));
}

// Makes the game's tokens and the runtime's drift apart and then applies blocks by token, so a
// wrong translation would show as a wrong ambient colour.
void StateBlockHandles(IDirect3DDevice8* d) {
  DWORD token = 0;
  HRESULT hr = d->EndStateBlock(&token);  // no block begun: the runtime gives no token
  StateBlockToken("EndStateBlock unbegun", hr, token);
  hr = d->CreateStateBlock(D3DSBT_ALL, &token);
  DWORD all = StateBlockToken("CreateStateBlock all", hr, token);
  DWORD first = AmbientBlock(d, "EndStateBlock 111111", 0x111111);
  hr = d->CreateStateBlock(D3DSBT_PIXELSTATE, &token);
  StateBlockToken("CreateStateBlock pixel", hr, token);
  R("DeleteStateBlock 111111", d->DeleteStateBlock(first));
  // The runtime hands out the freed token again at once; the emulated one comes much later,
  // so the game's tokens and the runtime's differ from here on.
  DWORD second = AmbientBlock(d, "EndStateBlock 222222", 0x222222);
  DWORD third = AmbientBlock(d, "EndStateBlock 333333", 0x333333);
  // Neither block holds this colour, so a 222222 or 333333 in the next lines can only come from
  // applying the block.
  d->SetRenderState(D3DRS_AMBIENT, 0);
  ApplyAndShow(d, "ApplyStateBlock 222222", second);
  ApplyAndShow(d, "ApplyStateBlock 333333", third);
  // A fresh colour before the deleted and the zero token: 444444 in the result means that neither
  // of them changed the state.
  d->SetRenderState(D3DRS_AMBIENT, 0x444444);
  ApplyAndShow(d, "ApplyStateBlock deleted", first);
  ApplyAndShow(d, "ApplyStateBlock zero", 0);
  R("CaptureStateBlock all", d->CaptureStateBlock(all));
}

// Draws a red triangle over the whole back buffer with pretransformed FVF vertices and reads
// the middle pixel back.
void DrawWithFvf(Game& g, IDirect3DSurface8* backBuffer, IDirect3DSurface8* image) {
  IDirect3DDevice8* d = g.device;
  // Matches D3DFVF_XYZRHW with D3DFVF_DIFFUSE. Coordinates are already in pixels, so no transform
  // or viewport scaling applies to them.
  struct Screen { float x, y, z, rhw; DWORD color; };
  // The long side runs along x + y = 190, so the triangle covers a square back buffer of up to 95
  // pixels a side from its top left corner.
  const Screen triangle[3] = {{-10, -10, 0.5f, 1, 0xFFFF0000}, {200, -10, 0.5f, 1, 0xFFFF0000},
                              {-10, 200, 0.5f, 1, 0xFFFF0000}};
  // Clears to black first, so a red pixel can only come from the draw. Culling and depth testing
  // are then switched off, which makes the result independent of the winding and of what the depth
  // buffer holds.
  d->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF000000, 1.0f, 0);
  d->SetRenderState(D3DRS_LIGHTING, FALSE);
  d->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
  d->SetRenderState(D3DRS_ZENABLE, FALSE);
  R("SetVertexShader xyzrhw", d->SetVertexShader(D3DFVF_XYZRHW | D3DFVF_DIFFUSE));
  d->BeginScene();
  R("DrawPrimitiveUP fvf", d->DrawPrimitiveUP(D3DPT_TRIANGLELIST, 1, triangle, sizeof(Screen)));
  d->EndScene();
  R("CopyRects fvf", d->CopyRects(backBuffer, nullptr, 0, image, nullptr));
  D3DLOCKED_RECT lr;
  if (SUCCEEDED(image->LockRect(&lr, nullptr, D3DLOCK_READONLY))) {
    // Pitch is in bytes and the pointer steps in pixels of 4 bytes, hence the division. With a
    // size of 64 and a pitch of 256, the index is 32 * 64 + 32 = 2080. This counts on a 32-bit
    // display format.
    DWORD pixel = static_cast<const DWORD*>(lr.pBits)[(BackBufferSize / 2) * (lr.Pitch / 4) + BackBufferSize / 2];
    // The top byte is masked off because it carries no colour, and in an X8R8G8B8 format its value
    // is undefined.
    Line("fvf pixel %06lX", static_cast<unsigned long>(pixel & 0xFFFFFF));
    image->UnlockRect();
  }
}

// Follows the handle numbers through creation, deletion and reuse. The order of the creations
// matters, since each one, even a failing one, moves the numbers that come after it.
void ShaderHandles(Game& g) {
  IDirect3DDevice8* d = g.device;
  const std::vector<uint32_t> decl = Declaration(3), vsFunction = VertexShaderFunction(5), psFunction = PixelShaderFunction(5);
  auto createVs = [&](const char* name) {
    DWORD handle = 0;
    HRESULT hr = d->CreateVertexShader(reinterpret_cast<const DWORD*>(decl.data()),
                                       reinterpret_cast<const DWORD*>(vsFunction.data()), &handle, 0);
    Line("%s %08lX handle %lu", name, static_cast<unsigned long>(hr), static_cast<unsigned long>(handle));
    return handle;
  };
  DWORD vs1 = createVs("CreateVertexShader 1");
  createVs("CreateVertexShader 2");
  DWORD ps = 0;
  HRESULT hr = d->CreatePixelShader(reinterpret_cast<const DWORD*>(psFunction.data()), &ps);
  Line("CreatePixelShader %08lX handle %lu", static_cast<unsigned long>(hr), static_cast<unsigned long>(ps));
  // Frees the first handle before the third creation, so the next line shows whether a freed
  // number is handed out again at once or a new one is taken.
  R("DeleteVertexShader 1", d->DeleteVertexShader(vs1));
  DWORD vs3 = createVs("CreateVertexShader 3");
  R("SetVertexShader 3", d->SetVertexShader(vs3));
  DWORD size = 0;
  R("GetVertexShaderFunction 3", d->GetVertexShaderFunction(vs3, nullptr, &size));
  Line("GetVertexShaderFunction 3 size %lu", static_cast<unsigned long>(size));
  DWORD handle = 0;
  R("GetVertexShader", d->GetVertexShader(&handle));
  Line("GetVertexShader handle %lu", static_cast<unsigned long>(handle));
  R("SetPixelShader", d->SetPixelShader(ps));
  R("GetPixelShader", d->GetPixelShader(&handle));
  Line("GetPixelShader handle %lu", static_cast<unsigned long>(handle));
  R("SetPixelShader none", d->SetPixelShader(0));
  R("SetVertexShader fvf", d->SetVertexShader(0x142));
  R("GetVertexShader fvf", d->GetVertexShader(&handle));
  Line("GetVertexShader fvf handle %lX", static_cast<unsigned long>(handle));

  IDirect3DSurface8 *backBuffer = nullptr, *image = nullptr;
  d->GetBackBuffer(0, D3DBACKBUFFER_TYPE_MONO, &backBuffer);
  d->CreateImageSurface(BackBufferSize, BackBufferSize, g.displayFormat, &image);
  if (backBuffer && image) DrawWithFvf(g, backBuffer, image);
  if (image) image->Release();
  if (backBuffer) backBuffer->Release();

  // Failing creations take handles too: they walk the table round until the first freed slot
  // comes back, then find it full.
  uint32_t creations = 0;
  // The creations fail for want of a function, yet the loop goes by the handle they store. It ends
  // when 1, the handle freed first, comes round again; the limit of 70000 keeps it finite if that
  // never happens.
  do {
    d->CreatePixelShader(nullptr, &handle);
    ++creations;
  } while (handle != 1 && creations < 70000);
  Line("handle 1 again after %u creations", creations);
  d->CreatePixelShader(nullptr, &handle);
  Line("full table handle %lu", static_cast<unsigned long>(handle));
  // Freed in the order 9, 5, so that the two creations below reveal the reuse rule: first in,
  // first out gives 9 5, while taking the lowest free handle would give 5 9.
  R("DeletePixelShader 9", d->DeletePixelShader(9));
  R("DeletePixelShader 5", d->DeletePixelShader(5));
  DWORD first = 0, second = 0;
  d->CreatePixelShader(nullptr, &first);
  d->CreatePixelShader(nullptr, &second);
  Line("reused %lu %lu", static_cast<unsigned long>(first), static_cast<unsigned long>(second));
}

void Handles(Game& g) {
  StateBlockHandles(g.device);
  ShaderHandles(g);
  uint8_t info[64];
  R("GetInfo", g.device->GetInfo(4, info, sizeof(info)));
  // The shaders and state blocks still left are plain handles without reference counts of their
  // own. They belong to the device and end with it.
  Line("device Release %lu", g.device->Release());
  Line("d3d Release %lu", g.d3d->Release());
}

// ---- frames: presents, Scroll Lock and the marker square ---------------------------------

// ---- getters: what the runtime reports, not what the game set last --------------------------

// Which of the game's handles `got` is: "a", "b", or the value itself (FVF codes, 0).
void ShowHandle(const char* name, HRESULT hr, DWORD got, DWORD a, DWORD b) {
  // A failed getter logs no handle, as the value is then not a result. Letters in place of numbers
  // keep the lines equal in both runs even where the handles differ.
  if (FAILED(hr)) Line("%s %08lX", name, static_cast<unsigned long>(hr));
  else if (got == a) Line("%s %08lX a", name, static_cast<unsigned long>(hr));
  else if (got == b) Line("%s %08lX b", name, static_cast<unsigned long>(hr));
  else Line("%s %08lX value %lX", name, static_cast<unsigned long>(hr), static_cast<unsigned long>(got));
}

// Changes the shader binding through state blocks and asks the getters after each step. The pairs
// a and b are made from the same code, so only the handle tells them apart.
void Getters(Game& g) {
  IDirect3DDevice8* d = g.device;
  const std::vector<uint32_t> decl = Declaration(3), vsFunction = VertexShaderFunction(5), psFunction = PixelShaderFunction(5);
  DWORD vsA = 0, vsB = 0, psA = 0, psB = 0;
  for (DWORD* vs : {&vsA, &vsB})
    R("CreateVertexShader", d->CreateVertexShader(reinterpret_cast<const DWORD*>(decl.data()),
                                                  reinterpret_cast<const DWORD*>(vsFunction.data()), vs, 0));
  for (DWORD* ps : {&psA, &psB})
    R("CreatePixelShader", d->CreatePixelShader(reinterpret_cast<const DWORD*>(psFunction.data()), ps));
  auto shaders = [&](const char* name) {
    // A marker that is reset before each getter. A call that succeeds without storing anything is
    // logged as value 5555 and cannot be mistaken for the handle from the previous call.
    DWORD got = 0x5555;
    HRESULT hr = d->GetVertexShader(&got);
    ShowHandle((std::string(name) + " vs").c_str(), hr, got, vsA, vsB);
    got = 0x5555;
    hr = d->GetPixelShader(&got);
    ShowHandle((std::string(name) + " ps").c_str(), hr, got, psA, psB);
  };
  shaders("none");
  d->SetVertexShader(vsA);
  d->SetPixelShader(psA);
  shaders("set a");
  R("BeginStateBlock", d->BeginStateBlock());
  d->SetVertexShader(vsB);
  d->SetPixelShader(psB);
  shaders("recording b");
  DWORD block = 0;
  R("EndStateBlock", d->EndStateBlock(&block));
  shaders("recorded b");
  // Sets a once more, so that the apply moves the binding to b without any Set call naming b at
  // that point. The getters must then report b although a was the last one set.
  d->SetVertexShader(vsA);
  d->SetPixelShader(psA);
  R("ApplyStateBlock", d->ApplyStateBlock(block));
  shaders("applied b");
  DWORD all = 0;
  // Taken while the binding is the one the applied block left. Applying it after the FVF code and
  // the null pixel shader should bring that binding back.
  R("CreateStateBlock", d->CreateStateBlock(D3DSBT_ALL, &all));
  d->SetVertexShader(D3DFVF_XYZ | D3DFVF_DIFFUSE);
  d->SetPixelShader(0);
  shaders("fvf");
  R("ApplyStateBlock all", d->ApplyStateBlock(all));
  shaders("applied all");
  // Takes the shaders out of use before they are deleted. The two blocks refer to them as well, so
  // they go before the shaders do.
  d->SetVertexShader(D3DFVF_XYZ);
  d->SetPixelShader(0);
  d->DeleteStateBlock(all);
  d->DeleteStateBlock(block);
  for (DWORD vs : {vsA, vsB}) d->DeleteVertexShader(vs);
  for (DWORD ps : {psA, psB}) d->DeletePixelShader(ps);

  // Failing getters: the game's pointer ends as the runtime leaves it.
  IDirect3DSurface8* surface = reinterpret_cast<IDirect3DSurface8*>(0x1234);
  HRESULT hr = d->GetBackBuffer(1, D3DBACKBUFFER_TYPE_MONO, &surface);
  Line("GetBackBuffer missing %08lX null %d", static_cast<unsigned long>(hr), surface == nullptr);
  IDirect3DTexture8* texture = nullptr;
  R("CreateTexture", d->CreateTexture(8, 8, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &texture));
  if (texture) {
    surface = reinterpret_cast<IDirect3DSurface8*>(0x1234);
    // The texture was created with one level, so only level 0 exists and level 4 has to fail.
    hr = texture->GetSurfaceLevel(4, &surface);
    Line("GetSurfaceLevel missing %08lX null %d", static_cast<unsigned long>(hr), surface == nullptr);
    IDirect3DSurface8* level = nullptr;
    R("GetSurfaceLevel", texture->GetSurfaceLevel(0, &level));
    if (level) {
      void* container = reinterpret_cast<void*>(0x1234);
      // The container of a level is its texture, which has no surface interface, so this request
      // is refused. The marker in container shows whether the refusal also writes null.
      hr = level->GetContainer(IID_IDirect3DSurface8, &container);
      Line("GetContainer wrong %08lX null %d", static_cast<unsigned long>(hr), container == nullptr);
      container = nullptr;
      R("GetContainer", level->GetContainer(IID_IDirect3DTexture8, &container));
      Line("GetContainer same %d", container == texture);
      // GetContainer adds a reference. The pointer is untyped, so it is released through IUnknown,
      // the base of every COM interface.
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
    // The first word of a COM object is the pointer to its method table. It has to be put back
    // right after SetTexture, because any method call on the texture in between, even Release,
    // would jump through an invalid address.
    void* saved = *table;
    *table = reinterpret_cast<void*>(0xdeadbeef);
    hr = d->SetTexture(0, texture);
    *table = saved;
    Line("SetTexture overwritten table %08lX", static_cast<unsigned long>(hr));
    d->SetTexture(0, nullptr);
    texture->Release();
  }
  // A buffer lock hands out the buffer's own memory: aligned as the runtime aligns it, and a
  // write past the locked range (the memory is the buffer's) lands in the buffer.
  IDirect3DVertexBuffer8* vb = nullptr;
  // The size leaves room for the write at byte 512 below: it lies far beyond the 16 bytes locked
  // but well inside the 1024 of the buffer.
  R("CreateVertexBuffer", d->CreateVertexBuffer(1024, 0, 0, D3DPOOL_MANAGED, &vb));
  if (vb) {
    BYTE* data = nullptr;
    R("Lock", vb->Lock(0, 16, &data, 0));
    if (data) {
      // Tests the low four bits of the address, so 1 means a multiple of 16.
      Line("Lock aligned %d", (reinterpret_cast<uintptr_t>(data) & 15) == 0);
      static_cast<uint8_t*>(static_cast<void*>(data))[512] = 0x5A;
    }
    vb->Unlock();
    data = nullptr;
    // Locks from byte 512, so the first byte of this range is the one written through the earlier
    // lock. The line reads 5A when that write went into the buffer itself.
    R("Lock read", vb->Lock(512, 4, &data, D3DLOCK_READONLY));
    if (data) Line("Lock past the range holds %02X", static_cast<uint8_t*>(static_cast<void*>(data))[0]);
    vb->Unlock();
    vb->Release();
  }
  Line("#device Release %lu", d->Release());
  Line("#d3d Release %lu", g.d3d->Release());
}

// The event goes into the input of the system and not just to this window, and the key stays down
// until a matching release. KeyBeforeFrame pairs them: 4 with 6, 7 with itself, 8 with 9.
void ScrollLock(bool down) { keybd_event(VK_SCROLL, 0x46, down ? 0 : KEYEVENTF_KEYUP, 0); }

// What happens to Scroll Lock before each Present: frames 1 to 3 untouched; frame 4 pressed
// and held (the marker switches on after its Present); frame 5 still held; frame 6 released;
// frame 7 pressed and released again before its Present; frame 8 pressed (the marker switches
// off); frame 9 released.
void KeyBeforeFrame(int frame) {
  switch (frame) {
    case 4: case 8: ScrollLock(true); break;
    case 6: case 9: ScrollLock(false); break;
    // Press and release are both over before Present is called, so looking only at whether the key
    // is down at that moment would miss this one.
    case 7: ScrollLock(true); ScrollLock(false); break;
    default: break;
  }
}

// Draws, presents and reads back nine frames. The pixels are read after Present, so that anything
// drawn into the back buffer during the call is part of the result.
void Frames(Game& g) {
  IDirect3DDevice8* d = g.device;
  IDirect3DSurface8 *backBuffer = nullptr, *image = nullptr;
  R("GetBackBuffer", d->GetBackBuffer(0, D3DBACKBUFFER_TYPE_MONO, &backBuffer));
  R("CreateImageSurface", d->CreateImageSurface(BackBufferSize, BackBufferSize, g.displayFormat, &image));
  if (!backBuffer || !image) return;
  for (int frame = 1; frame <= 9; ++frame) {
    // The back buffer keeps its picture from frame to frame, so without this clear a marker from
    // the frame before would still be there and be read as new.
    d->Clear(0, nullptr, D3DCLEAR_TARGET, FrameColor, 1.0f, 0);
    KeyBeforeFrame(frame);
    HRESULT hr = d->Present(nullptr, nullptr, nullptr, nullptr);
    // The swap effect keeps the presented picture in the back buffer.
    d->CopyRects(backBuffer, nullptr, 0, image, nullptr);
    D3DLOCKED_RECT lr;
    DWORD corner = 0, inside = 0;
    if (SUCCEEDED(image->LockRect(&lr, nullptr, D3DLOCK_READONLY))) {
      const uint8_t* bits = static_cast<const uint8_t*>(lr.pBits);
      corner = reinterpret_cast<const DWORD*>(bits)[0] & 0xFFFFFF;
      // Samples pixel (7, 7) and then (8, 8), the last inside and the first outside an 8 by 8
      // square in the top left corner.
      DWORD edge = reinterpret_cast<const DWORD*>(bits + 7 * lr.Pitch)[7] & 0xFFFFFF;
      DWORD outside = reinterpret_cast<const DWORD*>(bits + 8 * lr.Pitch)[8] & 0xFFFFFF;
      // This is also 1 for a frame without a marker, where all three pixels have the frame colour.
      // The logged corner colour tells the two apart, and a lock that failed leaves both values 0.
      inside = edge == corner && outside == (FrameColor & 0xFFFFFF) ? 1 : 0;
      image->UnlockRect();
    }
    Line("frame %d %08lX corner %06lX square %lu", frame, static_cast<unsigned long>(hr),
         static_cast<unsigned long>(corner), static_cast<unsigned long>(inside));
  }
  // Surfaces first, then the device, then the IDirect3D8 object, so that no reference held by this
  // function is left to affect the last two counts.
  image->Release();
  backBuffer->Release();
  Line("device Release %lu", d->Release());
  Line("d3d Release %lu", g.d3d->Release());
}

}  // namespace

// Exit code 2 covers too few arguments, an output file that could not be opened and an unknown
// scenario name. The name is compared only after Setup, so an unknown one still creates the window
// and the device.
int main(int argc, char** argv) {
  if (argc < 3) return 2;
  if (!OpenObserved()) return 2;
  Game g;
  if (!Setup(g, argv[2])) {
    Line("setup failed");
    return 1;
  }
  std::string scenario = argv[1];
  if (scenario == "calls") Calls(g);
  else if (scenario == "handles") Handles(g);
  else if (scenario == "frames") Frames(g);
  else if (scenario == "getters") Getters(g);
  else return 2;
  CloseObserved();
  return 0;
}
