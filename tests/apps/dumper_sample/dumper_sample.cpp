// Acts as a game for the dumper's capture test:
//
//   dumper_sample.exe CAPTURE_LIBRARY
//
// loads the capture library, takes Direct3DCreate8 from it and makes one fixed series of
// Direct3D 8 calls: adapter queries, a device, a vertex buffer, an index buffer and a texture
// filled through locks, a surface level, render states, getters, a clip plane, the render
// target set anew and two frames of three kinds of draw.
// The streams land in the current directory. Exit code 0 when every call succeeded, else the
// number of the step that failed.
#include <windows.h>
#include <d3d8.h>
#include <shellapi.h>
#include <cstring>

namespace {

typedef IDirect3D8*(WINAPI* Direct3DCreate8Fn)(UINT);

// Seven four-byte members, 28 bytes in all, in the order that kFvf promises: transformed position
// with rhw, diffuse colour, one pair of texture coordinates. A change here needs the same change
// in kFvf and kTriangle, since sizeof(Vertex) is also the stride of the stream and of the
// user-pointer draw.
struct Vertex {
  float x, y, z, rhw;
  DWORD color;
  float u, v;
};
const DWORD kFvf = D3DFVF_XYZRHW | D3DFVF_DIFFUSE | D3DFVF_TEX1;

// Already in screen space, so no transform applies: the corners are pixels inside the 64 x 64 back
// buffer, with rhw 1. All three kinds of draw use these same vertices.
const Vertex kTriangle[3] = {
    {8, 8, 0.5f, 1, 0xFFFF0000, 0, 0}, {56, 8, 0.5f, 1, 0xFF00FF00, 1, 0}, {32, 56, 0.5f, 1, 0xFF0000FF, 0.5f, 1}};
const WORD kIndices[3] = {0, 1, 2};

// The 64 x 64 here includes the window's frame, so the client area is smaller; Run sets the back
// buffer size itself and does not depend on it.
HWND CreateSampleWindow(HINSTANCE instance) {
  WNDCLASSW wc = {};
  wc.lpfnWndProc = DefWindowProcW;
  wc.hInstance = instance;
  wc.lpszClassName = L"dumper_sample";
  RegisterClassW(&wc);
  return CreateWindowW(L"dumper_sample", L"dumper_sample", WS_OVERLAPPEDWINDOW, 0, 0, 64, 64, nullptr, nullptr,
                       instance, nullptr);
}

// Copies size bytes into a locked buffer.
template <class Buffer>
bool Fill(Buffer* buffer, const void* data, UINT size) {
  // Starts null so that a Lock which reports success without handing out a pointer still counts as
  // a failure.
  BYTE* p = nullptr;
  if (FAILED(buffer->Lock(0, size, &p, 0)) || !p) return false;
  std::memcpy(p, data, size);
  return SUCCEEDED(buffer->Unlock());
}

// Each checked step returns its own number at once. The numbers name a step, not its place in the
// order: 26 to 31 run after 18 and before 19.
int Run(HINSTANCE instance, const wchar_t* captureLibrary) {
  HMODULE tamsel = LoadLibraryW(captureLibrary);
  if (!tamsel) return 1;
  auto create = reinterpret_cast<Direct3DCreate8Fn>(GetProcAddress(tamsel, "Direct3DCreate8"));
  if (!create) return 2;
  IDirect3D8* d3d = create(D3D_SDK_VERSION);
  if (!d3d) return 3;

  D3DDISPLAYMODE mode;
  D3DCAPS8 caps;
  if (d3d->GetAdapterCount() < 1) return 4;
  if (FAILED(d3d->GetAdapterDisplayMode(0, &mode))) return 5;
  if (FAILED(d3d->CheckDeviceType(0, D3DDEVTYPE_HAL, mode.Format, mode.Format, TRUE))) return 6;
  if (FAILED(d3d->GetDeviceCaps(0, D3DDEVTYPE_HAL, &caps))) return 7;

  HWND window = CreateSampleWindow(instance);
  if (!window) return 8;
  D3DPRESENT_PARAMETERS pp = {};
  pp.BackBufferWidth = 64;
  pp.BackBufferHeight = 64;
  // A windowed Direct3D 8 back buffer has to suit the desktop's format, so this reuses the mode
  // queried above, which CheckDeviceType has already accepted for windowed use.
  pp.BackBufferFormat = mode.Format;
  pp.BackBufferCount = 1;
  pp.SwapEffect = D3DSWAPEFFECT_DISCARD;
  pp.hDeviceWindow = window;
  pp.Windowed = TRUE;
  pp.EnableAutoDepthStencil = TRUE;
  pp.AutoDepthStencilFormat = D3DFMT_D16;
  IDirect3DDevice8* device = nullptr;
  if (FAILED(d3d->CreateDevice(0, D3DDEVTYPE_HAL, window, D3DCREATE_SOFTWARE_VERTEXPROCESSING, &pp, &device)))
    return 9;

  IDirect3DVertexBuffer8* vertices = nullptr;
  if (FAILED(device->CreateVertexBuffer(sizeof kTriangle, D3DUSAGE_WRITEONLY, kFvf, D3DPOOL_MANAGED, &vertices)))
    return 10;
  if (!Fill(vertices, kTriangle, sizeof kTriangle)) return 11;
  IDirect3DIndexBuffer8* indices = nullptr;
  if (FAILED(device->CreateIndexBuffer(sizeof kIndices, D3DUSAGE_WRITEONLY, D3DFMT_INDEX16, D3DPOOL_MANAGED, &indices)))
    return 12;
  if (!Fill(indices, kIndices, sizeof kIndices)) return 13;

  IDirect3DTexture8* texture = nullptr;
  if (FAILED(device->CreateTexture(16, 16, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &texture))) return 14;
  D3DLOCKED_RECT locked;
  if (FAILED(texture->LockRect(0, &locked, nullptr, 0))) return 15;
  // Rows are found through Pitch, which may exceed the 64 bytes that 16 texels take. The colour
  // follows the parity of x ^ y: x = 3, y = 2 gives 1 and white, x = 2, y = 2 gives 0 and dark
  // grey.
  for (int y = 0; y < 16; ++y) {
    DWORD* row = reinterpret_cast<DWORD*>(static_cast<BYTE*>(locked.pBits) + y * locked.Pitch);
    for (int x = 0; x < 16; ++x) row[x] = (x ^ y) & 1 ? 0xFFFFFFFF : 0xFF404040;
  }
  if (FAILED(texture->UnlockRect(0))) return 16;
  IDirect3DSurface8* level = nullptr;
  if (FAILED(texture->GetSurfaceLevel(0, &level))) return 17;
  D3DSURFACE_DESC desc;
  if (FAILED(level->GetDesc(&desc)) || desc.Width != 16) return 18;
  // GetSurfaceLevel added a reference, which goes back here; the texture itself stays alive for
  // the draws.
  level->Release();

  device->SetRenderState(D3DRS_LIGHTING, FALSE);
  device->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
  device->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_MODULATE);
  device->SetTexture(0, texture);
  device->SetVertexShader(kFvf);
  device->SetStreamSource(0, vertices, sizeof(Vertex));
  device->SetIndices(indices, 0);
  D3DMATRIX view;
  if (FAILED(device->GetTransform(D3DTS_VIEW, &view))) return 26;
  // The plane is only stored: D3DRS_CLIPPLANEENABLE keeps its default of 0, so it cuts nothing
  // from the triangles.
  const float plane[4] = {0, 0, 1, 0};
  if (FAILED(device->SetClipPlane(0, plane))) return 27;
  // Wine may not know the raster position; the call is recorded either way.
  D3DRASTER_STATUS raster;
  device->GetRasterStatus(&raster);
  // Starts at 1, the opposite of the FALSE set above, so a getter that succeeds without writing
  // its result fails the step too.
  DWORD lighting = 1;
  if (FAILED(device->GetRenderState(D3DRS_LIGHTING, &lighting)) || lighting) return 28;
  IDirect3DSurface8* renderTarget = nullptr;
  if (FAILED(device->GetRenderTarget(&renderTarget))) return 29;
  IDirect3DSurface8* depth = nullptr;
  if (FAILED(device->GetDepthStencilSurface(&depth))) return 30;
  // Sets the pair that is already bound, so drawing goes on into the same surfaces. Both getters
  // added references, which are released once the call is done.
  if (FAILED(device->SetRenderTarget(renderTarget, depth))) return 31;
  depth->Release();
  renderTarget->Release();
  // Both frames share the numbers 19 to 25, so the exit code does not tell which frame failed.
  for (int frame = 0; frame < 2; ++frame) {
    if (FAILED(device->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF202020, 1.0f, 0))) return 19;
    if (FAILED(device->BeginScene())) return 20;
    if (FAILED(device->DrawPrimitive(D3DPT_TRIANGLELIST, 0, 1))) return 21;
    if (FAILED(device->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, 3, 0, 1))) return 22;
    if (FAILED(device->DrawPrimitiveUP(D3DPT_TRIANGLELIST, 1, kTriangle, sizeof(Vertex)))) return 23;
    if (FAILED(device->EndScene())) return 24;
    if (FAILED(device->Present(nullptr, nullptr, nullptr, nullptr))) return 25;
    // DrawPrimitiveUP leaves stream 0 unset.
    device->SetStreamSource(0, vertices, sizeof(Vertex));
  }
  // The device holds what is bound to it, so the bindings are cleared before the resources, the
  // device and finally the Direct3D object are released.
  device->SetTexture(0, nullptr);
  device->SetStreamSource(0, nullptr, 0);
  device->SetIndices(nullptr, 0);

  texture->Release();
  indices->Release();
  vertices->Release();
  device->Release();
  d3d->Release();
  DestroyWindow(window);
  return 0;
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, LPWSTR, int) {
  int argc = 0;
  wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &argc);
  // The count includes the program's name, so 2 means exactly one argument. 100 lies outside Run's
  // step numbers and marks a wrong command line.
  int result = argv && argc == 2 ? Run(instance, argv[1]) : 100;
  // The argument array and its strings are one block, so it is freed only after Run has finished
  // with argv[1].
  LocalFree(argv);
  return result;
}
