// A Direct3D 9 program that acts as a game whose state blocks bind vertex shaders, pixel shaders
// and vertex declarations behind its back, as the save-and-restore of an effect or an overlay
// does. It has two sets of them, A and B, of different vertex layouts and colours:
// - a state block recorded with the B set (Set calls between BeginStateBlock and EndStateBlock,
//   with the getters asked in the middle of the recording) and one of all state made with the
//   A set bound;
// - a third that binds a pixel shader C that the game then releases for good, so that only the
//   state block and the runtime hold it;
// - each frame binds one set, or nothing, applies a block that binds another, reads back through
//   the getters what is bound, releases what they handed out, binds what it read back again and
//   draws with it; then applies the third block, reads back C and draws with it too;
// - before its last frame it releases the state blocks and resets the device, after which the
//   getters find nothing bound, and it binds the A set again.
//
//   stateblocks9_game.exe LIBRARY ROW
//
// LIBRARY is the file whose Direct3DCreate9 the game uses: the build's Tamsel.dll, "d3d9.dll"
// (whatever the loader finds under that name), or "system" for the real d3d9.dll. ROW is
// "state_blocks", the only scenario. The hash of each presented picture goes to "frames.txt"
// (see replay9_frames.h) and "report.txt" says, per frame, what the getters found bound: "A" or
// "B" for the game's own objects, "released" for one the game no longer holds, "none" for null,
// "other" for anything else. Exit code 0, or the step that failed.
#include <windows.h>
#include <d3d9.h>
#include <d3dx9.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "assembled_shader.h"
#include "game_report.h"
#include "picture_api9.h"
#include "picture_game.h"
#include "refused_rows.h"

namespace {

// The two vertex layouts: A has its position first, B its colour first, so that a draw with the
// wrong declaration draws another picture.
struct VertexA {
  float x, y, z;
  DWORD color;
};
struct VertexB {
  DWORD color;
  float x, y, z;
};
const D3DVERTEXELEMENT9 ElementsA[] = {{0, 0, D3DDECLTYPE_FLOAT3, D3DDECLMETHOD_DEFAULT, D3DDECLUSAGE_POSITION, 0},
                                       {0, 12, D3DDECLTYPE_D3DCOLOR, D3DDECLMETHOD_DEFAULT, D3DDECLUSAGE_COLOR, 0},
                                       D3DDECL_END()};
const D3DVERTEXELEMENT9 ElementsB[] = {{0, 0, D3DDECLTYPE_D3DCOLOR, D3DDECLMETHOD_DEFAULT, D3DDECLUSAGE_COLOR, 0},
                                       {0, 4, D3DDECLTYPE_FLOAT3, D3DDECLMETHOD_DEFAULT, D3DDECLUSAGE_POSITION, 0},
                                       D3DDECL_END()};

// The vertex shaders pass the position on; B swaps red and blue. The pixel shaders: A the
// colour, B its inverse, C half of it.
const char VertexShaderA[] = "vs_1_1\ndcl_position v0\ndcl_color v1\nmov oPos, v0\nmov oD0, v1\n";
const char VertexShaderB[] = "vs_1_1\ndcl_position v0\ndcl_color v1\nmov oPos, v0\nmov oD0, v1.zyxw\n";
const char PixelShaderA[] = "ps_1_1\nmov r0, v0\n";
const char PixelShaderB[] = "ps_1_1\ndef c0, 1.0, 1.0, 1.0, 1.0\nsub r0, c0, v0\n";
const char PixelShaderC[] = "ps_1_1\ndef c0, 0.5, 0.5, 0.5, 1.0\nmul r0, v0, c0\n";

// One set of objects that the game binds together.
struct ShaderSet {
  IDirect3DVertexDeclaration9* declaration = nullptr;
  IDirect3DVertexShader9* vertexShader = nullptr;
  IDirect3DPixelShader9* pixelShader = nullptr;
};

class Game {
 public:
  int run(const char* library);

 private:
  bool createSet(const D3DVERTEXELEMENT9* elements, const char* vertexShader, const char* pixelShader, ShaderSet* set);
  bool createStateBlocks();
  void bind(const ShaderSet& set);
  void bindNothing();
  const char* nameOf(IUnknown* object, IUnknown* ofA, IUnknown* ofB, IUnknown* released) const;
  void readBackAndDraw(int frame, const char* applied);
  void drawWithPixelBlock(int frame);
  void drawTriangle(IDirect3DVertexDeclaration9* declaration, int frame, int slot);
  bool resetDevice();
  void release();

  HWND window_ = nullptr;
  IDirect3D9* d3d_ = nullptr;
  IDirect3DDevice9* device_ = nullptr;
  IDirect3DSurface9* readBack_ = nullptr;
  ShaderSet a_, b_;
  IDirect3DPixelShader9* releasedC_ = nullptr;    // its address only: the game let go of it
  IDirect3DStateBlock9* recordedB_ = nullptr;     // recorded with the B set
  IDirect3DStateBlock9* allOfA_ = nullptr;        // all state, with the A set bound
  IDirect3DStateBlock9* pixelStateC_ = nullptr;   // pixel state, with C bound
};

bool Game::createSet(const D3DVERTEXELEMENT9* elements, const char* vertexShader, const char* pixelShader,
                     ShaderSet* set) {
  const std::vector<DWORD> vs = AssembleShader(vertexShader), ps = AssembleShader(pixelShader);
  return !vs.empty() && !ps.empty() && SUCCEEDED(device_->CreateVertexDeclaration(elements, &set->declaration)) &&
         SUCCEEDED(device_->CreateVertexShader(vs.data(), &set->vertexShader)) &&
         SUCCEEDED(device_->CreatePixelShader(ps.data(), &set->pixelShader));
}

void Game::bind(const ShaderSet& set) {
  device_->SetVertexDeclaration(set.declaration);
  device_->SetVertexShader(set.vertexShader);
  device_->SetPixelShader(set.pixelShader);
}

void Game::bindNothing() {
  device_->SetVertexDeclaration(nullptr);
  device_->SetVertexShader(nullptr);
  device_->SetPixelShader(nullptr);
}

const char* Game::nameOf(IUnknown* object, IUnknown* ofA, IUnknown* ofB, IUnknown* released) const {
  if (!object) return "none";
  if (object == ofA) return "A";
  if (object == ofB) return "B";
  if (released) return "released";  // the game compares no address of what it let go of
  return "other";
}

bool Game::createStateBlocks() {
  IDirect3DDevice9* d = device_;
  bind(a_);
  if (FAILED(d->BeginStateBlock())) return false;
  bind(b_);
  // Asked during the recording: the runtime still has the A set bound.
  IDirect3DVertexShader9* during = nullptr;
  d->GetVertexShader(&during);
  Report("recording vs=%s", nameOf(during, a_.vertexShader, b_.vertexShader, nullptr));
  if (during) during->Release();
  if (FAILED(d->EndStateBlock(&recordedB_))) return false;
  bind(a_);
  if (FAILED(d->CreateStateBlock(D3DSBT_ALL, &allOfA_))) return false;

  const std::vector<DWORD> ps = AssembleShader(PixelShaderC);
  IDirect3DPixelShader9* c = nullptr;
  if (ps.empty() || FAILED(d->CreatePixelShader(ps.data(), &c))) return false;
  d->SetPixelShader(c);
  HRESULT hr = d->CreateStateBlock(D3DSBT_PIXELSTATE, &pixelStateC_);
  d->SetPixelShader(a_.pixelShader);
  c->Release();  // the state block and the runtime hold it from here on
  releasedC_ = c;
  return SUCCEEDED(hr);
}

// A triangle of the layout of `declaration` in the slot-th of four columns, moving down with the
// frame, of a colour of its own.
void Game::drawTriangle(IDirect3DVertexDeclaration9* declaration, int frame, int slot) {
  const float left = -0.9f + 0.45f * static_cast<float>(slot), top = 0.8f - 0.1f * static_cast<float>(frame);
  const float xs[3] = {left, left + 0.4f, left}, ys[3] = {top, top, top - 0.6f};
  const DWORD colors[3] = {0xFFFF4020u, 0xFF20C040u + 0x10u * static_cast<DWORD>(frame), 0xFF3060FFu};
  if (declaration == b_.declaration) {
    VertexB v[3];
    for (int i = 0; i < 3; ++i) v[i] = {colors[i], xs[i], ys[i], 0.5f};
    device_->DrawPrimitiveUP(D3DPT_TRIANGLELIST, 1, v, sizeof(VertexB));
  } else {
    VertexA v[3];
    for (int i = 0; i < 3; ++i) v[i] = {xs[i], ys[i], 0.5f, colors[i]};
    device_->DrawPrimitiveUP(D3DPT_TRIANGLELIST, 1, v, sizeof(VertexA));
  }
}

// What the getters hand out is released at once, then bound again: the game still holds those
// objects itself.
void Game::readBackAndDraw(int frame, const char* applied) {
  IDirect3DDevice9* d = device_;
  IDirect3DVertexDeclaration9* declaration = nullptr;
  IDirect3DVertexShader9* vertexShader = nullptr;
  IDirect3DPixelShader9* pixelShader = nullptr;
  d->GetVertexDeclaration(&declaration);
  d->GetVertexShader(&vertexShader);
  d->GetPixelShader(&pixelShader);
  Report("frame %d %s decl=%s vs=%s ps=%s", frame, applied, nameOf(declaration, a_.declaration, b_.declaration, nullptr),
         nameOf(vertexShader, a_.vertexShader, b_.vertexShader, nullptr),
         nameOf(pixelShader, a_.pixelShader, b_.pixelShader, nullptr));
  if (declaration) declaration->Release();
  if (vertexShader) vertexShader->Release();
  if (pixelShader) pixelShader->Release();
  drawTriangle(declaration, frame, 0);
  bindNothing();
  d->SetVertexDeclaration(declaration);
  d->SetVertexShader(vertexShader);
  d->SetPixelShader(pixelShader);
  drawTriangle(declaration, frame, 1);
}

// The third block binds C, which only it and the runtime hold: the getter hands it out all the
// same, and the game gives that reference back.
void Game::drawWithPixelBlock(int frame) {
  pixelStateC_->Apply();
  IDirect3DPixelShader9* pixelShader = nullptr;
  device_->GetPixelShader(&pixelShader);
  Report("frame %d pixel block ps=%s", frame, nameOf(pixelShader, a_.pixelShader, b_.pixelShader, releasedC_));
  if (pixelShader) pixelShader->Release();
  IDirect3DVertexDeclaration9* declaration = nullptr;
  device_->GetVertexDeclaration(&declaration);
  if (declaration) declaration->Release();
  drawTriangle(declaration, frame, 2);
}

// State blocks go before a Reset, which leaves nothing bound.
bool Game::resetDevice() {
  IUnknown* blocks[] = {recordedB_, allOfA_, pixelStateC_};
  for (IUnknown* block : blocks) block->Release();
  recordedB_ = allOfA_ = pixelStateC_ = nullptr;
  D3DPRESENT_PARAMETERS pp = PictureParameters<PictureApi9>(window_);
  if (FAILED(device_->Reset(&pp))) return false;
  device_->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
  device_->SetRenderState(D3DRS_LIGHTING, FALSE);
  return true;
}

void Game::release() {
  if (device_) bindNothing();
  IUnknown* held[] = {recordedB_,          allOfA_,        pixelStateC_,     a_.pixelShader, a_.vertexShader,
                      a_.declaration,      b_.pixelShader, b_.vertexShader,  b_.declaration, readBack_,
                      device_,             d3d_};
  for (IUnknown* object : held)
    if (object) object->Release();
}

int Game::run(const char* library) {
  if (!OpenPictureDevice<PictureApi9>("stateblocks9_game", library, &window_, &d3d_, &device_)) return 2;
  if (FAILED(PictureApi9::CreateReadBack(device_, &readBack_))) return 3;
  if (!createSet(ElementsA, VertexShaderA, PixelShaderA, &a_) || !createSet(ElementsB, VertexShaderB, PixelShaderB, &b_))
    return 4;
  device_->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
  device_->SetRenderState(D3DRS_LIGHTING, FALSE);
  if (!createStateBlocks()) return 5;
  FILE* out = std::fopen(PictureApi9::FramesFile, "w");
  if (!out) return 6;
  int result = 0;
  const int last = refused_rows::Frames - 1;
  for (int frame = 0; frame < refused_rows::Frames && result == 0; ++frame) {
    if (frame == last && !resetDevice()) result = 7;
    device_->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF102030u + static_cast<DWORD>(frame) * 0x00030201u, 1.0f, 0);
    device_->BeginScene();
    if (frame == last) {
      readBackAndDraw(frame, "after reset");
      bind(a_);
      drawTriangle(a_.declaration, frame, 3);
    } else if (frame % 3 == 0) {
      bindNothing();
      recordedB_->Apply();
      readBackAndDraw(frame, "nothing, then B applied");
    } else if (frame % 3 == 1) {
      bind(a_);
      recordedB_->Apply();
      readBackAndDraw(frame, "A, then B applied");
    } else {
      bind(b_);
      allOfA_->Apply();
      readBackAndDraw(frame, "B, then A applied");
    }
    if (frame != last) drawWithPixelBlock(frame);
    device_->EndScene();
    if (!WritePictureHash<PictureApi9>(device_, readBack_, out)) result = 8;
    if (FAILED(device_->Present(nullptr, nullptr, nullptr, nullptr))) result = 9;
  }
  std::fclose(out);
  release();
  return result;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3 || std::strcmp(argv[2], "state_blocks") != 0) return 1;
  Game game;
  return game.run(argv[1]);
}
