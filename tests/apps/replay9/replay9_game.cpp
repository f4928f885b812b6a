// A Direct3D 9 program that acts as a game for the replay tests: it draws frames whose pictures
// depend on every kind of data a replay must carry (texels of textures in several formats, of
// cube and volume textures, of plain surfaces and level surfaces and volumes; static, nested
// and dynamic buffer locks; user-pointer vertices; vertex and pixel shaders with constants; a
// vertex declaration; state blocks; a render-target texture), and writes the hash of each
// presented picture.
//
//   replay9_game.exe LIBRARY FRAMES [probe]
//
// LIBRARY is the file whose Direct3DCreate9 the game uses: the build's Tamsel.dll, "d3d9.dll"
// (whatever the loader finds under that name), or "system" for the real d3d9.dll. The hashes go
// to "frames.txt" in the current directory (see replay9_frames.h). With "probe" the game first
// tries creating calls that the runtime refuses (a device on an adapter that does not exist,
// resources in a format or pool that does not work, shaders of tokens that are none, state
// blocks of no type, levels and back buffers beyond the last) around its real ones, as games
// that probe for what works do; it draws the same pictures. Exit code 0, or the step that
// failed (8: a probe was not refused; "probes.txt" names it).
#include <windows.h>
#include <d3d9.h>
#include <d3dx9.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "picture_api9.h"
#include "picture_game.h"

using replay9::PictureSize;

namespace {

struct LitVertex {  // position, colour, one texture coordinate pair
  float x, y, z;
  DWORD color;
  float u, v;
};
constexpr DWORD LitFvf = D3DFVF_XYZ | D3DFVF_DIFFUSE | D3DFVF_TEX1;

const D3DVERTEXELEMENT9 LitElements[] = {
    {0, 0, D3DDECLTYPE_FLOAT3, D3DDECLMETHOD_DEFAULT, D3DDECLUSAGE_POSITION, 0},
    {0, 12, D3DDECLTYPE_D3DCOLOR, D3DDECLMETHOD_DEFAULT, D3DDECLUSAGE_COLOR, 0},
    {0, 16, D3DDECLTYPE_FLOAT2, D3DDECLMETHOD_DEFAULT, D3DDECLUSAGE_TEXCOORD, 0},
    D3DDECL_END(),
};

struct VolumeVertex {  // screen position, three texture coordinates
  float x, y, z, rhw;
  float u, v, w;
};
constexpr DWORD VolumeFvf = D3DFVF_XYZRHW | D3DFVF_TEX1 | D3DFVF_TEXCOORDSIZE3(0);

struct ScreenVertex {
  float x, y, z, rhw;
  DWORD color;
};
constexpr DWORD ScreenFvf = D3DFVF_XYZRHW | D3DFVF_DIFFUSE;

// oPos = v0 * c0..c3, oD0 = v1 * c4, oT0 = v2.
const char* const VertexSource =
    "vs_1_1\n"
    "dcl_position v0\ndcl_color v1\ndcl_texcoord v2\n"
    "dp4 oPos.x, v0, c0\ndp4 oPos.y, v0, c1\ndp4 oPos.z, v0, c2\ndp4 oPos.w, v0, c3\n"
    "mul oD0, v1, c4\nmov oT0, v2\n";
// oC0 = tex0 * v0 + c0
const char* const PixelSource =
    "ps_2_0\n"
    "dcl t0.xy\ndcl v0\ndcl_2d s0\n"
    "texld r0, t0, s0\nmad r0, r0, v0, c0\nmov oC0, r0\n";

DWORD Texel(uint32_t x, uint32_t y, uint32_t salt) {
  return 0xFF000000u | (((x * 37 + salt * 11) & 0xFF) << 16) | (((y * 23 + salt * 5) & 0xFF) << 8) |
         ((((x / 4) ^ (y / 4)) & 1) ? 0xE0u : 0x20u);
}

// Writes a texel pattern into a locked A8R8G8B8 region of width x height.
void FillArgb(const D3DLOCKED_RECT& locked, uint32_t x0, uint32_t y0, uint32_t width, uint32_t height, uint32_t salt) {
  for (uint32_t y = 0; y < height; ++y) {
    DWORD* row = reinterpret_cast<DWORD*>(static_cast<uint8_t*>(locked.pBits) + y * locked.Pitch);
    for (uint32_t x = 0; x < width; ++x) row[x] = Texel(x0 + x, y0 + y, salt);
  }
}

ID3DXBuffer* Assemble(const char* source) {
  ID3DXBuffer* tokens = nullptr;
  ID3DXBuffer* errors = nullptr;
  HRESULT hr = D3DXAssembleShader(source, static_cast<UINT>(std::strlen(source)), nullptr, nullptr, 0, &tokens, &errors);
  if (errors) errors->Release();
  return SUCCEEDED(hr) ? tokens : nullptr;
}

class Game {
 public:
  int run(const char* library, int frames, bool probe);

 private:
  bool setUp(const char* library);
  bool createBuffers();
  bool createTextures();
  bool createShaders();
  void drawFrame(int frame);
  void drawToTarget(int frame);
  void release();
  void probeDevice(D3DPRESENT_PARAMETERS pp);
  void probeResources();
  template <class T>
  void refused(const char* probe, HRESULT hr, T* made);

  bool probe_ = false;
  std::string unrefused_;  // the probes that the runtime did not refuse

  HWND window_ = nullptr;
  IDirect3D9* d3d_ = nullptr;
  IDirect3DDevice9* device_ = nullptr;
  IDirect3DVertexBuffer9* quad_ = nullptr;
  IDirect3DIndexBuffer9* quadIndices_ = nullptr;
  IDirect3DVertexBuffer9* dynamic_ = nullptr;
  IDirect3DTexture9* checker_ = nullptr;
  IDirect3DTexture9* dxt_ = nullptr;
  IDirect3DCubeTexture9* cube_ = nullptr;
  IDirect3DVolumeTexture9* volume_ = nullptr;
  IDirect3DTexture9* target_ = nullptr;
  IDirect3DTexture9* staged_ = nullptr;  // system memory, the source of pooled_
  IDirect3DTexture9* pooled_ = nullptr;  // usage 0 in the default pool: no lock reaches it
  IDirect3DSurface9* targetSurface_ = nullptr;
  IDirect3DSurface9* image_ = nullptr;
  IDirect3DSurface9* readBack_ = nullptr;
  IDirect3DVertexShader9* vertexShader_ = nullptr;
  IDirect3DPixelShader9* pixelShader_ = nullptr;
  IDirect3DVertexDeclaration9* declaration_ = nullptr;
  IDirect3DStateBlock9* states_ = nullptr;
  IDirect3DStateBlock9* vertexStates_ = nullptr;
};

bool Game::setUp(const char* library) {
  window_ = CreateGameWindow("replay9_game", PictureSize);
  if (!window_) return false;
  d3d_ = CreatePictureDirect3D<PictureApi9>(library);
  if (!d3d_) return false;
  D3DPRESENT_PARAMETERS pp = PictureParameters<PictureApi9>(window_);
  pp.EnableAutoDepthStencil = TRUE;
  pp.AutoDepthStencilFormat = D3DFMT_D24S8;
  if (probe_) probeDevice(pp);
  return SUCCEEDED(d3d_->CreateDevice(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, window_, D3DCREATE_SOFTWARE_VERTEXPROCESSING,
                                      &pp, &device_));
}

// A probe that the runtime must refuse; whatever it made all the same goes back.
template <class T>
void Game::refused(const char* probe, HRESULT hr, T* made) {
  if (SUCCEEDED(hr) || made) unrefused_ += std::string(probe) + "\n";
  if (made) made->Release();
}

void Game::probeDevice(D3DPRESENT_PARAMETERS pp) {
  IDirect3DDevice9* device = nullptr;
  refused("CreateDevice on adapter 99",
          d3d_->CreateDevice(99, D3DDEVTYPE_HAL, window_, D3DCREATE_SOFTWARE_VERTEXPROCESSING, &pp, &device), device);
  device = nullptr;
  pp.BackBufferCount = 4;  // more than a swap chain may have
  refused("CreateDevice with four back buffers",
          d3d_->CreateDevice(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, window_, D3DCREATE_SOFTWARE_VERTEXPROCESSING, &pp,
                             &device),
          device);
}

// Every creating call and first-hand-out getter of the device and its textures, refused.
void Game::probeResources() {
  IDirect3DDevice9* d = device_;
  const D3DFORMAT unknown = static_cast<D3DFORMAT>(0x7FFFFFFF);
  IDirect3DTexture9* texture = nullptr;
  refused("CreateTexture", d->CreateTexture(32, 32, 1, 0, unknown, D3DPOOL_MANAGED, &texture, nullptr), texture);
  IDirect3DCubeTexture9* cube = nullptr;
  refused("CreateCubeTexture", d->CreateCubeTexture(8, 1, 0, unknown, D3DPOOL_MANAGED, &cube, nullptr), cube);
  IDirect3DVolumeTexture9* volume = nullptr;
  refused("CreateVolumeTexture", d->CreateVolumeTexture(8, 8, 4, 1, 0, unknown, D3DPOOL_MANAGED, &volume, nullptr),
          volume);
  IDirect3DVertexBuffer9* vertices = nullptr;
  refused("CreateVertexBuffer", d->CreateVertexBuffer(0, 0, 0, D3DPOOL_MANAGED, &vertices, nullptr), vertices);
  IDirect3DIndexBuffer9* indices = nullptr;
  refused("CreateIndexBuffer", d->CreateIndexBuffer(0, 0, D3DFMT_INDEX16, D3DPOOL_MANAGED, &indices, nullptr),
          indices);
  IDirect3DSurface9* surface = nullptr;
  refused("CreateRenderTarget",
          d->CreateRenderTarget(16, 16, unknown, D3DMULTISAMPLE_NONE, 0, FALSE, &surface, nullptr), surface);
  surface = nullptr;
  refused("CreateDepthStencilSurface",
          d->CreateDepthStencilSurface(16, 16, unknown, D3DMULTISAMPLE_NONE, 0, FALSE, &surface, nullptr), surface);
  surface = nullptr;
  refused("CreateOffscreenPlainSurface in the managed pool",
          d->CreateOffscreenPlainSurface(16, 16, D3DFMT_X8R8G8B8, D3DPOOL_MANAGED, &surface, nullptr), surface);
  const DWORD noTokens[] = {0xDEADBEEFu, 0x0000FFFFu};
  IDirect3DVertexShader9* vertexShader = nullptr;
  refused("CreateVertexShader", d->CreateVertexShader(noTokens, &vertexShader), vertexShader);
  IDirect3DPixelShader9* pixelShader = nullptr;
  refused("CreatePixelShader", d->CreatePixelShader(noTokens, &pixelShader), pixelShader);
  IDirect3DStateBlock9* block = nullptr;
  refused("CreateStateBlock of type 99", d->CreateStateBlock(static_cast<D3DSTATEBLOCKTYPE>(99), &block), block);
  block = nullptr;
  refused("EndStateBlock without BeginStateBlock", d->EndStateBlock(&block), block);
  surface = nullptr;
  refused("GetBackBuffer 5", d->GetBackBuffer(0, 5, D3DBACKBUFFER_TYPE_MONO, &surface), surface);
  if (checker_) {
    surface = nullptr;
    refused("GetSurfaceLevel 9", checker_->GetSurfaceLevel(9, &surface), surface);
  }
  if (cube_) {
    surface = nullptr;
    refused("GetCubeMapSurface level 9", cube_->GetCubeMapSurface(D3DCUBEMAP_FACE_POSITIVE_X, 9, &surface), surface);
  }
  if (volume_) {
    IDirect3DVolume9* level = nullptr;
    refused("GetVolumeLevel 9", volume_->GetVolumeLevel(9, &level), level);
  }
}

// A static quad written by two locks of its halves, its indices by a nested pair, and a
// dynamic buffer that the frames rewrite.
bool Game::createBuffers() {
  IDirect3DDevice9* d = device_;
  const LitVertex quad[4] = {{-0.9f, -0.9f, 0.5f, 0xFFFFFFFF, 0, 1}, {-0.9f, 0.9f, 0.5f, 0xFFFF8080, 0, 0},
                             {0.9f, -0.9f, 0.5f, 0xFF80FF80, 1, 1}, {0.9f, 0.9f, 0.5f, 0xFF8080FF, 1, 0}};
  if (FAILED(d->CreateVertexBuffer(sizeof quad, D3DUSAGE_WRITEONLY, LitFvf, D3DPOOL_MANAGED, &quad_, nullptr)))
    return false;
  void* bytes = nullptr;
  if (FAILED(quad_->Lock(0, 2 * sizeof(LitVertex), &bytes, 0))) return false;
  std::memcpy(bytes, quad, 2 * sizeof(LitVertex));
  quad_->Unlock();
  if (FAILED(quad_->Lock(2 * sizeof(LitVertex), 0, &bytes, 0))) return false;
  std::memcpy(bytes, quad + 2, 2 * sizeof(LitVertex));
  quad_->Unlock();
  const WORD indices[6] = {0, 1, 2, 2, 1, 3};
  if (FAILED(d->CreateIndexBuffer(sizeof indices, 0, D3DFMT_INDEX16, D3DPOOL_MANAGED, &quadIndices_, nullptr)))
    return false;
  void *outer = nullptr, *inner = nullptr;
  if (FAILED(quadIndices_->Lock(0, 6, &outer, 0)) || FAILED(quadIndices_->Lock(6, 6, &inner, 0))) return false;
  std::memcpy(inner, indices + 3, 6);
  quadIndices_->Unlock();
  std::memcpy(outer, indices, 6);
  quadIndices_->Unlock();
  return SUCCEEDED(d->CreateVertexBuffer(64 * sizeof(ScreenVertex), D3DUSAGE_DYNAMIC | D3DUSAGE_WRITEONLY, ScreenFvf,
                                         D3DPOOL_DEFAULT, &dynamic_, nullptr));
}

bool Game::createTextures() {
  IDirect3DDevice9* d = device_;
  // A checker of three levels, the top level in two rectangles; DXT1 down to 2 x 2.
  if (FAILED(d->CreateTexture(32, 32, 3, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &checker_, nullptr))) return false;
  for (UINT level = 0; level < 3; ++level) {
    const uint32_t size = 32 >> level;
    D3DLOCKED_RECT locked;
    if (level == 0) {
      const RECT top = {0, 0, 32, 16}, bottom = {0, 16, 32, 32};
      if (FAILED(checker_->LockRect(0, &locked, &top, 0))) return false;
      FillArgb(locked, 0, 0, 32, 16, 1);
      checker_->UnlockRect(0);
      if (FAILED(checker_->LockRect(0, &locked, &bottom, 0))) return false;
      FillArgb(locked, 0, 16, 32, 16, 2);
      checker_->UnlockRect(0);
    } else {
      if (FAILED(checker_->LockRect(level, &locked, nullptr, 0))) return false;
      FillArgb(locked, 0, 0, size, size, 3 + level);
      checker_->UnlockRect(level);
    }
  }
  if (FAILED(d->CreateTexture(16, 16, 4, 0, D3DFMT_DXT1, D3DPOOL_MANAGED, &dxt_, nullptr))) return false;
  for (UINT level = 0; level < 4; ++level) {
    D3DLOCKED_RECT locked;
    if (FAILED(dxt_->LockRect(level, &locked, nullptr, 0))) return false;
    const uint32_t blocks = (16 >> level) / 4;
    for (uint32_t by = 0; by < blocks; ++by)
      for (uint32_t bx = 0; bx < blocks; ++bx) {
        uint8_t* block = static_cast<uint8_t*>(locked.pBits) + by * locked.Pitch + bx * 8;
        const WORD c0 = static_cast<WORD>(0xF800 | (bx << 6) | level), c1 = static_cast<WORD>(0x001F | (by << 7));
        const DWORD bits = 0x1B1B1B1Bu ^ (bx * 0x01010101u) ^ (by << 9);
        std::memcpy(block, &c0, 2);
        std::memcpy(block + 2, &c1, 2);
        std::memcpy(block + 4, &bits, 4);
      }
    dxt_->UnlockRect(level);
  }
  if (FAILED(d->CreateCubeTexture(8, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &cube_, nullptr))) return false;
  for (int face = 0; face < 6; ++face) {
    D3DLOCKED_RECT locked;
    if (FAILED(cube_->LockRect(static_cast<D3DCUBEMAP_FACES>(face), 0, &locked, nullptr, 0))) return false;
    FillArgb(locked, 0, 0, 8, 8, 20 + face);
    cube_->UnlockRect(static_cast<D3DCUBEMAP_FACES>(face), 0);
  }
  // The volume texture through the volume its level getter hands out: the whole box, then a
  // smaller box written again.
  if (FAILED(d->CreateVolumeTexture(8, 8, 4, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &volume_, nullptr))) return false;
  IDirect3DVolume9* level = nullptr;
  if (FAILED(volume_->GetVolumeLevel(0, &level))) return false;
  const D3DBOX inside = {2, 2, 6, 6, 1, 3};
  const D3DBOX* boxes[2] = {nullptr, &inside};
  for (int pass = 0; pass < 2; ++pass) {
    D3DLOCKED_BOX locked;
    if (FAILED(level->LockBox(&locked, boxes[pass], 0))) return false;
    const uint32_t w = pass ? 4 : 8, h = pass ? 4 : 8, depth = pass ? 2 : 4;
    for (uint32_t z = 0; z < depth; ++z)
      for (uint32_t y = 0; y < h; ++y) {
        DWORD* row = reinterpret_cast<DWORD*>(static_cast<uint8_t*>(locked.pBits) + z * locked.SlicePitch +
                                              y * locked.RowPitch);
        for (uint32_t x = 0; x < w; ++x) row[x] = Texel(x, y, 30 + z + 4 * pass);
      }
    level->UnlockBox();
  }
  level->Release();

  // A render-target texture whose level surface the frames draw into, and a plain surface in
  // system memory that is copied onto it.
  if (FAILED(d->CreateTexture(32, 32, 1, D3DUSAGE_RENDERTARGET, D3DFMT_X8R8G8B8, D3DPOOL_DEFAULT, &target_, nullptr)) ||
      FAILED(target_->GetSurfaceLevel(0, &targetSurface_)))
    return false;
  if (FAILED(d->CreateOffscreenPlainSurface(16, 16, D3DFMT_X8R8G8B8, D3DPOOL_SYSTEMMEM, &image_, nullptr)))
    return false;
  D3DLOCKED_RECT locked;
  const RECT part = {4, 4, 12, 12};
  if (FAILED(image_->LockRect(&locked, &part, 0))) return false;
  FillArgb(locked, 4, 4, 8, 8, 40);
  image_->UnlockRect();
  // A default-pool texture of usage 0 takes its texels from a system-memory texture through
  // UpdateTexture (the runtime refuses to lock it).
  if (FAILED(d->CreateTexture(16, 16, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_SYSTEMMEM, &staged_, nullptr)) ||
      FAILED(d->CreateTexture(16, 16, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_DEFAULT, &pooled_, nullptr)) ||
      FAILED(staged_->LockRect(0, &locked, nullptr, 0)))
    return false;
  FillArgb(locked, 0, 0, 16, 16, 50);
  staged_->UnlockRect(0);
  d->UpdateTexture(staged_, pooled_);
  return SUCCEEDED(PictureApi9::CreateReadBack(d, &readBack_));
}

bool Game::createShaders() {
  IDirect3DDevice9* d = device_;
  ID3DXBuffer* vertexTokens = Assemble(VertexSource);
  ID3DXBuffer* pixelTokens = Assemble(PixelSource);
  bool made = vertexTokens && pixelTokens &&
              SUCCEEDED(d->CreateVertexShader(static_cast<const DWORD*>(vertexTokens->GetBufferPointer()),
                                              &vertexShader_)) &&
              SUCCEEDED(d->CreatePixelShader(static_cast<const DWORD*>(pixelTokens->GetBufferPointer()), &pixelShader_)) &&
              SUCCEEDED(d->CreateVertexDeclaration(LitElements, &declaration_));
  if (vertexTokens) vertexTokens->Release();
  if (pixelTokens) pixelTokens->Release();
  if (!made) return false;
  d->BeginStateBlock();
  d->SetRenderState(D3DRS_LIGHTING, FALSE);
  d->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
  d->SetRenderState(D3DRS_ZENABLE, D3DZB_FALSE);
  d->SetSamplerState(0, D3DSAMP_MINFILTER, D3DTEXF_POINT);
  d->SetSamplerState(0, D3DSAMP_MAGFILTER, D3DTEXF_POINT);
  if (FAILED(d->EndStateBlock(&states_))) return false;
  // The vertex states as they are now, captured again before every frame and applied after it.
  return SUCCEEDED(d->CreateStateBlock(D3DSBT_VERTEXSTATE, &vertexStates_));
}

// Into the render-target texture: a clear and a user-pointer fan, then the plain surface.
void Game::drawToTarget(int frame) {
  IDirect3DDevice9* d = device_;
  IDirect3DSurface9* back = nullptr;
  d->GetRenderTarget(0, &back);
  d->SetRenderTarget(0, targetSurface_);
  d->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF000000u | (frame * 40u << 8), 1.0f, 0);
  d->BeginScene();
  d->SetFVF(ScreenFvf);
  ScreenVertex fan[5] = {{16, 16, 0, 1, 0xFFFFFF00}, {16, 0, 0, 1, 0xFFFF0000}, {32.0f - frame, 16, 0, 1, 0xFF00FF00},
                         {16, 32, 0, 1, 0xFF0000FF}, {0, 16, 0, 1, 0xFFFFFFFF}};
  d->DrawPrimitiveUP(D3DPT_TRIANGLEFAN, 3, fan, sizeof(ScreenVertex));
  d->EndScene();
  const RECT from = {4, 4, 12, 12};
  const POINT to = {frame % 20, 2};
  d->UpdateSurface(image_, &from, targetSurface_, &to);
  d->SetRenderTarget(0, back);
  if (back) back->Release();
}

void Game::drawFrame(int frame) {
  IDirect3DDevice9* d = device_;
  vertexStates_->Capture();
  drawToTarget(frame);
  d->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF102030u + frame * 0x00030201u, 1.0f, 0);
  d->BeginScene();
  states_->Apply();
  // The shader quad with the checker, turned by the frame.
  const float a = 0.2f * frame, c = std::cos(a), s = std::sin(a);
  const float transform[16] = {c * 0.5f, -s * 0.5f, 0, -0.4f, s * 0.5f, c * 0.5f, 0, 0.4f, 0, 0, 1, 0, 0, 0, 0, 1};
  const float tint[4] = {1.0f, 0.5f + 0.05f * frame, 0.8f, 1.0f};
  const float add[4] = {0.0f, 0.0f, 0.1f * (frame % 5), 0.0f};
  d->SetVertexShaderConstantF(0, transform, 4);
  d->SetVertexShaderConstantF(4, tint, 1);
  d->SetPixelShaderConstantF(0, add, 1);
  d->SetVertexDeclaration(declaration_);
  d->SetVertexShader(vertexShader_);
  d->SetPixelShader(pixelShader_);
  d->SetTexture(0, checker_);
  d->SetStreamSource(0, quad_, 0, sizeof(LitVertex));
  d->SetIndices(quadIndices_);
  d->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, 0, 4, 0, 2);
  d->SetPixelShader(nullptr);
  d->SetVertexShader(nullptr);
  // Fixed function: the DXT texture, the cube map and the render target on smaller quads.
  d->SetFVF(LitFvf);
  IDirect3DBaseTexture9* textures[3] = {dxt_, cube_, target_};
  for (int i = 0; i < 3; ++i) {
    D3DMATRIX world = {};
    world._11 = world._22 = 0.3f;
    world._33 = world._44 = 1.0f;
    world._41 = 0.6f;
    world._42 = 0.6f - 0.6f * i;
    d->SetTransform(D3DTS_WORLD, &world);
    d->SetTexture(0, textures[i]);
    if (i == 1) d->SetTextureStageState(0, D3DTSS_TEXCOORDINDEX, D3DTSS_TCI_CAMERASPACEPOSITION);
    d->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, 0, 4, 0, 2);
    d->SetTextureStageState(0, D3DTSS_TEXCOORDINDEX, 0);
  }
  // The default-pool texture, bound again as GetTexture hands it back.
  {
    D3DMATRIX world = {};
    world._11 = world._22 = 0.15f;
    world._33 = world._44 = 1.0f;
    world._41 = -0.6f;
    world._42 = -0.45f;
    d->SetTransform(D3DTS_WORLD, &world);
    d->SetTexture(0, pooled_);
    IDirect3DBaseTexture9* bound = nullptr;
    d->GetTexture(0, &bound);
    d->SetTexture(0, nullptr);
    d->SetTexture(0, bound);
    d->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, 0, 4, 0, 2);
    if (bound) bound->Release();
  }
  vertexStates_->Apply();
  // The volume texture on a screen-space strip whose depth coordinate moves with the frame.
  const float w = 0.125f + 0.25f * (frame % 4);
  VolumeVertex strip[4] = {{0, 96, 0, 1, 0, 0, w}, {32, 96, 0, 1, 1, 0, w}, {0, 128, 0, 1, 0, 1, w},
                           {32, 128, 0, 1, 1, 1, w}};
  d->SetFVF(VolumeFvf);
  d->SetTexture(0, volume_);
  d->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, strip, sizeof(VolumeVertex));
  d->SetTexture(0, nullptr);
  // Triangles through the dynamic buffer, rewritten every frame.
  void* bytes = nullptr;
  if (SUCCEEDED(dynamic_->Lock(0, 0, &bytes, D3DLOCK_DISCARD))) {
    ScreenVertex* v = static_cast<ScreenVertex*>(bytes);
    for (int t = 0; t < 4; ++t) {
      const float x = 40.0f + 20.0f * t + frame, y = 100.0f + 4.0f * t;
      v[t * 3 + 0] = {x, y, 0, 1, 0xFFFF0000u >> (t * 4)};
      v[t * 3 + 1] = {x + 12, y, 0, 1, 0xFF00FF00u};
      v[t * 3 + 2] = {x, y + 14, 0, 1, 0xFF0000FFu | (frame << 16)};
    }
    dynamic_->Unlock();
  }
  d->SetFVF(ScreenFvf);
  d->SetStreamSource(0, dynamic_, 0, sizeof(ScreenVertex));
  d->DrawPrimitive(D3DPT_TRIANGLELIST, 0, 4);
  d->EndScene();
  // The render target once more, stretched into a corner of the back buffer.
  IDirect3DSurface9* back = nullptr;
  if (SUCCEEDED(d->GetBackBuffer(0, 0, D3DBACKBUFFER_TYPE_MONO, &back))) {
    const RECT corner = {96, 0, 128, 16 + frame};
    d->StretchRect(targetSurface_, nullptr, back, &corner, D3DTEXF_POINT);
    back->Release();
  }
}

void Game::release() {
  if (device_) {
    device_->SetTexture(0, nullptr);
    device_->SetStreamSource(0, nullptr, 0, 0);
    device_->SetIndices(nullptr);
    device_->SetVertexDeclaration(nullptr);
  }
  IUnknown* held[] = {vertexStates_, states_, declaration_, pixelShader_, vertexShader_, readBack_, image_,
                      targetSurface_, pooled_, staged_, target_, volume_, cube_, dxt_, checker_, dynamic_,
                      quadIndices_, quad_, device_, d3d_};
  for (IUnknown* object : held)
    if (object) object->Release();
}

int Game::run(const char* library, int frames, bool probe) {
  probe_ = probe;
  if (!setUp(library)) return 2;
  if (probe_) probeResources();  // before the first resource: every later id would shift
  if (!createBuffers() || !createTextures()) return 3;
  if (probe_) probeResources();  // now with textures whose levels end
  if (!createShaders()) return 4;
  FILE* out = std::fopen(replay9::FramesFile, "w");
  if (!out) return 5;
  int result = 0;
  for (int frame = 0; frame < frames && result == 0; ++frame) {
    drawFrame(frame);
    if (!WritePictureHash<PictureApi9>(device_, readBack_, out)) result = 6;
    if (FAILED(device_->Present(nullptr, nullptr, nullptr, nullptr))) result = 7;
  }
  std::fclose(out);
  release();
  if (probe_) {
    if (FILE* probes = std::fopen("probes.txt", "w")) {
      std::fputs(unrefused_.c_str(), probes);
      std::fclose(probes);
    }
    if (result == 0 && !unrefused_.empty()) result = 8;
  }
  return result;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) return 1;
  Game game;
  return game.run(argv[1], std::atoi(argv[2]), argc > 3 && std::strcmp(argv[3], "probe") == 0);
}
