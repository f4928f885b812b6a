// Acts as a Direct3D 9 game for the dumper's capture test:
//
//   dumper_sample9.exe CAPTURE_LIBRARY
//
// loads the capture library, takes Direct3DCreate9 from it and makes one fixed series of
// Direct3D 9 calls: adapter queries, a device, buffers and a texture filled through locks, a
// vertex declaration, two shaders with constants, state blocks, render-target and surface
// calls, getters, a clip plane and two frames of three kinds of draw. The streams land in the
// current directory. Exit code 0 when every call succeeded, else the number of the step that
// failed.
#include <windows.h>
#include <d3d9.h>
#include <shellapi.h>
#include <cstring>

namespace {

typedef IDirect3D9*(WINAPI* Direct3DCreate9Fn)(UINT);

// Positions are already in screen pixels (rhw), so no transform applies. The layout is 28 bytes
// without padding: 16 for the position, 4 for the color, 8 for the texture coordinates. kFvf and
// kElements describe the same layout and must change together with it.
struct Vertex {
  float x, y, z, rhw;
  DWORD color;
  float u, v;
};
const DWORD kFvf = D3DFVF_XYZRHW | D3DFVF_DIFFUSE | D3DFVF_TEX1;

// One red, one green and one blue corner, all inside the 64 by 64 back buffer.
const Vertex kTriangle[3] = {
    {8, 8, 0.5f, 1, 0xFFFF0000, 0, 0}, {56, 8, 0.5f, 1, 0xFF00FF00, 1, 0}, {32, 56, 0.5f, 1, 0xFF0000FF, 0.5f, 1}};
const WORD kIndices[3] = {0, 1, 2};

// Offsets follow Vertex: the color starts after four floats at 16, the texture coordinates after
// the DWORD at 20.
const D3DVERTEXELEMENT9 kElements[] = {
    {0, 0, D3DDECLTYPE_FLOAT4, D3DDECLMETHOD_DEFAULT, D3DDECLUSAGE_POSITIONT, 0},
    {0, 16, D3DDECLTYPE_D3DCOLOR, D3DDECLMETHOD_DEFAULT, D3DDECLUSAGE_COLOR, 0},
    {0, 20, D3DDECLTYPE_FLOAT2, D3DDECLMETHOD_DEFAULT, D3DDECLUSAGE_TEXCOORD, 0},
    D3DDECL_END()};

// vs_1_1: dcl_position v0; mov oPos, v0.
const DWORD kVertexShader[] = {0xFFFE0101, 0x0000001F, 0x80000000, 0x900F0000,
                               0x00000001, 0xC00F0000, 0x90E40000, 0x0000FFFF};
// ps_1_1: mov r0, v0.
const DWORD kPixelShader[] = {0xFFFF0101, 0x00000001, 0x800F0000, 0x90E40000, 0x0000FFFF};

// An identity matrix, read as four float4 registers by the vertex shader call; the pixel shader
// call takes just the first row, 1 0 0 0.
const float kConstants[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

// The window is never shown and no message loop runs; it only gives the device a window handle. A
// null result becomes step 8 in Run.
HWND CreateSampleWindow(HINSTANCE instance) {
  WNDCLASSW wc = {};
  wc.lpfnWndProc = DefWindowProcW;
  wc.hInstance = instance;
  wc.lpszClassName = L"dumper_sample9";
  RegisterClassW(&wc);
  return CreateWindowW(L"dumper_sample9", L"dumper_sample9", WS_OVERLAPPEDWINDOW, 0, 0, 64, 64, nullptr, nullptr,
                       instance, nullptr);
}

// Copies size bytes into a locked buffer.
template <class Buffer>
bool Fill(Buffer* buffer, const void* data, UINT size) {
  // Works for vertex and index buffers alike, since both have the same Lock and Unlock signatures.
  // A successful Lock that yields no pointer still counts as a failure, so nothing is copied
  // through null.
  void* p = nullptr;
  if (FAILED(buffer->Lock(0, size, &p, 0)) || !p) return false;
  std::memcpy(p, data, size);
  return SUCCEEDED(buffer->Unlock());
}

// Makes the calls in a fixed order and returns the number of the first checked step that fails.
// The numbers are labels and don't follow the call order: 30 to 51 and 53 to 56 come before 19 to
// 25, and 52 comes last. A new step needs an unused number, or the exit code no longer identifies
// one place.
int Run(HINSTANCE instance, const wchar_t* captureLibrary) {
  HMODULE tamsel = LoadLibraryW(captureLibrary);
  if (!tamsel) return 1;
  // Looked up in the given library by name, so the calls go through that library and not through a
  // d3d9.dll bound at link time.
  auto create = reinterpret_cast<Direct3DCreate9Fn>(GetProcAddress(tamsel, "Direct3DCreate9"));
  if (!create) return 2;
  IDirect3D9* d3d = create(D3D_SDK_VERSION);
  if (!d3d) return 3;

  D3DDISPLAYMODE mode;
  D3DCAPS9 caps;
  if (d3d->GetAdapterCount() < 1) return 4;
  if (FAILED(d3d->GetAdapterDisplayMode(0, &mode))) return 5;
  if (FAILED(d3d->CheckDeviceType(0, D3DDEVTYPE_HAL, mode.Format, mode.Format, TRUE))) return 6;
  if (FAILED(d3d->GetDeviceCaps(0, D3DDEVTYPE_HAL, &caps))) return 7;

  HWND window = CreateSampleWindow(instance);
  if (!window) return 8;
  D3DPRESENT_PARAMETERS pp = {};
  pp.BackBufferWidth = 64;
  pp.BackBufferHeight = 64;
  // The display mode's format is used for the device check, the back buffer and later the
  // system-memory copy, so the three agree.
  pp.BackBufferFormat = mode.Format;
  pp.BackBufferCount = 1;
  pp.SwapEffect = D3DSWAPEFFECT_DISCARD;
  pp.hDeviceWindow = window;
  pp.Windowed = TRUE;
  // Gives the device a depth surface, which the depth-buffer clear, the Z test and
  // GetDepthStencilSurface below rely on.
  pp.EnableAutoDepthStencil = TRUE;
  pp.AutoDepthStencilFormat = D3DFMT_D16;
  IDirect3DDevice9* device = nullptr;
  if (FAILED(d3d->CreateDevice(0, D3DDEVTYPE_HAL, window, D3DCREATE_SOFTWARE_VERTEXPROCESSING, &pp, &device)))
    return 9;

  IDirect3DVertexBuffer9* vertices = nullptr;
  if (FAILED(device->CreateVertexBuffer(sizeof kTriangle, D3DUSAGE_WRITEONLY, kFvf, D3DPOOL_MANAGED, &vertices, nullptr)))
    return 10;
  if (!Fill(vertices, kTriangle, sizeof kTriangle)) return 11;
  IDirect3DIndexBuffer9* indices = nullptr;
  if (FAILED(device->CreateIndexBuffer(sizeof kIndices, D3DUSAGE_WRITEONLY, D3DFMT_INDEX16, D3DPOOL_MANAGED, &indices,
                                       nullptr)))
    return 12;
  if (!Fill(indices, kIndices, sizeof kIndices)) return 13;

  IDirect3DTexture9* texture = nullptr;
  if (FAILED(device->CreateTexture(16, 16, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &texture, nullptr))) return 14;
  D3DLOCKED_RECT locked;
  if (FAILED(texture->LockRect(0, &locked, nullptr, 0))) return 15;
  for (int y = 0; y < 16; ++y) {
    // Pitch counts bytes and may exceed 16 * 4, so the row address is computed on a BYTE pointer
    // before the cast.
    DWORD* row = reinterpret_cast<DWORD*>(static_cast<BYTE*>(locked.pBits) + y * locked.Pitch);
    // A one-texel checkerboard: x 1, y 0 gives an odd XOR and white; x 1, y 1 gives 0 and dark
    // gray.
    for (int x = 0; x < 16; ++x) row[x] = (x ^ y) & 1 ? 0xFFFFFFFF : 0xFF404040;
  }
  if (FAILED(texture->UnlockRect(0))) return 16;
  IDirect3DSurface9* level = nullptr;
  if (FAILED(texture->GetSurfaceLevel(0, &level))) return 17;
  D3DSURFACE_DESC desc;
  if (FAILED(level->GetDesc(&desc)) || desc.Width != 16) return 18;
  // GetSurfaceLevel added a reference, which is given back here; the texture itself stays alive.
  level->Release();

  IDirect3DVertexDeclaration9* declaration = nullptr;
  if (FAILED(device->CreateVertexDeclaration(kElements, &declaration))) return 30;
  if (FAILED(device->SetVertexDeclaration(declaration))) return 31;
  IDirect3DVertexShader9* vertexShader = nullptr;
  if (FAILED(device->CreateVertexShader(kVertexShader, &vertexShader))) return 32;
  IDirect3DPixelShader9* pixelShader = nullptr;
  if (FAILED(device->CreatePixelShader(kPixelShader, &pixelShader))) return 33;
  if (FAILED(device->SetVertexShader(vertexShader))) return 34;
  // The count is in registers of four floats, so 4 covers all 16 values.
  if (FAILED(device->SetVertexShaderConstantF(0, kConstants, 4))) return 35;
  if (FAILED(device->SetPixelShader(pixelShader))) return 36;
  if (FAILED(device->SetPixelShaderConstantF(0, kConstants, 1))) return 37;
  // Fixed-function drawing below.
  if (FAILED(device->SetVertexShader(nullptr))) return 38;
  if (FAILED(device->SetPixelShader(nullptr))) return 39;

  IDirect3DStateBlock9* everything = nullptr;
  if (FAILED(device->CreateStateBlock(D3DSBT_ALL, &everything))) return 40;
  if (FAILED(device->BeginStateBlock())) return 41;
  // Between BeginStateBlock and EndStateBlock this is recorded in the block, not applied to the
  // device. The Apply call below is what sets it.
  device->SetRenderState(D3DRS_ZENABLE, D3DZB_TRUE);
  IDirect3DStateBlock9* recorded = nullptr;
  if (FAILED(device->EndStateBlock(&recorded))) return 42;
  if (FAILED(recorded->Apply())) return 43;
  // Refreshes the full block with the device's current state, so both directions of a state block,
  // Apply and Capture, are exercised.
  if (FAILED(everything->Capture())) return 44;

  IDirect3DSurface9* backBuffer = nullptr;
  if (FAILED(device->GetBackBuffer(0, 0, D3DBACKBUFFER_TYPE_MONO, &backBuffer))) return 45;
  IDirect3DSurface9* renderTarget = nullptr;
  if (FAILED(device->GetRenderTarget(0, &renderTarget))) return 46;
  IDirect3DSurface9* depth = nullptr;
  if (FAILED(device->GetDepthStencilSurface(&depth))) return 47;
  // Sets back the surfaces just fetched, so the calls get recorded while drawing still goes to the
  // same target and depth buffer.
  if (FAILED(device->SetRenderTarget(0, renderTarget))) return 48;
  if (FAILED(device->SetDepthStencilSurface(depth))) return 49;
  IDirect3DSurface9* copy = nullptr;
  // GetRenderTargetData needs a system-memory destination with the size and format of its source,
  // here 64 by 64 in mode.Format.
  if (FAILED(device->CreateOffscreenPlainSurface(64, 64, mode.Format, D3DPOOL_SYSTEMMEM, &copy, nullptr))) return 50;
  RECT scissor = {0, 0, 64, 64};
  if (FAILED(device->SetScissorRect(&scissor))) return 51;
  // Wine may not know the raster position; the call is recorded either way.
  D3DRASTER_STATUS raster;
  device->GetRasterStatus(0, &raster);
  D3DMATRIX view;
  if (FAILED(device->GetTransform(D3DTS_VIEW, &view))) return 53;
  const float plane[4] = {0, 0, 1, 0};
  // The plane is only stored: D3DRS_CLIPPLANEENABLE is left at its default of 0, so nothing is
  // clipped by it.
  if (FAILED(device->SetClipPlane(0, plane))) return 54;
  DWORD zEnable = 0;
  if (FAILED(device->GetRenderState(D3DRS_ZENABLE, &zEnable))) return 55;
  IDirect3DVertexShader9* noShader = nullptr;
  // The vertex shader was set to null above, so a non-null result is a failure too, not just a
  // failed call.
  if (FAILED(device->GetVertexShader(&noShader)) || noShader) return 56;

  device->SetRenderState(D3DRS_LIGHTING, FALSE);
  device->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
  device->SetSamplerState(0, D3DSAMP_MINFILTER, D3DTEXF_POINT);
  // Multiplies the checkerboard texel with the interpolated vertex color.
  device->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_MODULATE);
  device->SetTexture(0, texture);
  // Replaces the vertex declaration set earlier; the draws below use the FVF path.
  device->SetFVF(kFvf);
  device->SetStreamSource(0, vertices, 0, sizeof(Vertex));
  device->SetIndices(indices);
  // Each frame draws the same triangle from the vertex buffer, through the index buffer and from
  // user memory. Two frames put a second Clear-to-Present sequence into the stream.
  for (int frame = 0; frame < 2; ++frame) {
    if (FAILED(device->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF202020, 1.0f, 0))) return 19;
    if (FAILED(device->BeginScene())) return 20;
    if (FAILED(device->DrawPrimitive(D3DPT_TRIANGLELIST, 0, 1))) return 21;
    if (FAILED(device->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, 0, 3, 0, 1))) return 22;
    if (FAILED(device->DrawPrimitiveUP(D3DPT_TRIANGLELIST, 1, kTriangle, sizeof(Vertex)))) return 23;
    if (FAILED(device->EndScene())) return 24;
    if (FAILED(device->Present(nullptr, nullptr, nullptr, nullptr))) return 25;
    // DrawPrimitiveUP leaves stream 0 unset.
    device->SetStreamSource(0, vertices, 0, sizeof(Vertex));
  }
  // Just the call's success is checked; the copied pixels are not looked at.
  if (FAILED(device->GetRenderTargetData(backBuffer, copy))) return 52;
  // Unbinds the resources first, so the device holds no reference to them when they are released.
  device->SetTexture(0, nullptr);
  device->SetStreamSource(0, nullptr, 0, 0);
  device->SetIndices(nullptr);

  copy->Release();
  depth->Release();
  renderTarget->Release();
  backBuffer->Release();
  recorded->Release();
  everything->Release();
  pixelShader->Release();
  vertexShader->Release();
  declaration->Release();
  texture->Release();
  indices->Release();
  vertices->Release();
  // The device goes after the objects created from it, and the IDirect3D9 object after the device.
  device->Release();
  d3d->Release();
  DestroyWindow(window);
  return 0;
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, LPWSTR, int) {
  int argc = 0;
  wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &argc);
  // Expects the program name plus one argument. 100 lies outside the step numbers of Run, so wrong
  // usage can't be mistaken for a failed call.
  int result = argv && argc == 2 ? Run(instance, argv[1]) : 100;
  // CommandLineToArgvW returns a single block that the caller frees; LocalFree accepts null, so a
  // failed parse needs no extra branch.
  LocalFree(argv);
  return result;
}
