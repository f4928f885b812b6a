// The refused-call test game of both APIs, over its API's description (RefusedApi8 in
// refused8_game.cpp, RefusedApi9 in refused9_game.cpp: a picture description, picture_game.h,
// with the calls that the APIs spell differently). In its third frame it makes one call that
// the runtime may refuse, checks the result and carries on as a game does (see refused_rows.h).
// Its frames update every kind of object through locks around that call: a render target
// through a surface in system memory, a managed texture, a default-pool texture and volume
// texture through system-memory ones, a cube face, a managed volume, an index buffer and a
// dynamic vertex buffer, so that a replay that loses its step in a stream draws another picture.
// A failed lock is never unlocked and its memory never touched; a lock that succeeds is filled
// and unlocked. The hash of each presented picture goes to Api::FramesFile, and "report.txt"
// says for each of the row's calls whether the runtime accepted or refused it. Include it after
// the API's <d3d8.h> or <d3d9.h>: it spells the names that both SDKs spell alike.
#pragma once
#include <windows.h>

#include <cstdio>
#include <cstring>

#include "game_report.h"
#include "picture_game.h"
#include "refused_rows.h"
#include "texel_pattern.h"

namespace refused_game {

using refused_rows::Row;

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
inline void TexturedQuad(TexturedVertex* quad, float x0, float y0, float x1, float y1) {
  const TexturedVertex corners[4] = {{x0, y0, 0, 1, 0xFFFFFFFF, 0, 0}, {x1, y0, 0, 1, 0xFFFFFFFF, 1, 0},
                                     {x0, y1, 0, 1, 0xFFFFFFFF, 0, 1}, {x1, y1, 0, 1, 0xFFFFFFFF, 1, 1}};
  std::memcpy(quad, corners, sizeof corners);
}

template <class Api>
class RefusedGame {
 public:
  using Device = typename Api::Device;

  int run(const char* library, Row row);

  // The steps of run, for a game that ends otherwise (crash_game.h). Each returns 0, or the
  // step that failed as run's exit code.
  int start(const char* library, Row row);  // window, device, objects and the frames file
  int playFrame(int frame);                 // draws, hashes and presents the frame
  // Some of the frame's calls (a render-target scene, a texel and a buffer lock), never presented.
  void drawPartOfFrame(int frame);
  void finish();  // closes the frames file and releases every object
  Device* device() const { return device_; }

 private:
  using Surface = typename Api::Surface;
  using Texture = typename Api::Texture;
  using CubeTexture = typename Api::CubeTexture;
  using VolumeTexture = typename Api::VolumeTexture;
  using BaseTexture = typename Api::BaseTexture;
  using VertexBuffer = typename Api::VertexBuffer;
  using IndexBuffer = typename Api::IndexBuffer;
  using LockedRect = typename Api::LockedRect;
  using LockedBox = typename Api::LockedBox;
  using LockPointer = typename Api::LockPointer;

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
  void release();
  // True in the row's frame when the row makes `row`'s call (MixedLocks makes every lock's).
  bool rowCall(int frame, Row row) const;
  static HRESULT Reported(const char* call, HRESULT hr);

  Row row_ = Row::Plain;
  HWND window_ = nullptr;
  typename Api::Direct3D* d3d_ = nullptr;
  Device* device_ = nullptr;
  Surface* target_ = nullptr;  // a render target created without lockable
  Surface* patch_ = nullptr;   // in system memory, copied onto target_
  Texture* painted_ = nullptr;  // managed, rewritten in bands
  Texture* pooled_ = nullptr;   // default pool, usage 0
  Texture* staged_ = nullptr;   // system memory, the source of pooled_
  CubeTexture* cube_ = nullptr;
  VolumeTexture* pooledVolume_ = nullptr;  // default pool, usage 0
  VolumeTexture* stagedVolume_ = nullptr;  // system memory, the source of pooledVolume_
  VolumeTexture* volume_ = nullptr;        // managed
  VertexBuffer* quad_ = nullptr;
  IndexBuffer* quadIndices_ = nullptr;
  VertexBuffer* dynamic_ = nullptr;
  Surface* readBack_ = nullptr;
  FILE* frames_ = nullptr;
};

template <class Api>
bool RefusedGame<Api>::rowCall(int frame, Row row) const {
  if (frame != refused_rows::RowFrame) return false;
  if (row_ == row) return true;
  return row_ == Row::MixedLocks && (row == Row::RenderTargetLock || row == Row::DefaultTextureLock ||
                                     row == Row::DefaultVolumeLock || row == Row::OutsideRectLock);
}

template <class Api>
HRESULT RefusedGame<Api>::Reported(const char* call, HRESULT hr) {
  Report("%s %s", call, SUCCEEDED(hr) ? "accepted" : "refused");
  return hr;
}

template <class Api>
bool RefusedGame<Api>::createObjects() {
  Device* d = device_;
  if (FAILED(Api::CreateRenderTarget(d, 32, &target_)) || FAILED(Api::CreatePatch(d, 16, &patch_)) ||
      FAILED(Api::CreateTexture(d, 16, D3DPOOL_MANAGED, &painted_)) ||
      FAILED(Api::CreateTexture(d, 16, D3DPOOL_DEFAULT, &pooled_)) ||
      FAILED(Api::CreateTexture(d, 16, D3DPOOL_SYSTEMMEM, &staged_)) || FAILED(Api::CreateCubeTexture(d, 8, &cube_)) ||
      FAILED(Api::CreateVolumeTexture(d, 8, 8, 4, D3DPOOL_DEFAULT, &pooledVolume_)) ||
      FAILED(Api::CreateVolumeTexture(d, 8, 8, 4, D3DPOOL_SYSTEMMEM, &stagedVolume_)) ||
      FAILED(Api::CreateVolumeTexture(d, 8, 8, 4, D3DPOOL_MANAGED, &volume_)) ||
      FAILED(Api::CreateReadBack(d, &readBack_)))
    return false;
  // Every texel of the textures once, before the frames rewrite parts of them.
  LockedRect locked;
  if (FAILED(painted_->LockRect(0, &locked, nullptr, 0))) return false;
  FillPattern(locked.pBits, locked.Pitch, 0, 0, 16, 16, 1);
  painted_->UnlockRect(0);
  for (int face = 0; face < 6; ++face) {
    const typename Api::CubeMapFace cubeFace = static_cast<typename Api::CubeMapFace>(face);
    if (FAILED(cube_->LockRect(cubeFace, 0, &locked, nullptr, 0))) return false;
    FillPattern(locked.pBits, locked.Pitch, 0, 0, 8, 8, 2 + face);
    cube_->UnlockRect(cubeFace, 0);
  }
  LockedBox box;
  if (FAILED(volume_->LockBox(0, &box, nullptr, 0))) return false;
  FillPatternBox(box.pBits, box.RowPitch, box.SlicePitch, 8, 8, 4, 9);
  volume_->UnlockBox(0);

  TexturedVertex quad[4];
  TexturedQuad(quad, 32, 32, 64, 64);
  LockPointer bytes = nullptr;
  if (FAILED(Api::CreateVertexBuffer(d, sizeof quad, D3DUSAGE_WRITEONLY, TexturedFvf, D3DPOOL_MANAGED, &quad_)) ||
      FAILED(quad_->Lock(0, 0, &bytes, 0)))
    return false;
  std::memcpy(bytes, quad, sizeof quad);
  quad_->Unlock();

  d->SetRenderState(D3DRS_LIGHTING, FALSE);
  d->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
  d->SetRenderState(D3DRS_ZENABLE, D3DZB_FALSE);
  Api::SetPointFilters(d);
  typename Api::Material material = {};
  material.Diffuse = {1.0f, 1.0f, 1.0f, 1.0f};
  d->SetMaterial(&material);
  typename Api::Light light = {};
  light.Type = D3DLIGHT_DIRECTIONAL;
  light.Diffuse = {0.8f, 0.3f, 0.2f, 1.0f};
  light.Direction = {0.0f, 0.2f, 1.0f};
  d->SetLight(0, &light);
  d->LightEnable(0, TRUE);
  return SUCCEEDED(Api::CreateIndexBuffer(d, 6 * sizeof(WORD), &quadIndices_)) &&
         SUCCEEDED(Api::CreateVertexBuffer(d, 12 * sizeof(ScreenVertex), D3DUSAGE_DYNAMIC | D3DUSAGE_WRITEONLY,
                                           ScreenFvf, D3DPOOL_DEFAULT, &dynamic_));
}

// The render target gets a clear and a fan of its own every frame.
template <class Api>
void RefusedGame<Api>::drawToTarget(int frame) {
  Device* d = device_;
  Surface* back = nullptr;
  Api::GetRenderTarget(d, &back);
  Api::SetRenderTarget(d, target_);
  d->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF000000u | (frame * 40u << 8), 1.0f, 0);
  d->BeginScene();
  Api::SetFvf(d, ScreenFvf);
  const ScreenVertex fan[4] = {{16, 16, 0, 1, 0xFFFFFF00}, {16, 0, 0, 1, 0xFFFF0000},
                               {32.0f - 2 * frame, 16, 0, 1, 0xFF00FF00}, {16, 32, 0, 1, 0xFF0000FF}};
  d->DrawPrimitiveUP(D3DPT_TRIANGLEFAN, 2, fan, sizeof(ScreenVertex));
  d->EndScene();
  Api::SetRenderTarget(d, back);
  if (back) back->Release();
}

// A patch of texels onto the render target: a game tries to lock it only once, in the row's
// frame, and otherwise goes through a surface in system memory.
template <class Api>
void RefusedGame<Api>::updateTarget(int frame) {
  LockedRect locked;
  if (rowCall(frame, Row::RenderTargetLock) &&
      SUCCEEDED(Reported("render_target LockRect", target_->LockRect(&locked, nullptr, 0)))) {
    FillPattern(locked.pBits, locked.Pitch, 0, 0, 16, 16, 20 + frame);
    target_->UnlockRect();
    return;
  }
  if (FAILED(patch_->LockRect(&locked, nullptr, 0))) return;
  FillPattern(locked.pBits, locked.Pitch, 0, 0, 16, 16, 20 + frame);
  patch_->UnlockRect();
  const POINT to = {2 * frame, 4};
  Api::CopyPatch(device_, patch_, 16, target_, to);
}

// A band of the managed texture that moves down with the frame.
template <class Api>
void RefusedGame<Api>::updatePainted(int frame) {
  LockedRect locked;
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

template <class Api>
void RefusedGame<Api>::updatePooled(int frame) {
  LockedRect locked;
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

template <class Api>
void RefusedGame<Api>::updateCube(int frame) {
  const typename Api::CubeMapFace face = static_cast<typename Api::CubeMapFace>(frame % 6);
  const RECT part = {1, 1, 7, 6};
  LockedRect locked;
  if (FAILED(cube_->LockRect(face, 0, &locked, &part, 0))) return;
  FillPattern(locked.pBits, locked.Pitch, 1, 1, 6, 5, 50 + frame);
  cube_->UnlockRect(face, 0);
}

template <class Api>
void RefusedGame<Api>::updatePooledVolume(int frame) {
  LockedBox box;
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

template <class Api>
void RefusedGame<Api>::updateVolume(int frame) {
  const typename Api::Box part = {2, 1, 7, 5, static_cast<UINT>(frame % 4), static_cast<UINT>(frame % 4 + 1)};
  LockedBox box;
  if (FAILED(volume_->LockBox(0, &box, &part, 0))) return;
  FillPatternBox(box.pBits, box.RowPitch, box.SlicePitch, 5, 4, 1, 70 + frame);
  volume_->UnlockBox(0);
}

// Every other frame draws one triangle of the indexed quad twice instead of both.
template <class Api>
void RefusedGame<Api>::updateIndices(int frame) {
  const WORD both[6] = {0, 1, 2, 2, 1, 3}, one[6] = {0, 1, 2, 0, 1, 2};
  LockPointer bytes = nullptr;
  if (FAILED(quadIndices_->Lock(0, 0, &bytes, 0))) return;
  std::memcpy(bytes, frame % 2 ? one : both, sizeof both);
  quadIndices_->Unlock();
}

template <class Api>
void RefusedGame<Api>::updateDynamic(int frame) {
  LockPointer bytes = nullptr;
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

template <class Api>
void RefusedGame<Api>::drawIndexedQuad(int frame) {
  Device* d = device_;
  Api::SetFvf(d, TexturedFvf);
  d->SetTexture(0, painted_);
  Api::SetStreamSource(d, quad_, sizeof(TexturedVertex));
  if (rowCall(frame, Row::IndexedDrawWithoutIndices)) {
    Api::SetIndices(d, nullptr);
    if (SUCCEEDED(Reported("indexed_draw DrawIndexedPrimitive", Api::DrawQuadIndices(d)))) return;
  }
  Api::SetIndices(d, quadIndices_);
  Api::DrawQuadIndices(d);
}

// A lit quad in the right half of the middle band: light 0 always, the late light once a row
// that found it missing set it.
template <class Api>
void RefusedGame<Api>::drawLitQuad(int frame) {
  Device* d = device_;
  if (rowCall(frame, Row::UnsetLight)) {
    typename Api::Light light = {};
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
  Api::SetFvf(d, LitFvf);
  d->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, quad, sizeof(LitVertex));
  d->SetRenderState(D3DRS_LIGHTING, FALSE);
}

template <class Api>
void RefusedGame<Api>::drawScene(int frame) {
  Device* d = device_;
  d->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF102030u + frame * 0x00030201u, 1.0f, 0);
  d->BeginScene();
  if (rowCall(frame, Row::SecondBeginScene) && SUCCEEDED(Reported("second BeginScene", d->BeginScene())))
    d->EndScene();
  // The top band: the managed texture, the default-pool one, a cube face and the default-pool
  // volume texture at a depth that moves with the frame.
  TexturedVertex quad[4];
  Api::SetFvf(d, TexturedFvf);
  BaseTexture* flat[2] = {painted_, pooled_};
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
  Api::SetFvf(d, DirectionFvf);
  d->SetTexture(0, cube_);
  d->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, directions, sizeof(DirectionVertex));
  const float depth = 0.125f + 0.25f * (frame % 4);
  BaseTexture* volumes[2] = {pooledVolume_, volume_};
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
  Api::SetFvf(d, ScreenFvf);
  Api::SetStreamSource(d, dynamic_, sizeof(ScreenVertex));
  d->DrawPrimitive(D3DPT_TRIANGLELIST, 0, 4);
  d->EndScene();
  // The render target into the bottom band.
  Surface* back = nullptr;
  if (SUCCEEDED(Api::GetBackBuffer(d, &back))) {
    Api::CopyTargetToBottom(d, target_, back);
    back->Release();
  }
}

template <class Api>
void RefusedGame<Api>::drawFrame(int frame) {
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

template <class Api>
void RefusedGame<Api>::release() {
  if (device_) {
    device_->SetTexture(0, nullptr);
    Api::SetStreamSource(device_, nullptr, 0);
    Api::SetIndices(device_, nullptr);
  }
  IUnknown* held[] = {readBack_, dynamic_, quadIndices_, quad_, volume_, stagedVolume_, pooledVolume_, cube_,
                      staged_, pooled_, painted_, patch_, target_, device_, d3d_};
  for (IUnknown* object : held)
    if (object) object->Release();
}

template <class Api>
int RefusedGame<Api>::start(const char* library, Row row) {
  row_ = row;
  if (!OpenPictureDevice<Api>(Api::GameName, library, &window_, &d3d_, &device_)) return 2;
  if (!createObjects()) return 3;
  frames_ = std::fopen(Api::FramesFile, "w");
  return frames_ ? 0 : 4;
}

template <class Api>
int RefusedGame<Api>::playFrame(int frame) {
  drawFrame(frame);
  if (!WritePictureHash<Api>(device_, readBack_, frames_)) return 5;
  return FAILED(device_->Present(nullptr, nullptr, nullptr, nullptr)) ? 6 : 0;
}

template <class Api>
void RefusedGame<Api>::drawPartOfFrame(int frame) {
  drawToTarget(frame);
  updatePainted(frame);
  updateDynamic(frame);
}

template <class Api>
void RefusedGame<Api>::finish() {
  if (frames_) std::fclose(frames_);
  frames_ = nullptr;
  release();
}

template <class Api>
int RefusedGame<Api>::run(const char* library, Row row) {
  int result = start(library, row);
  if (result != 0) return result;
  for (int frame = 0; frame < refused_rows::Frames && result == 0; ++frame) result = playFrame(frame);
  finish();
  return result;
}

// The game's main: refused8_game.exe or refused9_game.exe LIBRARY ROW. Exit code 0, or the step
// that failed.
template <class Api>
int RunRefusedGame(int argc, char** argv) {
  Row row;
  if (argc < 3 || !refused_rows::RowNamed(argv[2], &row)) return 1;
  RefusedGame<Api> game;
  return game.run(argv[1], row);
}

}  // namespace refused_game
