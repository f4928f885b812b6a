// A Direct3D 8 program that acts as a game for the replay tests: it draws frames whose pictures
// depend on every kind of data a replay must carry (texels of textures in several formats, of
// cube and volume textures, of image surfaces and level surfaces and volumes; static, nested
// and dynamic buffer locks; user-pointer vertices; vertex and pixel shaders with constants;
// state blocks; a render-target texture), and writes the hash of each presented picture.
//
//   replay8_game.exe LIBRARY FRAMES [probe]
//
// LIBRARY is the file whose Direct3DCreate8 the game uses: the build's Tamsel.dll, "d3d8.dll"
// (whatever the loader finds under that name), or "system" for the real d3d8.dll. The hashes go
// to "frames.txt" in the current directory (see replay8_frames.h). With "probe" the game first
// tries creating calls that the runtime refuses (a device on an adapter that does not exist,
// resources in a format that does not exist, levels and back buffers beyond the last) around
// its real ones, as games that probe for what works do; it draws the same pictures. Exit code
// 0, or the step that failed (7: a probe was not refused; "probes.txt" names it).
#include <windows.h>
#include <d3d8.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "picture_api8.h"
#include "picture_game.h"

using replay8::PictureSize;

namespace {

struct LitVertex {  // D3DFVF_XYZ | D3DFVF_DIFFUSE | D3DFVF_TEX1
  float x, y, z;
  DWORD color;
  float u, v;
};
constexpr DWORD LitFvf = D3DFVF_XYZ | D3DFVF_DIFFUSE | D3DFVF_TEX1;

struct VolumeVertex {  // D3DFVF_XYZRHW | D3DFVF_TEX1 with three texture coordinates
  float x, y, z, rhw;
  float u, v, w;
};
constexpr DWORD VolumeFvf = D3DFVF_XYZRHW | D3DFVF_TEX1 | D3DFVF_TEXCOORDSIZE3(0);

struct ScreenVertex {  // D3DFVF_XYZRHW | D3DFVF_DIFFUSE
  float x, y, z, rhw;
  DWORD color;
};
constexpr DWORD ScreenFvf = D3DFVF_XYZRHW | D3DFVF_DIFFUSE;

constexpr DWORD Dst = 0x80000000u;
constexpr DWORD Src = 0x80000000u | D3DVS_NOSWIZZLE;

// vs.1.1: oPos = v0 * c0..c3, oD0 = v1 * c4, oT0 = v2.
const DWORD VertexShaderTokens[] = {
    D3DVS_VERSION(1, 1),
    D3DSIO_DP4, Dst | D3DSPR_RASTOUT | D3DSP_WRITEMASK_0, Src | D3DSPR_INPUT | 0, Src | D3DSPR_CONST | 0,
    D3DSIO_DP4, Dst | D3DSPR_RASTOUT | D3DSP_WRITEMASK_1, Src | D3DSPR_INPUT | 0, Src | D3DSPR_CONST | 1,
    D3DSIO_DP4, Dst | D3DSPR_RASTOUT | D3DSP_WRITEMASK_2, Src | D3DSPR_INPUT | 0, Src | D3DSPR_CONST | 2,
    D3DSIO_DP4, Dst | D3DSPR_RASTOUT | D3DSP_WRITEMASK_3, Src | D3DSPR_INPUT | 0, Src | D3DSPR_CONST | 3,
    D3DSIO_MUL, Dst | D3DSPR_ATTROUT | D3DSP_WRITEMASK_ALL | 0, Src | D3DSPR_INPUT | 1, Src | D3DSPR_CONST | 4,
    D3DSIO_MOV, Dst | D3DSPR_TEXCRDOUT | D3DSP_WRITEMASK_ALL | 0, Src | D3DSPR_INPUT | 2,
    D3DVS_END(),
};

const DWORD VertexDeclaration[] = {
    D3DVSD_STREAM(0), D3DVSD_REG(0, D3DVSDT_FLOAT3), D3DVSD_REG(1, D3DVSDT_D3DCOLOR), D3DVSD_REG(2, D3DVSDT_FLOAT2),
    D3DVSD_END(),
};

// ps.1.1: r0 = t0 * v0 + c0
const DWORD PixelShaderTokens[] = {
    D3DPS_VERSION(1, 1),
    D3DSIO_TEX, Dst | D3DSPR_TEXTURE | D3DSP_WRITEMASK_ALL | 0,
    D3DSIO_MAD, Dst | D3DSPR_TEMP | D3DSP_WRITEMASK_ALL | 0, Src | D3DSPR_TEXTURE | 0, Src | D3DSPR_INPUT | 0,
    Src | D3DSPR_CONST | 0,
    D3DPS_END(),
};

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

class Game {
 public:
  int run(const char* library, int frames, bool probe);

 private:
  bool setUp(const char* library);
  bool createResources();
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
  IDirect3D8* d3d_ = nullptr;
  IDirect3DDevice8* device_ = nullptr;
  IDirect3DVertexBuffer8* quad_ = nullptr;
  IDirect3DIndexBuffer8* quadIndices_ = nullptr;
  IDirect3DVertexBuffer8* dynamic_ = nullptr;
  IDirect3DTexture8* checker_ = nullptr;
  IDirect3DTexture8* dxt_ = nullptr;
  IDirect3DCubeTexture8* cube_ = nullptr;
  IDirect3DVolumeTexture8* volume_ = nullptr;
  IDirect3DTexture8* target_ = nullptr;
  IDirect3DTexture8* staged_ = nullptr;  // system memory, the source of pooled_
  IDirect3DTexture8* pooled_ = nullptr;  // usage 0 in the default pool: no lock reaches it
  IDirect3DSurface8* targetSurface_ = nullptr;
  IDirect3DSurface8* image_ = nullptr;
  IDirect3DSurface8* readBack_ = nullptr;
  DWORD vertexShader_ = 0, pixelShader_ = 0, stateBlock_ = 0;
};

bool Game::setUp(const char* library) {
  window_ = CreateGameWindow("replay8_game", PictureSize);
  if (!window_) return false;
  d3d_ = CreatePictureDirect3D<PictureApi8>(library);
  if (!d3d_) return false;
  D3DPRESENT_PARAMETERS pp = PictureParameters<PictureApi8>(window_);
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
  IDirect3DDevice8* device = nullptr;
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
  IDirect3DDevice8* d = device_;
  const D3DFORMAT unknown = static_cast<D3DFORMAT>(0x7FFFFFFF);
  IDirect3DTexture8* texture = nullptr;
  refused("CreateTexture", d->CreateTexture(32, 32, 1, 0, unknown, D3DPOOL_MANAGED, &texture), texture);
  IDirect3DCubeTexture8* cube = nullptr;
  refused("CreateCubeTexture", d->CreateCubeTexture(8, 1, 0, unknown, D3DPOOL_MANAGED, &cube), cube);
  IDirect3DVolumeTexture8* volume = nullptr;
  refused("CreateVolumeTexture", d->CreateVolumeTexture(8, 8, 4, 1, 0, unknown, D3DPOOL_MANAGED, &volume), volume);
  IDirect3DVertexBuffer8* vertices = nullptr;
  refused("CreateVertexBuffer", d->CreateVertexBuffer(0, 0, 0, D3DPOOL_MANAGED, &vertices), vertices);
  IDirect3DIndexBuffer8* indices = nullptr;
  refused("CreateIndexBuffer", d->CreateIndexBuffer(0, 0, D3DFMT_INDEX16, D3DPOOL_MANAGED, &indices), indices);
  IDirect3DSurface8* surface = nullptr;
  refused("CreateRenderTarget", d->CreateRenderTarget(16, 16, unknown, D3DMULTISAMPLE_NONE, FALSE, &surface), surface);
  surface = nullptr;
  refused("CreateDepthStencilSurface", d->CreateDepthStencilSurface(16, 16, unknown, D3DMULTISAMPLE_NONE, &surface),
          surface);
  surface = nullptr;
  refused("CreateImageSurface", d->CreateImageSurface(16, 16, unknown, &surface), surface);
  surface = nullptr;
  refused("GetBackBuffer 5", d->GetBackBuffer(5, D3DBACKBUFFER_TYPE_MONO, &surface), surface);
  if (checker_) {
    surface = nullptr;
    refused("GetSurfaceLevel 9", checker_->GetSurfaceLevel(9, &surface), surface);
  }
  if (cube_) {
    surface = nullptr;
    refused("GetCubeMapSurface level 9", cube_->GetCubeMapSurface(D3DCUBEMAP_FACE_POSITIVE_X, 9, &surface), surface);
  }
  if (volume_) {
    IDirect3DVolume8* level = nullptr;
    refused("GetVolumeLevel 9", volume_->GetVolumeLevel(9, &level), level);
  }
}

bool Game::createResources() {
  IDirect3DDevice8* d = device_;
  if (probe_) probeResources();  // before the first resource: every later id would shift
  // A static quad written by two locks of its halves; the index buffer by a nested pair.
  const LitVertex quad[4] = {{-0.9f, -0.9f, 0.5f, 0xFFFFFFFF, 0, 1}, {-0.9f, 0.9f, 0.5f, 0xFFFF8080, 0, 0},
                             {0.9f, -0.9f, 0.5f, 0xFF80FF80, 1, 1}, {0.9f, 0.9f, 0.5f, 0xFF8080FF, 1, 0}};
  if (FAILED(d->CreateVertexBuffer(sizeof quad, D3DUSAGE_WRITEONLY, LitFvf, D3DPOOL_MANAGED, &quad_))) return false;
  BYTE* bytes = nullptr;
  if (FAILED(quad_->Lock(0, 2 * sizeof(LitVertex), &bytes, 0))) return false;
  std::memcpy(bytes, quad, 2 * sizeof(LitVertex));
  quad_->Unlock();
  if (FAILED(quad_->Lock(2 * sizeof(LitVertex), 0, &bytes, 0))) return false;
  std::memcpy(bytes, quad + 2, 2 * sizeof(LitVertex));
  quad_->Unlock();
  const WORD indices[6] = {0, 1, 2, 2, 1, 3};
  if (FAILED(d->CreateIndexBuffer(sizeof indices, 0, D3DFMT_INDEX16, D3DPOOL_MANAGED, &quadIndices_))) return false;
  BYTE *outer = nullptr, *inner = nullptr;
  if (FAILED(quadIndices_->Lock(0, 6, &outer, 0)) || FAILED(quadIndices_->Lock(6, 6, &inner, 0))) return false;
  std::memcpy(inner, indices + 3, 6);
  quadIndices_->Unlock();
  std::memcpy(outer, indices, 6);
  quadIndices_->Unlock();
  if (FAILED(d->CreateVertexBuffer(64 * sizeof(ScreenVertex), D3DUSAGE_DYNAMIC | D3DUSAGE_WRITEONLY, ScreenFvf,
                                   D3DPOOL_DEFAULT, &dynamic_)))
    return false;

  // Texels: a checker of three levels, the top level in two rectangles; DXT1 down to 2 x 2.
  if (FAILED(d->CreateTexture(32, 32, 3, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &checker_))) return false;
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
  if (FAILED(d->CreateTexture(16, 16, 4, 0, D3DFMT_DXT1, D3DPOOL_MANAGED, &dxt_))) return false;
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
  if (FAILED(d->CreateCubeTexture(8, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &cube_))) return false;
  for (int face = 0; face < 6; ++face) {
    D3DLOCKED_RECT locked;
    if (FAILED(cube_->LockRect(static_cast<D3DCUBEMAP_FACES>(face), 0, &locked, nullptr, 0))) return false;
    FillArgb(locked, 0, 0, 8, 8, 20 + face);
    cube_->UnlockRect(static_cast<D3DCUBEMAP_FACES>(face), 0);
  }
  // The volume texture through the volume its level getter hands out: the whole box, then a
  // smaller box written again.
  if (FAILED(d->CreateVolumeTexture(8, 8, 4, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &volume_))) return false;
  IDirect3DVolume8* level = nullptr;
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

  // A render-target texture whose level surface the frames draw into, and an image surface that
  // is copied onto it.
  if (FAILED(d->CreateTexture(32, 32, 1, D3DUSAGE_RENDERTARGET, D3DFMT_X8R8G8B8, D3DPOOL_DEFAULT, &target_)) ||
      FAILED(target_->GetSurfaceLevel(0, &targetSurface_)))
    return false;
  if (FAILED(d->CreateImageSurface(16, 16, D3DFMT_X8R8G8B8, &image_))) return false;
  D3DLOCKED_RECT locked;
  const RECT part = {4, 4, 12, 12};
  if (FAILED(image_->LockRect(&locked, &part, 0))) return false;
  FillArgb(locked, 4, 4, 8, 8, 40);
  image_->UnlockRect();
  // A default-pool texture of usage 0 takes its texels from a system-memory texture through
  // UpdateTexture (the runtime refuses to lock it).
  if (FAILED(d->CreateTexture(16, 16, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_SYSTEMMEM, &staged_)) ||
      FAILED(d->CreateTexture(16, 16, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_DEFAULT, &pooled_)) ||
      FAILED(staged_->LockRect(0, &locked, nullptr, 0)))
    return false;
  FillArgb(locked, 0, 0, 16, 16, 50);
  staged_->UnlockRect(0);
  d->UpdateTexture(staged_, pooled_);
  if (FAILED(PictureApi8::CreateReadBack(d, &readBack_))) return false;

  if (FAILED(d->CreateVertexShader(VertexDeclaration, VertexShaderTokens, &vertexShader_, 0))) return false;
  if (FAILED(d->CreatePixelShader(PixelShaderTokens, &pixelShader_))) return false;
  d->BeginStateBlock();
  d->SetRenderState(D3DRS_LIGHTING, FALSE);
  d->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
  d->SetRenderState(D3DRS_ZENABLE, D3DZB_FALSE);
  d->SetTextureStageState(0, D3DTSS_MINFILTER, D3DTEXF_POINT);
  d->SetTextureStageState(0, D3DTSS_MAGFILTER, D3DTEXF_POINT);
  return SUCCEEDED(d->EndStateBlock(&stateBlock_));
}

// Into the render-target texture: a clear and a user-pointer fan, then the image surface.
void Game::drawToTarget(int frame) {
  IDirect3DDevice8* d = device_;
  IDirect3DSurface8 *back = nullptr, *depth = nullptr;
  d->GetRenderTarget(&back);
  d->GetDepthStencilSurface(&depth);
  d->SetRenderTarget(targetSurface_, nullptr);
  d->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF000000u | (frame * 40u << 8), 1.0f, 0);
  d->BeginScene();
  d->SetVertexShader(ScreenFvf);
  ScreenVertex fan[5] = {{16, 16, 0, 1, 0xFFFFFF00}, {16, 0, 0, 1, 0xFFFF0000}, {32.0f - frame, 16, 0, 1, 0xFF00FF00},
                         {16, 32, 0, 1, 0xFF0000FF}, {0, 16, 0, 1, 0xFFFFFFFF}};
  d->DrawPrimitiveUP(D3DPT_TRIANGLEFAN, 3, fan, sizeof(ScreenVertex));
  d->EndScene();
  const RECT from = {4, 4, 12, 12};
  const POINT to = {frame % 20, 2};
  d->CopyRects(image_, &from, 1, targetSurface_, &to);
  d->SetRenderTarget(back, depth);
  if (depth) depth->Release();
  if (back) back->Release();
}

void Game::drawFrame(int frame) {
  IDirect3DDevice8* d = device_;
  drawToTarget(frame);
  d->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF102030u + frame * 0x00030201u, 1.0f, 0);
  d->BeginScene();
  d->ApplyStateBlock(stateBlock_);
  // The shader quad with the checker, turned by the frame.
  const float a = 0.2f * frame, c = std::cos(a), s = std::sin(a);
  const float transform[16] = {c * 0.5f, -s * 0.5f, 0, -0.4f, s * 0.5f, c * 0.5f, 0, 0.4f, 0, 0, 1, 0, 0, 0, 0, 1};
  const float tint[4] = {1.0f, 0.5f + 0.05f * frame, 0.8f, 1.0f};
  const float add[4] = {0.0f, 0.0f, 0.1f * (frame % 5), 0.0f};
  d->SetVertexShaderConstant(0, transform, 4);
  d->SetVertexShaderConstant(4, tint, 1);
  d->SetPixelShaderConstant(0, add, 1);
  d->SetVertexShader(vertexShader_);
  d->SetPixelShader(pixelShader_);
  d->SetTexture(0, checker_);
  d->SetStreamSource(0, quad_, sizeof(LitVertex));
  d->SetIndices(quadIndices_, 0);
  d->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, 4, 0, 2);
  d->SetPixelShader(0);
  // Fixed function: the DXT texture, the cube map and the render target on smaller quads.
  d->SetVertexShader(LitFvf);
  IDirect3DBaseTexture8* textures[3] = {dxt_, cube_, target_};
  for (int i = 0; i < 3; ++i) {
    D3DMATRIX world = {};
    world._11 = world._22 = 0.3f;
    world._33 = world._44 = 1.0f;
    world._41 = 0.6f;
    world._42 = 0.6f - 0.6f * i;
    d->SetTransform(D3DTS_WORLD, &world);
    d->SetTexture(0, textures[i]);
    if (i == 1) d->SetTextureStageState(0, D3DTSS_TEXCOORDINDEX, D3DTSS_TCI_CAMERASPACEPOSITION);
    d->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, 4, 0, 2);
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
    IDirect3DBaseTexture8* bound = nullptr;
    d->GetTexture(0, &bound);
    d->SetTexture(0, nullptr);
    d->SetTexture(0, bound);
    d->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, 4, 0, 2);
    if (bound) bound->Release();
  }
  D3DMATRIX identity = {};
  identity._11 = identity._22 = identity._33 = identity._44 = 1.0f;
  d->SetTransform(D3DTS_WORLD, &identity);
  // The volume texture on a screen-space strip whose depth coordinate moves with the frame.
  const float w = 0.125f + 0.25f * (frame % 4);
  VolumeVertex strip[4] = {{0, 96, 0, 1, 0, 0, w}, {32, 96, 0, 1, 1, 0, w}, {0, 128, 0, 1, 0, 1, w},
                           {32, 128, 0, 1, 1, 1, w}};
  d->SetVertexShader(VolumeFvf);
  d->SetTexture(0, volume_);
  d->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, strip, sizeof(VolumeVertex));
  d->SetTexture(0, nullptr);
  // Triangles through the dynamic buffer, rewritten every frame.
  BYTE* bytes = nullptr;
  if (SUCCEEDED(dynamic_->Lock(0, 0, &bytes, D3DLOCK_DISCARD))) {
    ScreenVertex* v = reinterpret_cast<ScreenVertex*>(bytes);
    for (int t = 0; t < 4; ++t) {
      const float x = 40.0f + 20.0f * t + frame, y = 100.0f + 4.0f * t;
      v[t * 3 + 0] = {x, y, 0, 1, 0xFFFF0000u >> (t * 4)};
      v[t * 3 + 1] = {x + 12, y, 0, 1, 0xFF00FF00u};
      v[t * 3 + 2] = {x, y + 14, 0, 1, 0xFF0000FFu | (frame << 16)};
    }
    dynamic_->Unlock();
  }
  d->SetVertexShader(ScreenFvf);
  d->SetStreamSource(0, dynamic_, sizeof(ScreenVertex));
  d->DrawPrimitive(D3DPT_TRIANGLELIST, 0, 4);
  d->EndScene();
}

void Game::release() {
  if (device_) {
    device_->SetTexture(0, nullptr);
    device_->SetStreamSource(0, nullptr, 0);
    device_->SetIndices(nullptr, 0);
    if (vertexShader_) device_->DeleteVertexShader(vertexShader_);
    if (pixelShader_) device_->DeletePixelShader(pixelShader_);
    if (stateBlock_) device_->DeleteStateBlock(stateBlock_);
  }
  IUnknown* held[] = {readBack_, image_, targetSurface_, pooled_, staged_, target_, volume_, cube_, dxt_,
                      checker_, dynamic_, quadIndices_, quad_, device_, d3d_};
  for (IUnknown* object : held)
    if (object) object->Release();
}

int Game::run(const char* library, int frames, bool probe) {
  probe_ = probe;
  if (!setUp(library)) return 2;
  if (!createResources()) return 3;
  if (probe_) probeResources();  // now with textures whose levels end
  FILE* out = std::fopen(replay8::FramesFile, "w");
  if (!out) return 4;
  int result = 0;
  for (int frame = 0; frame < frames && result == 0; ++frame) {
    drawFrame(frame);
    if (!WritePictureHash<PictureApi8>(device_, readBack_, out)) result = 5;
    if (FAILED(device_->Present(nullptr, nullptr, nullptr, nullptr))) result = 6;
  }
  std::fclose(out);
  release();
  if (probe_) {
    if (FILE* probes = std::fopen("probes.txt", "w")) {
      std::fputs(unrefused_.c_str(), probes);
      std::fclose(probes);
    }
    if (result == 0 && !unrefused_.empty()) result = 7;
  }
  return result;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) return 1;
  Game game;
  return game.run(argv[1], std::atoi(argv[2]), argc > 3 && std::strcmp(argv[3], "probe") == 0);
}
