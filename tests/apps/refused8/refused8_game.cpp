// A Direct3D 8 program that acts as a game which, in its third frame, makes one call that the
// runtime may refuse, checks the result and carries on as a game does (see refused_rows.h). Its
// frames update every kind of object through locks around that call: a render target through an
// image surface, a managed texture, a default-pool texture and volume texture through
// system-memory ones, a cube face, a managed volume, an index buffer and a dynamic vertex
// buffer, so that a replay that loses its step in a stream draws another picture. A failed lock
// is never unlocked and its memory never touched; a lock that succeeds is filled and unlocked.
//
//   refused8_game.exe LIBRARY ROW
//
// LIBRARY is the file whose Direct3DCreate8 the game uses: the build's Tamsel.dll, "d3d8.dll"
// (whatever the loader finds under that name), or "system" for the real d3d8.dll. The hash of
// each presented picture goes to "frames.txt" (see replay8_frames.h), and "report.txt" says for
// each of the row's calls whether the runtime accepted or refused it. Exit code 0, or the step
// that failed.
#include <windows.h>
#include <d3d8.h>

#include <cstdio>
#include <cstring>

#include "game_report.h"
#include "observed_lines.h"
#include "refused_rows.h"
#include "replay8_frames.h"
#include "texel_pattern.h"

using refused_rows::Row;
using replay8::PictureSize;

namespace {

struct TexturedVertex {  // screen position, colour, one texture coordinate pair
  float x, y, z, rhw;
  DWORD color;
  float u, v;
};
constexpr DWORD TexturedFvf = D3DFVF_XYZRHW | D3DFVF_DIFFUSE | D3DFVF_TEX1;

struct DirectionVertex {  // screen position, three texture coordinates
  float x, y, z, rhw;
  float u, v, w;
};
constexpr DWORD DirectionFvf = D3DFVF_XYZRHW | D3DFVF_TEX1 | D3DFVF_TEXCOORDSIZE3(0);

struct LitVertex {  // untransformed position and normal, for the lights
  float x, y, z;
  float nx, ny, nz;
};
constexpr DWORD LitFvf = D3DFVF_XYZ | D3DFVF_NORMAL;

struct ScreenVertex {
  float x, y, z, rhw;
  DWORD color;
};
constexpr DWORD ScreenFvf = D3DFVF_XYZRHW | D3DFVF_DIFFUSE;

constexpr DWORD LateLight = 7;  // the light index that only the row UnsetLight ever sets

// A screen rectangle as two triangles of a strip, the whole texture across it.
void TexturedQuad(TexturedVertex* quad, float x0, float y0, float x1, float y1) {
  const TexturedVertex corners[4] = {{x0, y0, 0, 1, 0xFFFFFFFF, 0, 0}, {x1, y0, 0, 1, 0xFFFFFFFF, 1, 0},
                                     {x0, y1, 0, 1, 0xFFFFFFFF, 0, 1}, {x1, y1, 0, 1, 0xFFFFFFFF, 1, 1}};
  std::memcpy(quad, corners, sizeof corners);
}

class Game {
 public:
  int run(const char* library, Row row);

 private:
  bool setUp(const char* library);
  bool createObjects();
  void drawFrame(int frame);
  void drawToTarget(int frame);
  void updateTarget(int frame);
  void updatePainted(int frame);
  void updatePooled(int frame);
  void updateCube(int frame);
  void updatePooledVolume(int frame);
  void updateVolume(int frame);
  void updateIndices(int frame);
  void updateDynamic(int frame);
  void drawScene(int frame);
  void drawIndexedQuad(int frame);
  void drawLitQuad(int frame);
  bool writeHash(FILE* out);
  void release();
  // True in the row's frame when the row makes `row`'s call (MixedLocks makes every lock's).
  bool rowCall(int frame, Row row) const;
  static HRESULT Reported(const char* call, HRESULT hr);

  Row row_ = Row::Plain;
  HWND window_ = nullptr;
  IDirect3D8* d3d_ = nullptr;
  IDirect3DDevice8* device_ = nullptr;
  IDirect3DSurface8* target_ = nullptr;  // a render target created without lockable
  IDirect3DSurface8* patch_ = nullptr;   // an image surface, copied onto target_
  IDirect3DTexture8* painted_ = nullptr;  // managed, rewritten in bands
  IDirect3DTexture8* pooled_ = nullptr;   // default pool, usage 0
  IDirect3DTexture8* staged_ = nullptr;   // system memory, the source of pooled_
  IDirect3DCubeTexture8* cube_ = nullptr;
  IDirect3DVolumeTexture8* pooledVolume_ = nullptr;  // default pool, usage 0
  IDirect3DVolumeTexture8* stagedVolume_ = nullptr;  // system memory, the source of pooledVolume_
  IDirect3DVolumeTexture8* volume_ = nullptr;        // managed
  IDirect3DVertexBuffer8* quad_ = nullptr;
  IDirect3DIndexBuffer8* quadIndices_ = nullptr;
  IDirect3DVertexBuffer8* dynamic_ = nullptr;
  IDirect3DSurface8* readBack_ = nullptr;
};

bool Game::rowCall(int frame, Row row) const {
  if (frame != refused_rows::RowFrame) return false;
  if (row_ == row) return true;
  return row_ == Row::MixedLocks && (row == Row::RenderTargetLock || row == Row::DefaultTextureLock ||
                                     row == Row::DefaultVolumeLock || row == Row::OutsideRectLock);
}

HRESULT Game::Reported(const char* call, HRESULT hr) {
  Report("%s %s", call, SUCCEEDED(hr) ? "accepted" : "refused");
  return hr;
}

bool Game::setUp(const char* library) {
  window_ = CreateGameWindow("refused8_game", PictureSize);
  if (!window_) return false;
  bool throughCapture = false;
  HMODULE module = LoadDirect3DLibrary(library, "d3d8.dll", &throughCapture);
  typedef IDirect3D8*(WINAPI * CreateFunction)(UINT);
  CreateFunction create =
      module ? reinterpret_cast<CreateFunction>(reinterpret_cast<void*>(GetProcAddress(module, "Direct3DCreate8")))
             : nullptr;
  d3d_ = create ? create(D3D_SDK_VERSION) : nullptr;
  if (!d3d_) return false;
  D3DPRESENT_PARAMETERS pp = {};
  pp.BackBufferWidth = pp.BackBufferHeight = PictureSize;
  pp.BackBufferFormat = D3DFMT_X8R8G8B8;
  pp.BackBufferCount = 1;
  pp.SwapEffect = D3DSWAPEFFECT_COPY;  // the presented picture stays in the back buffer
  pp.hDeviceWindow = window_;
  pp.Windowed = TRUE;
  return SUCCEEDED(d3d_->CreateDevice(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, window_, D3DCREATE_SOFTWARE_VERTEXPROCESSING,
                                      &pp, &device_));
}

bool Game::createObjects() {
  IDirect3DDevice8* d = device_;
  if (FAILED(d->CreateRenderTarget(32, 32, D3DFMT_X8R8G8B8, D3DMULTISAMPLE_NONE, FALSE, &target_)) ||
      FAILED(d->CreateImageSurface(16, 16, D3DFMT_X8R8G8B8, &patch_)) ||
      FAILED(d->CreateTexture(16, 16, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &painted_)) ||
      FAILED(d->CreateTexture(16, 16, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_DEFAULT, &pooled_)) ||
      FAILED(d->CreateTexture(16, 16, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_SYSTEMMEM, &staged_)) ||
      FAILED(d->CreateCubeTexture(8, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &cube_)) ||
      FAILED(d->CreateVolumeTexture(8, 8, 4, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_DEFAULT, &pooledVolume_)) ||
      FAILED(d->CreateVolumeTexture(8, 8, 4, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_SYSTEMMEM, &stagedVolume_)) ||
      FAILED(d->CreateVolumeTexture(8, 8, 4, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &volume_)) ||
      FAILED(d->CreateImageSurface(PictureSize, PictureSize, D3DFMT_X8R8G8B8, &readBack_)))
    return false;
  // Every texel of the textures once, before the frames rewrite parts of them.
  D3DLOCKED_RECT locked;
  if (FAILED(painted_->LockRect(0, &locked, nullptr, 0))) return false;
  FillPattern(locked.pBits, locked.Pitch, 0, 0, 16, 16, 1);
  painted_->UnlockRect(0);
  for (int face = 0; face < 6; ++face) {
    if (FAILED(cube_->LockRect(static_cast<D3DCUBEMAP_FACES>(face), 0, &locked, nullptr, 0))) return false;
    FillPattern(locked.pBits, locked.Pitch, 0, 0, 8, 8, 2 + face);
    cube_->UnlockRect(static_cast<D3DCUBEMAP_FACES>(face), 0);
  }
  D3DLOCKED_BOX box;
  if (FAILED(volume_->LockBox(0, &box, nullptr, 0))) return false;
  FillPatternBox(box.pBits, box.RowPitch, box.SlicePitch, 8, 8, 4, 9);
  volume_->UnlockBox(0);

  TexturedVertex quad[4];
  TexturedQuad(quad, 32, 32, 64, 64);
  BYTE* bytes = nullptr;
  if (FAILED(d->CreateVertexBuffer(sizeof quad, D3DUSAGE_WRITEONLY, TexturedFvf, D3DPOOL_MANAGED, &quad_)) ||
      FAILED(quad_->Lock(0, 0, &bytes, 0)))
    return false;
  std::memcpy(bytes, quad, sizeof quad);
  quad_->Unlock();

  d->SetRenderState(D3DRS_LIGHTING, FALSE);
  d->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
  d->SetRenderState(D3DRS_ZENABLE, D3DZB_FALSE);
  d->SetTextureStageState(0, D3DTSS_MINFILTER, D3DTEXF_POINT);
  d->SetTextureStageState(0, D3DTSS_MAGFILTER, D3DTEXF_POINT);
  D3DMATERIAL8 material = {};
  material.Diffuse = {1.0f, 1.0f, 1.0f, 1.0f};
  d->SetMaterial(&material);
  D3DLIGHT8 light = {};
  light.Type = D3DLIGHT_DIRECTIONAL;
  light.Diffuse = {0.8f, 0.3f, 0.2f, 1.0f};
  light.Direction = {0.0f, 0.2f, 1.0f};
  d->SetLight(0, &light);
  d->LightEnable(0, TRUE);
  return SUCCEEDED(d->CreateIndexBuffer(6 * sizeof(WORD), 0, D3DFMT_INDEX16, D3DPOOL_MANAGED, &quadIndices_)) &&
         SUCCEEDED(d->CreateVertexBuffer(12 * sizeof(ScreenVertex), D3DUSAGE_DYNAMIC | D3DUSAGE_WRITEONLY, ScreenFvf,
                                         D3DPOOL_DEFAULT, &dynamic_));
}

// The render target gets a clear and a fan of its own every frame.
void Game::drawToTarget(int frame) {
  IDirect3DDevice8* d = device_;
  IDirect3DSurface8* back = nullptr;
  d->GetRenderTarget(&back);
  d->SetRenderTarget(target_, nullptr);
  d->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF000000u | (frame * 40u << 8), 1.0f, 0);
  d->BeginScene();
  d->SetVertexShader(ScreenFvf);
  const ScreenVertex fan[4] = {{16, 16, 0, 1, 0xFFFFFF00}, {16, 0, 0, 1, 0xFFFF0000},
                               {32.0f - 2 * frame, 16, 0, 1, 0xFF00FF00}, {16, 32, 0, 1, 0xFF0000FF}};
  d->DrawPrimitiveUP(D3DPT_TRIANGLEFAN, 2, fan, sizeof(ScreenVertex));
  d->EndScene();
  d->SetRenderTarget(back, nullptr);
  if (back) back->Release();
}

// A patch of texels onto the render target: a game tries to lock it only once, in the row's
// frame, and otherwise goes through an image surface.
void Game::updateTarget(int frame) {
  D3DLOCKED_RECT locked;
  if (rowCall(frame, Row::RenderTargetLock) &&
      SUCCEEDED(Reported("render_target LockRect", target_->LockRect(&locked, nullptr, 0)))) {
    FillPattern(locked.pBits, locked.Pitch, 0, 0, 16, 16, 20 + frame);
    target_->UnlockRect();
    return;
  }
  if (FAILED(patch_->LockRect(&locked, nullptr, 0))) return;
  FillPattern(locked.pBits, locked.Pitch, 0, 0, 16, 16, 20 + frame);
  patch_->UnlockRect();
  const RECT whole = {0, 0, 16, 16};
  const POINT to = {2 * frame, 4};
  device_->CopyRects(patch_, &whole, 1, target_, &to);
}

// A band of the managed texture that moves down with the frame.
void Game::updatePainted(int frame) {
  D3DLOCKED_RECT locked;
  if (rowCall(frame, Row::OutsideRectLock)) {
    const RECT outside = {refused_rows::OutsideLeft, refused_rows::OutsideTop, refused_rows::OutsideRight,
                          refused_rows::OutsideBottom};
    // The memory that such a lock hands out is not the level's: nothing is written through it.
    if (SUCCEEDED(Reported("outside_rect LockRect", painted_->LockRect(0, &locked, &outside, 0))))
      painted_->UnlockRect(0);
  }
  const RECT band = {0, 2 * frame, 16, 2 * frame + 5};
  if (FAILED(painted_->LockRect(0, &locked, &band, 0))) return;
  FillPattern(locked.pBits, locked.Pitch, 0, band.top, 16, 5, 30 + frame);
  painted_->UnlockRect(0);
}

void Game::updatePooled(int frame) {
  D3DLOCKED_RECT locked;
  if (rowCall(frame, Row::DefaultTextureLock) &&
      SUCCEEDED(Reported("default_texture LockRect", pooled_->LockRect(0, &locked, nullptr, 0)))) {
    FillPattern(locked.pBits, locked.Pitch, 0, 0, 16, 16, 40 + frame);
    pooled_->UnlockRect(0);
    return;
  }
  if (FAILED(staged_->LockRect(0, &locked, nullptr, 0))) return;
  FillPattern(locked.pBits, locked.Pitch, 0, 0, 16, 16, 40 + frame);
  staged_->UnlockRect(0);
  device_->UpdateTexture(staged_, pooled_);
}

void Game::updateCube(int frame) {
  const D3DCUBEMAP_FACES face = static_cast<D3DCUBEMAP_FACES>(frame % 6);
  const RECT part = {1, 1, 7, 6};
  D3DLOCKED_RECT locked;
  if (FAILED(cube_->LockRect(face, 0, &locked, &part, 0))) return;
  FillPattern(locked.pBits, locked.Pitch, 1, 1, 6, 5, 50 + frame);
  cube_->UnlockRect(face, 0);
}

void Game::updatePooledVolume(int frame) {
  D3DLOCKED_BOX box;
  if (rowCall(frame, Row::DefaultVolumeLock) &&
      SUCCEEDED(Reported("default_volume LockBox", pooledVolume_->LockBox(0, &box, nullptr, 0)))) {
    FillPatternBox(box.pBits, box.RowPitch, box.SlicePitch, 8, 8, 4, 60 + frame);
    pooledVolume_->UnlockBox(0);
    return;
  }
  if (FAILED(stagedVolume_->LockBox(0, &box, nullptr, 0))) return;
  FillPatternBox(box.pBits, box.RowPitch, box.SlicePitch, 8, 8, 4, 60 + frame);
  stagedVolume_->UnlockBox(0);
  device_->UpdateTexture(stagedVolume_, pooledVolume_);
}

void Game::updateVolume(int frame) {
  const D3DBOX part = {2, 1, 7, 5, static_cast<UINT>(frame % 4), static_cast<UINT>(frame % 4 + 1)};
  D3DLOCKED_BOX box;
  if (FAILED(volume_->LockBox(0, &box, &part, 0))) return;
  FillPatternBox(box.pBits, box.RowPitch, box.SlicePitch, 5, 4, 1, 70 + frame);
  volume_->UnlockBox(0);
}

// Every other frame draws one triangle of the indexed quad twice instead of both.
void Game::updateIndices(int frame) {
  const WORD both[6] = {0, 1, 2, 2, 1, 3}, one[6] = {0, 1, 2, 0, 1, 2};
  BYTE* bytes = nullptr;
  if (FAILED(quadIndices_->Lock(0, 0, &bytes, 0))) return;
  std::memcpy(bytes, frame % 2 ? one : both, sizeof both);
  quadIndices_->Unlock();
}

void Game::updateDynamic(int frame) {
  BYTE* bytes = nullptr;
  if (FAILED(dynamic_->Lock(0, 0, &bytes, D3DLOCK_DISCARD))) return;
  ScreenVertex* v = reinterpret_cast<ScreenVertex*>(bytes);
  for (int t = 0; t < 4; ++t) {
    const float x = 4.0f + 28.0f * t + frame, y = 68.0f + 3.0f * t;
    v[t * 3 + 0] = {x, y, 0, 1, 0xFFFF0000u >> (t * 4)};
    v[t * 3 + 1] = {x + 20, y + 2, 0, 1, 0xFF00FF00u};
    v[t * 3 + 2] = {x + 4, y + 22, 0, 1, 0xFF0000FFu | (static_cast<DWORD>(frame) << 18)};
  }
  dynamic_->Unlock();
}

void Game::drawIndexedQuad(int frame) {
  IDirect3DDevice8* d = device_;
  d->SetVertexShader(TexturedFvf);
  d->SetTexture(0, painted_);
  d->SetStreamSource(0, quad_, sizeof(TexturedVertex));
  if (rowCall(frame, Row::IndexedDrawWithoutIndices)) {
    d->SetIndices(nullptr, 0);
    if (SUCCEEDED(Reported("indexed_draw DrawIndexedPrimitive", d->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, 4, 0, 2))))
      return;
  }
  d->SetIndices(quadIndices_, 0);
  d->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, 4, 0, 2);
}

// A lit quad in the right half of the middle band: light 0 always, the late light once a row
// that found it missing set it.
void Game::drawLitQuad(int frame) {
  IDirect3DDevice8* d = device_;
  if (rowCall(frame, Row::UnsetLight)) {
    D3DLIGHT8 light = {};
    if (FAILED(Reported("unset_light GetLight", d->GetLight(LateLight, &light)))) {
      light.Type = D3DLIGHT_DIRECTIONAL;
      light.Diffuse = {0.1f, 0.7f, 0.2f, 1.0f};
      light.Direction = {0.6f, -0.3f, 1.0f};
      d->SetLight(LateLight, &light);
      d->LightEnable(LateLight, TRUE);
    }
  }
  const float shade = 0.1f * frame;
  const LitVertex quad[4] = {{0.0f, 0.5f, 0.5f, shade, 0, -1}, {1.0f, 0.5f, 0.5f, 0, shade, -1},
                             {0.0f, 0.0f, 0.5f, -shade, 0, -1}, {1.0f, 0.0f, 0.5f, 0, 0, -1}};
  d->SetRenderState(D3DRS_LIGHTING, TRUE);
  d->SetTexture(0, nullptr);
  d->SetVertexShader(LitFvf);
  d->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, quad, sizeof(LitVertex));
  d->SetRenderState(D3DRS_LIGHTING, FALSE);
}

void Game::drawScene(int frame) {
  IDirect3DDevice8* d = device_;
  d->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF102030u + frame * 0x00030201u, 1.0f, 0);
  d->BeginScene();
  if (rowCall(frame, Row::SecondBeginScene) && SUCCEEDED(Reported("second BeginScene", d->BeginScene())))
    d->EndScene();
  // The top band: the managed texture, the default-pool one, a cube face and the default-pool
  // volume texture at a depth that moves with the frame.
  TexturedVertex quad[4];
  d->SetVertexShader(TexturedFvf);
  IDirect3DBaseTexture8* flat[2] = {painted_, pooled_};
  for (int i = 0; i < 2; ++i) {
    TexturedQuad(quad, 32.0f * i, 0, 32.0f * i + 32, 32);
    d->SetTexture(0, flat[i]);
    d->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, quad, sizeof(TexturedVertex));
  }
  // The face that this frame rewrote, looked at along its axis.
  const int face = frame % 6, axis = face / 2, across = (axis + 1) % 3, down = (axis + 2) % 3;
  DirectionVertex directions[4];
  for (int corner = 0; corner < 4; ++corner) {
    float direction[3];
    direction[axis] = face % 2 ? -1.0f : 1.0f;
    direction[across] = corner % 2 ? 0.8f : -0.8f;
    direction[down] = corner / 2 ? 0.8f : -0.8f;
    directions[corner] = {64.0f + 32 * (corner % 2), 32.0f * (corner / 2), 0, 1, direction[0], direction[1],
                          direction[2]};
  }
  d->SetVertexShader(DirectionFvf);
  d->SetTexture(0, cube_);
  d->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, directions, sizeof(DirectionVertex));
  const float depth = 0.125f + 0.25f * (frame % 4);
  IDirect3DBaseTexture8* volumes[2] = {pooledVolume_, volume_};
  for (int i = 0; i < 2; ++i) {
    const float x = i ? 0.0f : 96.0f, y = i ? 32.0f : 0.0f;
    const DirectionVertex strip[4] = {{x, y, 0, 1, 0, 0, depth}, {x + 32, y, 0, 1, 1, 0, depth},
                                      {x, y + 32, 0, 1, 0, 1, depth}, {x + 32, y + 32, 0, 1, 1, 1, depth}};
    d->SetTexture(0, volumes[i]);
    d->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, strip, sizeof(DirectionVertex));
  }
  drawIndexedQuad(frame);
  drawLitQuad(frame);
  d->SetTexture(0, nullptr);
  d->SetVertexShader(ScreenFvf);
  d->SetStreamSource(0, dynamic_, sizeof(ScreenVertex));
  d->DrawPrimitive(D3DPT_TRIANGLELIST, 0, 4);
  d->EndScene();
  // The render target, copied into the bottom band.
  IDirect3DSurface8* back = nullptr;
  if (SUCCEEDED(d->GetBackBuffer(0, D3DBACKBUFFER_TYPE_MONO, &back))) {
    const RECT whole = {0, 0, 32, 32};
    const POINT corner = {64, 96};
    d->CopyRects(target_, &whole, 1, back, &corner);
    back->Release();
  }
}

void Game::drawFrame(int frame) {
  drawToTarget(frame);
  updateTarget(frame);
  updatePainted(frame);
  updatePooled(frame);
  updateCube(frame);
  updatePooledVolume(frame);
  updateVolume(frame);
  updateIndices(frame);
  updateDynamic(frame);
  drawScene(frame);
}

// The picture about to be presented, read back through an image surface.
bool Game::writeHash(FILE* out) {
  IDirect3DSurface8* back = nullptr;
  if (FAILED(device_->GetBackBuffer(0, D3DBACKBUFFER_TYPE_MONO, &back))) return false;
  HRESULT hr = device_->CopyRects(back, nullptr, 0, readBack_, nullptr);
  back->Release();
  D3DLOCKED_RECT locked;
  if (FAILED(hr) || FAILED(readBack_->LockRect(&locked, nullptr, D3DLOCK_READONLY))) return false;
  std::fprintf(out, "%08X\n", replay8::HashPicture(static_cast<const uint8_t*>(locked.pBits), locked.Pitch));
  readBack_->UnlockRect();
  return true;
}

void Game::release() {
  if (device_) {
    device_->SetTexture(0, nullptr);
    device_->SetStreamSource(0, nullptr, 0);
    device_->SetIndices(nullptr, 0);
  }
  IUnknown* held[] = {readBack_, dynamic_, quadIndices_, quad_, volume_, stagedVolume_, pooledVolume_, cube_,
                      staged_, pooled_, painted_, patch_, target_, device_, d3d_};
  for (IUnknown* object : held)
    if (object) object->Release();
}

int Game::run(const char* library, Row row) {
  row_ = row;
  if (!setUp(library)) return 2;
  if (!createObjects()) return 3;
  FILE* out = std::fopen(replay8::FramesFile, "w");
  if (!out) return 4;
  int result = 0;
  for (int frame = 0; frame < refused_rows::Frames && result == 0; ++frame) {
    drawFrame(frame);
    if (!writeHash(out)) result = 5;
    if (FAILED(device_->Present(nullptr, nullptr, nullptr, nullptr))) result = 6;
  }
  std::fclose(out);
  release();
  return result;
}

}  // namespace

int main(int argc, char** argv) {
  Row row;
  if (argc < 3 || !refused_rows::RowNamed(argv[2], &row)) return 1;
  Game game;
  return game.run(argv[1], row);
}
