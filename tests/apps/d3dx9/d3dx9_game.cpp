// A Direct3D 9 program that acts as a game which loads and filters its textures through D3DX
// into default-pool textures of usage 0, which the runtime refuses to lock: D3DX then goes its
// own way through surfaces it makes itself. Every frame loads new texels into one texture
// from memory, every other frame loads and filters the levels of another, and the fourth frame
// makes a third anew from a bitmap file held in memory; each frame draws all three.
//
//   d3dx9_game.exe LIBRARY
//
// LIBRARY is the file whose Direct3DCreate9 the game uses: the build's Tamsel.dll, "d3d9.dll"
// (whatever the loader finds under that name), or "system" for the real d3d9.dll. The hash of
// each presented picture goes to "frames.txt" (see replay9_frames.h). Exit code 0, or the step
// that failed.
#include <windows.h>
#include <d3d9.h>
#include <d3dx9.h>

#include <cstdio>
#include <cstring>
#include <vector>

#include "picture_api9.h"
#include "picture_game.h"
#include "refused_rows.h"
#include "texel_pattern.h"

namespace {

struct TexturedVertex {
  float x, y, z, rhw;
  DWORD color;
  float u, v;
};
constexpr DWORD TexturedFvf = D3DFVF_XYZRHW | D3DFVF_DIFFUSE | D3DFVF_TEX1;

constexpr UINT TextureSize = 32;

// A bitmap file of width x height texels, 24 bits each, as a paint program writes it.
std::vector<uint8_t> BitmapFile(uint32_t width, uint32_t height, uint32_t salt) {
  const uint32_t rowBytes = (width * 3 + 3) & ~3u;
  BITMAPFILEHEADER file = {};
  BITMAPINFOHEADER info = {};
  file.bfType = 0x4D42;  // "BM"
  file.bfOffBits = sizeof file + sizeof info;
  file.bfSize = file.bfOffBits + rowBytes * height;
  info.biSize = sizeof info;
  info.biWidth = static_cast<LONG>(width);
  info.biHeight = static_cast<LONG>(height);  // bottom-up
  info.biPlanes = 1;
  info.biBitCount = 24;
  info.biCompression = BI_RGB;
  std::vector<uint8_t> bytes(file.bfSize);
  std::memcpy(bytes.data(), &file, sizeof file);
  std::memcpy(bytes.data() + sizeof file, &info, sizeof info);
  for (uint32_t y = 0; y < height; ++y) {
    uint8_t* row = bytes.data() + file.bfOffBits + (height - 1 - y) * rowBytes;
    for (uint32_t x = 0; x < width; ++x) {
      const uint32_t texel = PatternTexel(x, y, salt);
      row[x * 3 + 0] = static_cast<uint8_t>(texel);
      row[x * 3 + 1] = static_cast<uint8_t>(texel >> 8);
      row[x * 3 + 2] = static_cast<uint8_t>(texel >> 16);
    }
  }
  return bytes;
}

void TexturedQuad(TexturedVertex* quad, float x0, float y0, float x1, float y1) {
  const TexturedVertex corners[4] = {{x0, y0, 0, 1, 0xFFFFFFFF, 0, 0}, {x1, y0, 0, 1, 0xFFFFFFFF, 1, 0},
                                     {x0, y1, 0, 1, 0xFFFFFFFF, 0, 1}, {x1, y1, 0, 1, 0xFFFFFFFF, 1, 1}};
  std::memcpy(quad, corners, sizeof corners);
}

class Game {
 public:
  int run(const char* library);

 private:
  bool createTextures();
  bool loadFromFile(int frame);
  bool loadLevel(IDirect3DTexture9* texture, const RECT* into, int frame, uint32_t salt);
  void drawFrame(int frame);
  void release();

  HWND window_ = nullptr;
  IDirect3D9* d3d_ = nullptr;
  IDirect3DDevice9* device_ = nullptr;
  IDirect3DTexture9* loaded_ = nullptr;    // loaded from memory every frame
  IDirect3DTexture9* filtered_ = nullptr;  // every level, from its top level
  IDirect3DTexture9* fromFile_ = nullptr;  // made from the bitmap file
  IDirect3DSurface9* readBack_ = nullptr;
};

// Texels from memory into the top level of `texture` (all of it, or the rectangle `into`).
bool Game::loadLevel(IDirect3DTexture9* texture, const RECT* into, int frame, uint32_t salt) {
  std::vector<uint32_t> texels(TextureSize * TextureSize);
  FillPattern(texels.data(), TextureSize * 4, static_cast<uint32_t>(frame), 0, TextureSize, TextureSize, salt);
  IDirect3DSurface9* level = nullptr;
  if (FAILED(texture->GetSurfaceLevel(0, &level))) return false;
  const RECT source = {0, 0, static_cast<LONG>(TextureSize), static_cast<LONG>(TextureSize)};
  const RECT* from = into ? into : &source;
  const RECT part = {0, 0, from->right - from->left, from->bottom - from->top};
  HRESULT hr = D3DXLoadSurfaceFromMemory(level, nullptr, into, texels.data(), D3DFMT_A8R8G8B8, TextureSize * 4,
                                         nullptr, &part, D3DX_FILTER_NONE, 0);
  level->Release();
  return SUCCEEDED(hr);
}

bool Game::loadFromFile(int frame) {
  if (fromFile_) fromFile_->Release();
  fromFile_ = nullptr;
  const std::vector<uint8_t> file = BitmapFile(TextureSize, TextureSize, 80 + frame);
  return SUCCEEDED(D3DXCreateTextureFromFileInMemoryEx(device_, file.data(), static_cast<UINT>(file.size()),
                                                       TextureSize, TextureSize, 1, 0, D3DFMT_A8R8G8B8,
                                                       D3DPOOL_DEFAULT, D3DX_FILTER_NONE, D3DX_FILTER_NONE, 0,
                                                       nullptr, nullptr, &fromFile_));
}

bool Game::createTextures() {
  IDirect3DDevice9* d = device_;
  if (FAILED(d->CreateTexture(TextureSize, TextureSize, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_DEFAULT, &loaded_, nullptr)) ||
      FAILED(d->CreateTexture(TextureSize, TextureSize, 0, 0, D3DFMT_A8R8G8B8, D3DPOOL_DEFAULT, &filtered_, nullptr)) ||
      FAILED(PictureApi9::CreateReadBack(d, &readBack_)))
    return false;
  if (!loadLevel(loaded_, nullptr, 0, 1) || !loadFromFile(0)) return false;
  d->SetRenderState(D3DRS_LIGHTING, FALSE);
  d->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
  d->SetRenderState(D3DRS_ZENABLE, D3DZB_FALSE);
  d->SetSamplerState(0, D3DSAMP_MINFILTER, D3DTEXF_POINT);
  d->SetSamplerState(0, D3DSAMP_MAGFILTER, D3DTEXF_POINT);
  d->SetSamplerState(0, D3DSAMP_MIPFILTER, D3DTEXF_POINT);
  return true;
}

void Game::drawFrame(int frame) {
  IDirect3DDevice9* d = device_;
  // A band of the first texture that moves down with the frame.
  const RECT band = {0, 4 * frame, static_cast<LONG>(TextureSize), 4 * frame + 8};
  loadLevel(loaded_, &band, frame, 10 + frame);
  if (frame % 2 == 0 && loadLevel(filtered_, nullptr, frame, 20 + frame))
    D3DXFilterTexture(filtered_, nullptr, 0, D3DX_FILTER_BOX);
  if (frame == 3) loadFromFile(frame);

  d->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF203010u + frame * 0x00010203u, 1.0f, 0);
  d->BeginScene();
  d->SetFVF(TexturedFvf);
  TexturedVertex quad[4];
  TexturedQuad(quad, 0, 0, 64, 64);
  d->SetTexture(0, loaded_);
  d->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, quad, sizeof(TexturedVertex));
  TexturedQuad(quad, 64, 0, 128, 64);
  d->SetTexture(0, fromFile_);
  d->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, quad, sizeof(TexturedVertex));
  // The filtered texture at its own size and at the sizes of three lower levels, so that each
  // of those levels is what gets drawn.
  d->SetTexture(0, filtered_);
  float x = 0;
  for (float size = 32; size >= 4; size /= 2) {
    TexturedQuad(quad, x, 72, x + size, 72 + size);
    d->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, quad, sizeof(TexturedVertex));
    x += size + 4;
  }
  d->SetTexture(0, nullptr);
  d->EndScene();
}

void Game::release() {
  if (device_) device_->SetTexture(0, nullptr);
  IUnknown* held[] = {readBack_, fromFile_, filtered_, loaded_, device_, d3d_};
  for (IUnknown* object : held)
    if (object) object->Release();
}

int Game::run(const char* library) {
  if (!OpenPictureDevice<PictureApi9>("d3dx9_game", library, &window_, &d3d_, &device_)) return 2;
  if (!createTextures()) return 3;
  FILE* out = std::fopen(PictureApi9::FramesFile, "w");
  if (!out) return 4;
  int result = 0;
  for (int frame = 0; frame < refused_rows::Frames && result == 0; ++frame) {
    drawFrame(frame);
    if (!WritePictureHash<PictureApi9>(device_, readBack_, out)) result = 5;
    if (FAILED(device_->Present(nullptr, nullptr, nullptr, nullptr))) result = 6;
  }
  std::fclose(out);
  release();
  return result;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return 1;
  Game game;
  return game.run(argv[1]);
}
