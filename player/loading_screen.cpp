/*
 * Draws the splash picture and two progress bars on a small Direct3D 8 device of its own. The
 * IDirect3D8 is created first, then the device and texture, then frames are drawn until the
 * release. Each step tests the pointer left by the one before, so a failed creation turns drawing
 * off instead of stopping the program. Bar lengths follow the global LoadingStage and the position
 * passed in.
 */
#include "loading_screen.h"

#include <d3d8.h>
#include "loading_bars.h"
#include "player_resources.h"
#include "player_shell.h"
#include "splash_texture.h"

namespace {

IDirect3D8* LoadingDirect3D = nullptr;
IDirect3DDevice8* LoadingDevice = nullptr;
IDirect3DTexture8* SplashTexture = nullptr;

// Members follow the order Direct3D fixes for this vertex format: position with rhw, diffuse
// colour, texture coordinates. Because rhw is given, x and y are already window pixels and no
// transform applies.
struct LoadingVertex {
  float x, y, z, rhw;
  D3DCOLOR diffuse;
  float u, v;
};
static_assert(sizeof(LoadingVertex) == 28, "one vertex of the loading screen is 28 bytes");
const DWORD LoadingVertexFormat = D3DFVF_XYZRHW | D3DFVF_DIFFUSE | D3DFVF_TEX1;

// A strip of four: top-left, top-right, bottom-left, bottom-right. Every drawing keeps the
// texture coordinates of the picture.
void DrawQuad(float left, float right, float top, float bottom, D3DCOLOR leftColour, D3DCOLOR rightColour) {
  // The right edge uses u = 0.75 because the picture is drawn 192 pixels wide from a 256-wide
  // texture: 192 / 256 = 0.75.
  const LoadingVertex quad[4] = {
      {left, top, 1.0f, 1.0f, leftColour, 0.0f, 0.0f},
      {right, top, 1.0f, 1.0f, rightColour, 0.75f, 0.0f},
      {left, bottom, 1.0f, 1.0f, leftColour, 0.0f, 1.0f},
      {right, bottom, 1.0f, 1.0f, rightColour, 0.75f, 1.0f},
  };
  LoadingDevice->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, quad, sizeof(LoadingVertex));
}

}  // namespace

void CreateLoadingDirect3D(HMODULE d3d8Module) {
  if (!d3d8Module) return;
  typedef IDirect3D8*(WINAPI * CreateFunction)(UINT);
  CreateFunction create =
      reinterpret_cast<CreateFunction>(reinterpret_cast<void*>(GetProcAddress(d3d8Module, "Direct3DCreate8")));
  if (create) LoadingDirect3D = create(D3D_SDK_VERSION);
}

void CreateLoadingDevice(HINSTANCE instance) {
  if (!LoadingDirect3D) return;
  D3DDISPLAYMODE mode = {};
  LoadingDirect3D->GetAdapterDisplayMode(0, &mode);
  D3DPRESENT_PARAMETERS present = {};
  present.BackBufferWidth = 0;  // the window's client size
  present.BackBufferHeight = 0;
  // A windowed Direct3D 8 device needs its back buffer in the desktop's current format.
  present.BackBufferFormat = mode.Format;
  present.BackBufferCount = 1;
  present.MultiSampleType = D3DMULTISAMPLE_NONE;
  present.SwapEffect = D3DSWAPEFFECT_COPY;
  present.hDeviceWindow = PlayerWindowHandle;
  present.Windowed = TRUE;
  present.EnableAutoDepthStencil = FALSE;
  present.AutoDepthStencilFormat = D3DFMT_UNKNOWN;
  present.Flags = 0;
  present.FullScreen_RefreshRateInHz = 0;
  present.FullScreen_PresentationInterval = 0;
  if (FAILED(LoadingDirect3D->CreateDevice(0, D3DDEVTYPE_HAL, PlayerWindowHandle,
                                           D3DCREATE_SOFTWARE_VERTEXPROCESSING, &present, &LoadingDevice)))
    LoadingDevice = nullptr;
  if (LoadingDevice)
    CreateTextureFromPngResource(LoadingDevice, instance, IDR_LOADING, 256, 64, &SplashTexture);
}

void ReleaseLoadingScreen() {
  // Objects go in reverse order of creation. The nulls afterwards make a later draw skip its
  // Direct3D part and a second release do nothing.
  if (SplashTexture) SplashTexture->Release();
  if (LoadingDevice) LoadingDevice->Release();
  if (LoadingDirect3D) LoadingDirect3D->Release();
  SplashTexture = nullptr;
  LoadingDevice = nullptr;
  LoadingDirect3D = nullptr;
}

void DrawLoadingScreen(uint64_t position, uint64_t size) {
  // Halfway through the second stream (LoadingStage 1, position 50 of 100) stream is 90 and
  // overall is 60 + 30 = 90, so both bars run from x = 6 to 96.
  LoadingBarLengths bars = ComputeLoadingBars(LoadingStage, position, size);
  if (LoadingDevice) {
    LoadingDevice->SetVertexShader(LoadingVertexFormat);
    LoadingDevice->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
    LoadingDevice->BeginScene();
    LoadingDevice->Clear(0, nullptr, D3DCLEAR_TARGET, 0x00000000, 0.0f, 0);
    LoadingDevice->SetTexture(0, SplashTexture);
    LoadingDevice->SetTextureStageState(0, D3DTSS_MINFILTER, D3DTEXF_POINT);
    LoadingDevice->SetTextureStageState(0, D3DTSS_MAGFILTER, D3DTEXF_POINT);
    DrawQuad(0.0f, 192.0f, 0.0f, 64.0f, 0xFFFFFFFF, 0xFFFFFFFF);
    // Unbinding the picture leaves the bars with their vertex colours, dark at the left end and
    // bright at the right.
    LoadingDevice->SetTexture(0, nullptr);
    DrawQuad(6.0f, 6.0f + bars.overall, 50.0f, 52.0f, 0xFF7F0000, 0xFFFF0000);
    DrawQuad(6.0f, 6.0f + bars.stream, 55.0f, 57.0f, 0xFF007F00, 0xFF00FF00);
    LoadingDevice->EndScene();
    LoadingDevice->Present(nullptr, nullptr, nullptr, nullptr);
  }
  // All streams open: the call came from the window procedure or the shell's last call, and
  // pumping here would re-enter the window procedure.
  if (LoadingStage == LoadingConfirm) return;
  int quitCode = 0;
  if (!PumpWindowMessages(&quitCode)) ExitProcess(0);
}
