// A small Direct3D 8 program that stands in for a game: an animated scene that uses what games
// use (static and dynamic buffers, mip-mapped textures in several formats, cube and volume
// textures, a vertex and a pixel shader, state blocks, user-pointer draws), then a stretch of
// frames that show one still picture. Every frame depends only on its number, so two runs draw
// the same pictures.
//
//   sample8.exe [-frames N] [-still N] [-fps F] [-exceptions N] [-checks FILE] [-frametimes FILE]
//               [-stillflag FILE]
//
// -fps 0 runs unpaced. -checks writes the results of calls and hashes of read-back resource
// contents, one per line, so that runs with and without capture can be compared.
// -frametimes writes one frame time in milliseconds per line. -stillflag creates FILE once the
// still picture is on the screen (for screenshots). -exceptions N raises and handles
// N * handled_exceptions::PerRound exceptions in every frame before drawing, as some games do,
// to measure what that costs under capture; it changes nothing the program draws.
#include <windows.h>
#include <d3d8.h>
#include <shellapi.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <string>
#include <vector>

#include "handled_exceptions.h"

namespace {

// Opens a window and a Direct3D 8 device, builds a Scene once, then draws it frame by frame until
// the frame count is reached or the window is destroyed. WinMain turns the command line into
// Options and owns the device; Scene borrows that device and owns the resources made on it, so
// Scene::release must run before the device goes. Results of set-up and read-back go to the one
// shared CheckLog, whose failure count decides the exit code. Scene::draw derives its picture from
// the frame number; the one thing it carries from frame to frame is the write position in the
// dynamic vertex buffer.
struct Options {
  int frames = 240;      // animated frames
  int still = 90;        // frames of the final still picture
  double fps = 30.0;     // pacing; 0 runs as fast as it can
  int exceptionRounds = 0;  // handled_exceptions::Round calls per frame
  std::wstring checksPath;
  std::wstring frameTimesPath;
  std::wstring stillFlagPath;
};

// Checks: every result and read-back hash goes through here.
class CheckLog {
 public:
  // With an empty path, or when the file cannot be opened, file_ stays null: nothing is written,
  // but failures are still counted.
  void open(const std::wstring& path) {
    if (!path.empty()) file_ = _wfopen(path.c_str(), L"w");
  }
  ~CheckLog() {
    if (file_) fclose(file_);
  }
  // Hands hr back unchanged, so a call can be wrapped in place inside FAILED() or SUCCEEDED(). A
  // failure is counted whether or not there is a log file.
  HRESULT result(const char* what, HRESULT hr) {
    if (file_) fprintf(file_, "%s 0x%08lX\n", what, static_cast<unsigned long>(hr));
    if (FAILED(hr)) failures_++;
    return hr;
  }
  // For data to compare between two runs; a value has no influence on failures().
  void value(const char* what, uint32_t v) {
    if (file_) fprintf(file_, "%s %08X\n", what, v);
  }
  int failures() const { return failures_; }

 private:
  FILE* file_ = nullptr;
  int failures_ = 0;
};

// A global, so the log is closed when static objects are destroyed after WinMain returns, on its
// early returns too.
CheckLog checks;

// FNV-1a, 32 bits. Passing an earlier result as h continues that hash, so hashing a picture row by
// row gives the same value as hashing the rows laid end to end. With n of 0 it returns h.
uint32_t Fnv1a(const void* data, size_t n, uint32_t h = 2166136261u) {
  const uint8_t* p = static_cast<const uint8_t*>(data);
  for (size_t i = 0; i < n; i++) h = (h ^ p[i]) * 16777619u;
  return h;
}

// --- geometry ----------------------------------------------------------------------------

struct LitVertex {  // D3DFVF_XYZ | D3DFVF_DIFFUSE | D3DFVF_TEX1
  // The order and sizes must match the FVF code and kVertexDecl: 12 bytes of position, 4 of
  // colour, 8 of texture coordinates, 24 in all. sizeof(LitVertex) is also the stream stride.
  float x, y, z;
  DWORD color;
  float u, v;
};
const DWORD kLitFvf = D3DFVF_XYZ | D3DFVF_DIFFUSE | D3DFVF_TEX1;

struct NormalVertex {  // D3DFVF_XYZ | D3DFVF_NORMAL | D3DFVF_TEX1
  // An FVF fixes the order as position, normal, texture coordinates: 32 bytes a vertex.
  float x, y, z;
  float nx, ny, nz;
  float u, v;
};
const DWORD kNormalFvf = D3DFVF_XYZ | D3DFVF_NORMAL | D3DFVF_TEX1;

struct ScreenVertex {  // D3DFVF_XYZRHW | D3DFVF_DIFFUSE
  // Already in pixels: XYZRHW vertices skip the world, view and projection matrices, and rhw of 1
  // means no perspective.
  float x, y, z, rhw;
  DWORD color;
};
const DWORD kScreenFvf = D3DFVF_XYZRHW | D3DFVF_DIFFUSE;

D3DMATRIX Identity() {
  D3DMATRIX m = {};
  m._11 = m._22 = m._33 = m._44 = 1.0f;
  return m;
}

// Direct3D's fixed pipeline multiplies row vectors from the left, so in Multiply(a, b) the
// transform a is applied to a point first and b second.
D3DMATRIX Multiply(const D3DMATRIX& a, const D3DMATRIX& b) {
  D3DMATRIX r = {};
  for (int i = 0; i < 4; i++)
    for (int j = 0; j < 4; j++) {
      float s = 0;
      for (int k = 0; k < 4; k++) s += a.m[i][k] * b.m[k][j];
      r.m[i][j] = s;
    }
  return r;
}

// Turns +z towards +x: with a of 90 degrees the point (0, 0, 1) lands on (1, 0, 0).
D3DMATRIX RotationY(float a) {
  D3DMATRIX m = Identity();
  m._11 = std::cos(a); m._13 = -std::sin(a);
  m._31 = std::sin(a); m._33 = std::cos(a);
  return m;
}

D3DMATRIX RotationX(float a) {
  D3DMATRIX m = Identity();
  m._22 = std::cos(a); m._23 = std::sin(a);
  m._32 = -std::sin(a); m._33 = std::cos(a);
  return m;
}

D3DMATRIX Translation(float x, float y, float z) {
  D3DMATRIX m = Identity();
  // With row vectors the offset belongs in the fourth row, not the fourth column.
  m._41 = x; m._42 = y; m._43 = z;
  return m;
}

D3DMATRIX Perspective(float fovY, float aspect, float zn, float zf) {
  D3DMATRIX m = {};
  float ys = 1.0f / std::tan(fovY / 2), xs = ys / aspect;
  m._11 = xs; m._22 = ys;
  m._33 = zf / (zf - zn); m._34 = 1.0f;
  m._43 = -zn * zf / (zf - zn);
  return m;
}

D3DMATRIX Transpose(const D3DMATRIX& a) {
  D3DMATRIX r;
  for (int i = 0; i < 4; i++)
    for (int j = 0; j < 4; j++) r.m[i][j] = a.m[j][i];
  return r;
}

// A unit cube with per-face texture coordinates: 24 vertices, 36 indices.
void BuildCube(std::vector<NormalVertex>& v, std::vector<WORD>& idx) {
  // Each face gets four vertices of its own, because a corner shared by three faces would need
  // three normals. Odd f is the positive side of its axis: f = 3 gives a = 1, b = 2, c = 0 and s =
  // 0.5, the +y face.
  for (int f = 0; f < 6; f++) {
    int a = f / 2, b = (a + 1) % 3, c = (a + 2) % 3;  // the face's normal axis and its two spanning axes
    float s = (f & 1) ? 0.5f : -0.5f;
    // Taken before the face's vertices are appended, so it is the index of the first of them.
    WORD base = static_cast<WORD>(v.size());
    for (int k = 0; k < 4; k++) {
      float p[3], n[3] = {0, 0, 0};
      p[a] = s;
      // Bit 0 of k picks the side along b and bit 1 the side along c; the texture coordinates
      // below follow the same bits, with v running downwards.
      p[b] = (k & 1) ? 0.5f : -0.5f;
      p[c] = (k & 2) ? 0.5f : -0.5f;
      // s is half a unit, so twice s is a normal of length 1 pointing outwards.
      n[a] = s * 2;
      v.push_back({p[0], p[1], p[2], n[0], n[1], n[2], (k & 1) ? 1.0f : 0.0f, (k & 2) ? 0.0f : 1.0f});
    }
    // The same index order serves both sides of an axis, so opposite faces wind in opposite
    // directions as seen from outside. That works because the cubes are drawn with culling off,
    // set in opaqueBlock_.
    const WORD q[6] = {0, 2, 1, 1, 2, 3};
    for (WORD k : q) idx.push_back(static_cast<WORD>(base + k));
  }
}

// --- textures ----------------------------------------------------------------------------

uint32_t Pattern(int level, int x, int y, int salt) {
  // The level shifts red by 40, so mip levels can be told apart on screen and in the hash. Blue is
  // a checkerboard of 8 x 8 texels. Level 1, x 3, y 9, salt 0 gives red 61, green 45 and blue
  // 0xE0: 0xFF3D2DE0.
  uint32_t r = static_cast<uint32_t>((x * 7 + level * 40 + salt) & 0xFF);
  uint32_t g = static_cast<uint32_t>((y * 5 + salt * 3) & 0xFF);
  uint32_t b = static_cast<uint32_t>((((x / 8) ^ (y / 8)) & 1) ? 0xE0 : 0x30);
  return 0xFF000000u | (r << 16) | (g << 8) | b;
}

void FillArgb(IDirect3DTexture8* t, int salt) {
  for (UINT level = 0; level < t->GetLevelCount(); level++) {
    D3DSURFACE_DESC d;
    t->GetLevelDesc(level, &d);
    D3DLOCKED_RECT lr;
    // A level that cannot be locked is logged, counted as a failure and left unfilled; the other
    // levels still get their data.
    if (FAILED(checks.result("LockRect argb", t->LockRect(level, &lr, nullptr, 0)))) continue;
    for (UINT y = 0; y < d.Height; y++) {
      // Rows are found through Pitch, which may be larger than the width times the texel size.
      uint32_t* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(lr.pBits) + y * lr.Pitch);
      for (UINT x = 0; x < d.Width; x++) row[x] = Pattern(level, x, y, salt);
    }
    checks.result("UnlockRect argb", t->UnlockRect(level));
  }
}

void Fill565(IDirect3DTexture8* t) {
  for (UINT level = 0; level < t->GetLevelCount(); level++) {
    D3DSURFACE_DESC d;
    t->GetLevelDesc(level, &d);
    D3DLOCKED_RECT lr;
    if (FAILED(checks.result("LockRect 565", t->LockRect(level, &lr, nullptr, 0)))) continue;
    for (UINT y = 0; y < d.Height; y++) {
      uint16_t* row = reinterpret_cast<uint16_t*>(static_cast<uint8_t*>(lr.pBits) + y * lr.Pitch);
      // Five bits of red, six of green, five of blue. Level 1, x 3, y 5 gives 6, 5 and 6, which
      // pack to 0x30A6.
      for (UINT x = 0; x < d.Width; x++)
        row[x] = static_cast<uint16_t>((((x + level * 3) & 31) << 11) | ((y & 63) << 5) | ((x ^ y) & 31));
    }
    checks.result("UnlockRect 565", t->UnlockRect(level));
  }
}

// DXT blocks made from a pattern: two end colours and varying indices per block.
void FillDxt(IDirect3DTexture8* t, bool dxt5) {
  for (UINT level = 0; level < t->GetLevelCount(); level++) {
    D3DSURFACE_DESC d;
    t->GetLevelDesc(level, &d);
    // Sizes in blocks of 4 x 4 texels, rounded up, so the 2 x 2 and 1 x 1 levels still have one
    // whole block.
    UINT bw = (d.Width + 3) / 4, bh = (d.Height + 3) / 4;
    D3DLOCKED_RECT lr;
    if (FAILED(checks.result("LockRect dxt", t->LockRect(level, &lr, nullptr, 0)))) continue;
    for (UINT by = 0; by < bh; by++) {
      // For a compressed format Pitch is the distance between rows of blocks, not rows of texels.
      uint8_t* row = static_cast<uint8_t*>(lr.pBits) + by * lr.Pitch;
      for (UINT bx = 0; bx < bw; bx++) {
        uint8_t* block = row + bx * (dxt5 ? 16 : 8);
        if (dxt5) {
          // A DXT5 block starts with 8 bytes of alpha: two end values, then six bytes of 3-bit
          // indices. The first end value is kept above the second, which selects the mode with
          // eight interpolated alphas; at level 5, the last of the 32 x 32 texture, the second is
          // 0x90.
          block[0] = 0xFF;
          block[1] = static_cast<uint8_t>(0x40 + level * 16);
          for (int i = 2; i < 8; i++) block[i] = static_cast<uint8_t>((bx * 37 + by * 11 + i) & 0xFF);
          block += 8;
        }
        // Mostly red against mostly blue, with a little green from the block position. Block (9,
        // 5) of level 1 gives c0 = 0xF822 and c1 = 0x003F. In DXT1, c0 must be the larger number,
        // or the block decodes with three colours and a transparent one.
        uint16_t c0 = static_cast<uint16_t>(0xF800 | ((bx * 4) & 0x7E0) | (level * 2));
        uint16_t c1 = static_cast<uint16_t>(0x001F | ((by * 8) & 0x7E0));
        if (c0 <= c1) c0 = static_cast<uint16_t>(c1 + 1);  // four-colour blocks
        std::memcpy(block, &c0, 2);
        std::memcpy(block + 2, &c1, 2);
        // Two bits per texel, one byte per row of four. 0x1B holds the indices 3, 2, 1, 0 from
        // left to right, and the block position changes them: bx 1 and by 2 give 0x1A1A181A.
        uint32_t bits = 0x1B1B1B1Bu ^ (bx * 0x01010101u) ^ (by << 8);
        std::memcpy(block + 4, &bits, 4);
      }
    }
    checks.result("UnlockRect dxt", t->UnlockRect(level));
  }
}

void FillCube(IDirect3DCubeTexture8* t) {
  // The face numbers 0 to 5 are the values of D3DCUBEMAP_FACES. Red names the face (face 3 gives
  // 120), while green and blue rise across it, scaled by the level's own size so both levels show
  // the same gradient.
  for (int face = 0; face < 6; face++)
    for (UINT level = 0; level < t->GetLevelCount(); level++) {
      D3DSURFACE_DESC d;
      t->GetLevelDesc(level, &d);
      D3DLOCKED_RECT lr;
      if (FAILED(checks.result("LockRect cube",
                               t->LockRect(static_cast<D3DCUBEMAP_FACES>(face), level, &lr, nullptr, 0))))
        continue;
      for (UINT y = 0; y < d.Height; y++) {
        uint32_t* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(lr.pBits) + y * lr.Pitch);
        for (UINT x = 0; x < d.Width; x++)
          row[x] = 0xFF000000u | ((face * 40u) << 16) | ((x * 255 / d.Width) << 8) | (y * 255 / d.Height);
      }
      checks.result("UnlockRect cube", t->UnlockRect(static_cast<D3DCUBEMAP_FACES>(face), level));
    }
}

void FillVolume(IDirect3DVolumeTexture8* t) {
  D3DVOLUME_DESC d;
  t->GetLevelDesc(0, &d);
  D3DLOCKED_BOX lb;
  if (FAILED(checks.result("LockBox", t->LockBox(0, &lb, nullptr, 0)))) return;
  for (UINT z = 0; z < d.Depth; z++)
    for (UINT y = 0; y < d.Height; y++) {
      // A volume is addressed by two pitches: SlicePitch from one depth slice to the next and
      // RowPitch from row to row within a slice.
      uint32_t* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(lb.pBits) + z * lb.SlicePitch + y * lb.RowPitch);
      // For the 8 x 8 x 4 volume the largest values are 180 for z and 210 for x and y, so no
      // channel spills into its neighbour.
      for (UINT x = 0; x < d.Width; x++) row[x] = 0xFF000000u | (z * 60u << 16) | (x * 30u << 8) | (y * 30u);
    }
  checks.result("UnlockBox", t->UnlockBox(0));
}

// Reads every level of a texture back and logs its hash, so a capture that changed the data
// the game sees would show up.
void CheckTexture(const char* what, IDirect3DTexture8* t) {
  // One hash runs on through all levels. A level that cannot be locked adds nothing to it, but
  // leaves its failed result in the log.
  uint32_t h = 2166136261u;
  for (UINT level = 0; level < t->GetLevelCount(); level++) {
    D3DSURFACE_DESC d;
    t->GetLevelDesc(level, &d);
    D3DLOCKED_RECT lr;
    if (FAILED(checks.result(what, t->LockRect(level, &lr, nullptr, D3DLOCK_READONLY)))) continue;
    bool dxt = d.Format == D3DFMT_DXT1 || d.Format == D3DFMT_DXT5;
    // Compressed levels are read in rows of blocks: a 64 x 64 DXT1 level is 16 rows of 128 bytes.
    // A format not named here is taken to have 4 bytes per texel.
    UINT rows = dxt ? (d.Height + 3) / 4 : d.Height;
    UINT rowBytes = d.Format == D3DFMT_DXT1 ? ((d.Width + 3) / 4) * 8
                    : d.Format == D3DFMT_DXT5 ? ((d.Width + 3) / 4) * 16
                    : d.Format == D3DFMT_R5G6B5 ? d.Width * 2 : d.Width * 4;
    // Only the bytes that hold texels are hashed; the padding up to Pitch has no defined content
    // and could differ between runs.
    for (UINT y = 0; y < rows; y++) h = Fnv1a(static_cast<uint8_t*>(lr.pBits) + y * lr.Pitch, rowBytes, h);
    t->UnlockRect(level);
  }
  checks.value(what, h);
}

// --- shaders -----------------------------------------------------------------------------

const DWORD kDst = 0x80000000u;
// Bit 31 marks a token as a parameter rather than an instruction. A source token also needs its
// swizzle bits, here the one that leaves x, y, z and w in place.
const DWORD kSrc = 0x80000000u | D3DVS_NOSWIZZLE;

// vs.1.1: oPos = v0 * c0..c3 (transposed world-view-projection), oD0 = v1 modulated by c4,
// oT0 = v2.
const DWORD kVertexShader[] = {
    D3DVS_VERSION(1, 1),
    D3DSIO_DP4, kDst | D3DSPR_RASTOUT | D3DSP_WRITEMASK_0, kSrc | D3DSPR_INPUT | 0, kSrc | D3DSPR_CONST | 0,
    D3DSIO_DP4, kDst | D3DSPR_RASTOUT | D3DSP_WRITEMASK_1, kSrc | D3DSPR_INPUT | 0, kSrc | D3DSPR_CONST | 1,
    D3DSIO_DP4, kDst | D3DSPR_RASTOUT | D3DSP_WRITEMASK_2, kSrc | D3DSPR_INPUT | 0, kSrc | D3DSPR_CONST | 2,
    D3DSIO_DP4, kDst | D3DSPR_RASTOUT | D3DSP_WRITEMASK_3, kSrc | D3DSPR_INPUT | 0, kSrc | D3DSPR_CONST | 3,
    D3DSIO_MUL, kDst | D3DSPR_ATTROUT | D3DSP_WRITEMASK_ALL | 0, kSrc | D3DSPR_INPUT | 1, kSrc | D3DSPR_CONST | 4,
    D3DSIO_MOV, kDst | D3DSPR_TEXCRDOUT | D3DSP_WRITEMASK_ALL | 0, kSrc | D3DSPR_INPUT | 2,
    D3DVS_END(),
};

// Elements are read one after the other from stream 0, so their order and types must match
// LitVertex. The register numbers are the v0, v1 and v2 that kVertexShader reads.
const DWORD kVertexDecl[] = {
    D3DVSD_STREAM(0),
    D3DVSD_REG(0, D3DVSDT_FLOAT3),
    D3DVSD_REG(1, D3DVSDT_D3DCOLOR),
    D3DVSD_REG(2, D3DVSDT_FLOAT2),
    D3DVSD_END(),
};

// ps.1.1: r0 = t0 * v0
const DWORD kPixelShader[] = {
    D3DPS_VERSION(1, 1),
    D3DSIO_TEX, kDst | D3DSPR_TEXTURE | D3DSP_WRITEMASK_ALL | 0,
    D3DSIO_MUL, kDst | D3DSPR_TEMP | D3DSP_WRITEMASK_ALL | 0, kSrc | D3DSPR_TEXTURE | 0, kSrc | D3DSPR_INPUT | 0,
    D3DPS_END(),
};

// --- the scene ---------------------------------------------------------------------------

class Scene {
 public:
  bool create(IDirect3DDevice8* dev);
  void release();
  void draw(int frame);  // one frame's draws, between BeginScene and EndScene
  void checkContents();

 private:
  void drawCubes(float t);
  void drawParticles(int frame);
  void drawShaderQuad(float t);
  void drawOverlay(int frame);

  // Borrowed: the scene takes no reference on it, so the device must stay alive until release()
  // has run.
  IDirect3DDevice8* dev_ = nullptr;
  IDirect3DVertexBuffer8* cubeVb_ = nullptr;
  IDirect3DIndexBuffer8* cubeIb_ = nullptr;
  IDirect3DVertexBuffer8* dynamicVb_ = nullptr;
  IDirect3DIndexBuffer8* dynamicIb_ = nullptr;
  IDirect3DVertexBuffer8* quadVb_ = nullptr;
  IDirect3DTexture8* argb_ = nullptr;
  IDirect3DTexture8* rgb565_ = nullptr;
  IDirect3DTexture8* dxt1_ = nullptr;
  IDirect3DTexture8* dxt5_ = nullptr;
  IDirect3DCubeTexture8* cube_ = nullptr;
  IDirect3DVolumeTexture8* volume_ = nullptr;
  // 0 means not created, both here and for the state blocks; release() skips those.
  DWORD vertexShader_ = 0, pixelShader_ = 0;
  DWORD opaqueBlock_ = 0, blendBlock_ = 0;
  // Counted in vertices, not bytes: where the next batch of particles is written.
  UINT dynamicOffset_ = 0;
  // A multiple of 4, since dynamicIb_ holds six indices for every four of these vertices.
  static const UINT kDynamicVertices = 1024;
};

// Gives up at the first buffer or texture that cannot be created. A failed lock, shader or state
// block does not stop it, but is counted by checks and so still shows in the exit code.
bool Scene::create(IDirect3DDevice8* dev) {
  dev_ = dev;
  std::vector<NormalVertex> cube;
  std::vector<WORD> cubeIdx;
  BuildCube(cube, cubeIdx);

  void* p = nullptr;
  if (FAILED(checks.result("CreateVertexBuffer static",
                           dev->CreateVertexBuffer(cube.size() * sizeof(NormalVertex), D3DUSAGE_WRITEONLY,
                                                   kNormalFvf, D3DPOOL_MANAGED, &cubeVb_))))
    return false;
  // Offset 0 with size 0 locks the whole buffer.
  if (SUCCEEDED(checks.result("Lock static vb", cubeVb_->Lock(0, 0, reinterpret_cast<BYTE**>(&p), 0)))) {
    std::memcpy(p, cube.data(), cube.size() * sizeof(NormalVertex));
    checks.result("Unlock static vb", cubeVb_->Unlock());
  }
  if (FAILED(checks.result("CreateIndexBuffer static",
                           dev->CreateIndexBuffer(cubeIdx.size() * 2, D3DUSAGE_WRITEONLY, D3DFMT_INDEX16,
                                                  D3DPOOL_MANAGED, &cubeIb_))))
    return false;
  if (SUCCEEDED(checks.result("Lock static ib", cubeIb_->Lock(0, 0, reinterpret_cast<BYTE**>(&p), 0)))) {
    std::memcpy(p, cubeIdx.data(), cubeIdx.size() * 2);
    checks.result("Unlock static ib", cubeIb_->Unlock());
  }
  // Dynamic buffers cannot live in the managed pool, hence the default pool here and for the
  // dynamic index buffer.
  if (FAILED(checks.result("CreateVertexBuffer dynamic",
                           dev->CreateVertexBuffer(kDynamicVertices * sizeof(LitVertex),
                                                   D3DUSAGE_DYNAMIC | D3DUSAGE_WRITEONLY, kLitFvf,
                                                   D3DPOOL_DEFAULT, &dynamicVb_))))
    return false;
  if (FAILED(checks.result("CreateIndexBuffer dynamic",
                           dev->CreateIndexBuffer(kDynamicVertices / 4 * 6 * 2, D3DUSAGE_DYNAMIC | D3DUSAGE_WRITEONLY,
                                                  D3DFMT_INDEX16, D3DPOOL_DEFAULT, &dynamicIb_))))
    return false;
  // Filled once and reused by every frame, since the pattern depends only on the quad's number:
  // quad 2 gets 8, 9, 10, 10, 9, 11. drawParticles shifts it to the current batch with a base
  // vertex.
  if (SUCCEEDED(checks.result("Lock dynamic ib", dynamicIb_->Lock(0, 0, reinterpret_cast<BYTE**>(&p), D3DLOCK_DISCARD)))) {
    WORD* w = static_cast<WORD*>(p);
    for (UINT q = 0; q < kDynamicVertices / 4; q++) {
      const WORD k[6] = {0, 1, 2, 2, 1, 3};
      for (int i = 0; i < 6; i++) w[q * 6 + i] = static_cast<WORD>(q * 4 + k[i]);
    }
    checks.result("Unlock dynamic ib", dynamicIb_->Unlock());
  }
  // The FVF is 0 because this buffer is drawn through a vertex shader, with its layout given by
  // kVertexDecl.
  if (FAILED(checks.result("CreateVertexBuffer quad",
                           dev->CreateVertexBuffer(4 * sizeof(LitVertex), 0, 0, D3DPOOL_MANAGED, &quadVb_))))
    return false;
  if (SUCCEEDED(checks.result("Lock quad vb", quadVb_->Lock(0, 0, reinterpret_cast<BYTE**>(&p), 0)))) {
    // In strip order: bottom left, top left, bottom right, top right, with v = 0 at the top.
    const LitVertex quad[4] = {{-1, -1, 0, 0xFFFFFFFF, 0, 1}, {-1, 1, 0, 0xFFFF8080, 0, 0},
                               {1, -1, 0, 0xFF80FF80, 1, 1}, {1, 1, 0, 0xFF8080FF, 1, 0}};
    std::memcpy(p, quad, sizeof(quad));
    checks.result("Unlock quad vb", quadVb_->Unlock());
  }

  // A level count of 0 asks for the full mip chain: 7 levels for the 64 x 64 textures and 6 for
  // the 32 x 32 DXT5 one. The 565 texture is cut to 3 levels. The chain of || stops at the first
  // failure, so the fill calls below find every texture present.
  if (FAILED(checks.result("CreateTexture argb", dev->CreateTexture(64, 64, 0, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &argb_))) ||
      FAILED(checks.result("CreateTexture 565", dev->CreateTexture(32, 32, 3, 0, D3DFMT_R5G6B5, D3DPOOL_MANAGED, &rgb565_))) ||
      FAILED(checks.result("CreateTexture dxt1", dev->CreateTexture(64, 64, 0, 0, D3DFMT_DXT1, D3DPOOL_MANAGED, &dxt1_))) ||
      FAILED(checks.result("CreateTexture dxt5", dev->CreateTexture(32, 32, 0, 0, D3DFMT_DXT5, D3DPOOL_MANAGED, &dxt5_))) ||
      FAILED(checks.result("CreateCubeTexture", dev->CreateCubeTexture(16, 2, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &cube_))) ||
      FAILED(checks.result("CreateVolumeTexture",
                           dev->CreateVolumeTexture(8, 8, 4, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &volume_))))
    return false;
  FillArgb(argb_, 0);
  Fill565(rgb565_);
  FillDxt(dxt1_, false);
  FillDxt(dxt5_, true);
  FillCube(cube_);
  FillVolume(volume_);

  checks.result("CreateVertexShader", dev->CreateVertexShader(kVertexDecl, kVertexShader, &vertexShader_, 0));
  checks.result("CreatePixelShader", dev->CreatePixelShader(kPixelShader, &pixelShader_));
  // SetVertexShader takes an FVF code or a shader handle in the same DWORD, and bit 0 is reserved
  // in an FVF code. Logging that bit shows whether the handle can be told from an FVF.
  checks.value("vertex shader handle parity", vertexShader_ & 1);

  // Two state blocks: one recorded from a sequence of sets, one captured from the device.
  dev->BeginStateBlock();
  // Until EndStateBlock these sets are only recorded; the device's own state does not change.
  dev->SetRenderState(D3DRS_ALPHABLENDENABLE, FALSE);
  dev->SetRenderState(D3DRS_ZENABLE, D3DZB_TRUE);
  dev->SetRenderState(D3DRS_ZWRITEENABLE, TRUE);
  dev->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
  checks.result("EndStateBlock", dev->EndStateBlock(&opaqueBlock_));
  // These four sets do change the device, because CreateStateBlock copies its current state. The
  // block takes in all pixel-related state, so applying blendBlock_ later puts back more than
  // these four values.
  dev->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
  dev->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
  dev->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_ONE);
  dev->SetRenderState(D3DRS_ZWRITEENABLE, FALSE);
  checks.result("CreateStateBlock", dev->CreateStateBlock(D3DSBT_PIXELSTATE, &blendBlock_));
  // Undoes the blending and the disabled depth writes that were set on the device only to be
  // captured.
  dev->ApplyStateBlock(opaqueBlock_);
  return true;
}

// Relies on the view and projection that draw() has set. Changes lighting, light 0 and the
// coordinate generation of stage 0, and sets them back at the end for the draws that follow.
void Scene::drawCubes(float t) {
  dev_->ApplyStateBlock(opaqueBlock_);
  dev_->SetRenderState(D3DRS_LIGHTING, TRUE);
  dev_->SetRenderState(D3DRS_AMBIENT, 0xFF303030);
  D3DLIGHT8 light = {};
  light.Type = D3DLIGHT_DIRECTIONAL;
  light.Diffuse.r = light.Diffuse.g = light.Diffuse.b = light.Diffuse.a = 1.0f;
  // The direction in which the light travels: to the right, down and away from the viewer, who
  // looks along +z.
  light.Direction.x = 0.3f; light.Direction.y = -0.6f; light.Direction.z = 0.7f;
  dev_->SetLight(0, &light);
  dev_->LightEnable(0, TRUE);
  D3DMATERIAL8 mat = {};
  mat.Diffuse.r = mat.Diffuse.g = mat.Diffuse.b = mat.Diffuse.a = 1.0f;
  // Without an ambient colour in the material, the AMBIENT render state would add nothing to the
  // sides facing away from the light.
  mat.Ambient = mat.Diffuse;
  dev_->SetMaterial(&mat);

  // An FVF code in place of a shader handle selects the fixed-function pipeline.
  dev_->SetVertexShader(kNormalFvf);
  dev_->SetStreamSource(0, cubeVb_, sizeof(NormalVertex));
  dev_->SetIndices(cubeIb_, 0);
  IDirect3DBaseTexture8* textures[4] = {argb_, rgb565_, dxt1_, dxt5_};
  for (int i = 0; i < 4; i++) {
    // Spin, then tilt, then move into place; translating first would swing the cubes around the
    // origin. The centres lie at x = -2.4, -0.8, 0.8 and 2.4, and each cube spins faster than the
    // one before: at t = 0.4 cube 2 has turned 0.64 radians.
    D3DMATRIX world = Multiply(Multiply(RotationY(t * (1.0f + 0.3f * i)), RotationX(0.4f + 0.2f * i)),
                               Translation(-2.4f + 1.6f * i, 0.9f, 0.0f));
    dev_->SetTransform(D3DTS_WORLD, &world);
    dev_->SetTexture(0, textures[i]);
    dev_->SetTextureStageState(0, D3DTSS_MINFILTER, D3DTEXF_LINEAR);
    dev_->SetTextureStageState(0, D3DTSS_MAGFILTER, D3DTEXF_LINEAR);
    dev_->SetTextureStageState(0, D3DTSS_MIPFILTER, D3DTEXF_POINT);
    dev_->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, 24, 0, 12);
  }
  // The cube map on a fifth cube, with generated reflection coordinates.
  D3DMATRIX world = Multiply(RotationY(-t), Translation(0.0f, -1.2f, 0.5f));
  dev_->SetTransform(D3DTS_WORLD, &world);
  dev_->SetTexture(0, cube_);
  // A cube map is looked up by a direction with three components, while the vertices carry only
  // two coordinates, so the direction is generated and COUNT3 passes all three on.
  dev_->SetTextureStageState(0, D3DTSS_TEXCOORDINDEX, D3DTSS_TCI_CAMERASPACEREFLECTIONVECTOR);
  dev_->SetTextureStageState(0, D3DTSS_TEXTURETRANSFORMFLAGS, D3DTTFF_COUNT3);
  dev_->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, 24, 0, 12);
  // Back to the vertices' own coordinates; later draws on stage 0 would otherwise keep using
  // generated ones.
  dev_->SetTextureStageState(0, D3DTSS_TEXCOORDINDEX, 0);
  dev_->SetTextureStageState(0, D3DTSS_TEXTURETRANSFORMFLAGS, D3DTTFF_DISABLE);
  dev_->LightEnable(0, FALSE);
  // LitVertex has no normal, and neither state block sets lighting, so drawParticles depends on it
  // being off to show its vertex colours.
  dev_->SetRenderState(D3DRS_LIGHTING, FALSE);
}

// Particles through the dynamic buffer: discard at the start of the buffer, no-overwrite after.
void Scene::drawParticles(int frame) {
  const UINT count = 48;  // quads this frame
  const UINT vertices = count * 4;
  // No-overwrite promises not to touch vertices that earlier draws may still be reading, so the
  // lock need not wait for them. It also fits the first frame, when nothing has been drawn from
  // the buffer yet.
  DWORD flags = D3DLOCK_NOOVERWRITE;
  // A batch is 192 vertices, so five fit, at 0, 192, 384, 576 and 768. The sixth would end at
  // 1152, past 1024, so it starts again at 0 with a discard, which gives fresh memory while
  // pending draws keep the old.
  if (dynamicOffset_ + vertices > kDynamicVertices) {
    dynamicOffset_ = 0;
    flags = D3DLOCK_DISCARD;
  }
  BYTE* p = nullptr;
  if (FAILED(dynamicVb_->Lock(dynamicOffset_ * sizeof(LitVertex), vertices * sizeof(LitVertex), &p, flags))) return;
  LitVertex* v = reinterpret_cast<LitVertex*>(p);
  for (UINT i = 0; i < count; i++) {
    // The quads lie on a ring with a radius between 0.4 and 1.6, flattened to 0.8 of its height.
    // Position follows from i and frame alone, never from the frame before.
    float a = 0.13f * i + 0.05f * frame;
    float r = 1.0f + 0.6f * std::sin(0.7f * i + 0.02f * frame);
    float cx = r * std::cos(a), cy = 0.8f * r * std::sin(a) - 0.2f, s = 0.08f;
    // Half alpha, with red rising and green falling along the ring: i = 10 gives 0x8032CD80. With
    // 48 quads i * 5 ends at 235, so nothing wraps.
    DWORD c = 0x80000000u | ((i * 5u & 0xFF) << 16) | (((255 - i * 5u) & 0xFF) << 8) | 0x80;
    // The corner order must match the index pattern 0, 1, 2, 2, 1, 3 in dynamicIb_.
    v[i * 4 + 0] = {cx - s, cy - s, 1.0f, c, 0, 1};
    v[i * 4 + 1] = {cx - s, cy + s, 1.0f, c, 0, 0};
    v[i * 4 + 2] = {cx + s, cy - s, 1.0f, c, 1, 1};
    v[i * 4 + 3] = {cx + s, cy + s, 1.0f, c, 1, 0};
  }
  dynamicVb_->Unlock();
  // Adds colour times alpha to the picture without writing depth, so the quads do not hide one
  // another and their order does not matter.
  dev_->ApplyStateBlock(blendBlock_);
  D3DMATRIX world = Identity();
  dev_->SetTransform(D3DTS_WORLD, &world);
  dev_->SetVertexShader(kLitFvf);
  dev_->SetTexture(0, volume_);  // a volume texture sampled with 2D coordinates
  dev_->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_MODULATE);
  dev_->SetTexture(0, nullptr);
  dev_->SetStreamSource(0, dynamicVb_, sizeof(LitVertex));
  // The second argument is added to each index, so the fixed pattern reaches this frame's batch:
  // with an offset of 192, index 5 reads vertex 197.
  dev_->SetIndices(dynamicIb_, dynamicOffset_);
  dev_->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, vertices, 0, count * 2);
  // Moved on only after the draw, since the base vertex above needs the start of this batch.
  dynamicOffset_ += vertices;
}

void Scene::drawShaderQuad(float t) {
  dev_->ApplyStateBlock(opaqueBlock_);
  D3DMATRIX wvp;
  // The vertex shader does not see matrices given to SetTransform, so view and projection are
  // built again here. They must stay equal to those in draw(), or the quad would sit in a
  // different space from the cubes.
  D3DMATRIX view = Translation(0, 0, 6.0f);
  D3DMATRIX proj = Perspective(0.9f, 800.0f / 600.0f, 0.5f, 50.0f);
  D3DMATRIX world = Multiply(Multiply(RotationY(0.5f * t), Translation(2.2f, -1.3f, 0.0f)), Identity());
  // Each dp4 in the shader multiplies the position with one constant register, so c0 to c3 must
  // hold the columns of the matrix; transposing turns the columns into rows.
  wvp = Transpose(Multiply(Multiply(world, view), proj));
  dev_->SetVertexShaderConstant(0, &wvp, 4);
  // Goes to c4; green swings between 0.6 and 1.0.
  const float tint[4] = {1.0f, 0.8f + 0.2f * std::sin(t), 0.9f, 1.0f};
  dev_->SetVertexShaderConstant(4, tint, 1);
  dev_->SetVertexShader(vertexShader_);
  dev_->SetPixelShader(pixelShader_);
  dev_->SetTexture(0, argb_);
  dev_->SetStreamSource(0, quadVb_, sizeof(LitVertex));
  dev_->DrawPrimitive(D3DPT_TRIANGLESTRIP, 0, 2);
  // Handle 0 returns to fixed-function texture stages; without it the particles and the overlay
  // would run through this pixel shader too.
  dev_->SetPixelShader(0);
  dev_->SetVertexShader(kLitFvf);
}

// Screen-space overlay through user-pointer draws.
void Scene::drawOverlay(int frame) {
  dev_->SetTexture(0, nullptr);
  dev_->SetRenderState(D3DRS_ZENABLE, D3DZB_FALSE);
  dev_->SetVertexShader(kScreenFvf);
  // The bar grows by 4 pixels a frame and starts again every 60 frames: 40 wide at frame 0, 276 at
  // frame 59, 40 again at frame 60.
  float w = 40.0f + static_cast<float>(frame % 60) * 4.0f;
  ScreenVertex bar[4] = {{20, 560, 0, 1, 0xFF20C020}, {20 + w, 560, 0, 1, 0xFF20C020},
                         {20, 580, 0, 1, 0xFF108010}, {20 + w, 580, 0, 1, 0xFF108010}};
  dev_->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, bar, sizeof(ScreenVertex));
  ScreenVertex marks[6];
  for (int i = 0; i < 6; i++) marks[i] = {700.0f + 12 * (i % 3), 20.0f + 20 * (i / 3), 0, 1, 0xFFFFFF00u - i * 0x2000};
  dev_->DrawPrimitiveUP(D3DPT_TRIANGLELIST, 2, marks, sizeof(ScreenVertex));
  dev_->SetRenderState(D3DRS_ZENABLE, D3DZB_TRUE);
}

// Order matters: the cubes and the quad write depth first, then the particles are tested against
// it, and the overlay goes on top with the depth test off.
void Scene::draw(int frame) {
  float t = 0.04f * static_cast<float>(frame);
  // The camera stays at the origin looking along +z, and the world is pushed 6 units away from it.
  D3DMATRIX view = Translation(0, 0, 6.0f);
  D3DMATRIX proj = Perspective(0.9f, 800.0f / 600.0f, 0.5f, 50.0f);
  dev_->SetTransform(D3DTS_VIEW, &view);
  dev_->SetTransform(D3DTS_PROJECTION, &proj);
  D3DVIEWPORT8 vp = {0, 0, 800, 600, 0.0f, 1.0f};
  dev_->SetViewport(&vp);
  drawCubes(t);
  drawShaderQuad(t);
  drawParticles(frame);
  drawOverlay(frame);
}

void Scene::checkContents() {
  CheckTexture("argb contents", argb_);
  CheckTexture("565 contents", rgb565_);
  CheckTexture("dxt1 contents", dxt1_);
  CheckTexture("dxt5 contents", dxt5_);
  BYTE* p = nullptr;
  D3DVERTEXBUFFER_DESC vd;
  // Size is the buffer's length in bytes: 24 vertices of 32 bytes make 768.
  cubeVb_->GetDesc(&vd);
  if (SUCCEEDED(checks.result("Lock static vb readonly", cubeVb_->Lock(0, 0, &p, D3DLOCK_READONLY)))) {
    checks.value("static vb contents", Fnv1a(p, vd.Size));
    cubeVb_->Unlock();
  }
  DWORD size = 0;
  // The first call, with no buffer, only asks for the size in bytes; the second fetches the
  // tokens. When the shader does not exist, no lines are logged here.
  if (SUCCEEDED(dev_->GetVertexShaderFunction(vertexShader_, nullptr, &size))) {
    std::vector<uint8_t> tokens(size);
    checks.result("GetVertexShaderFunction", dev_->GetVertexShaderFunction(vertexShader_, tokens.data(), &size));
    checks.value("vertex shader tokens", Fnv1a(tokens.data(), size));
  }
}

// Copes with a scene that was only partly created. The members keep their old values afterwards,
// so it must run once and nothing may be drawn after it.
void Scene::release() {
  if (vertexShader_) dev_->DeleteVertexShader(vertexShader_);
  if (pixelShader_) dev_->DeletePixelShader(pixelShader_);
  if (opaqueBlock_) dev_->DeleteStateBlock(opaqueBlock_);
  if (blendBlock_) dev_->DeleteStateBlock(blendBlock_);
  IUnknown* all[] = {cubeVb_, cubeIb_, dynamicVb_, dynamicIb_, quadVb_, argb_, rgb565_, dxt1_, dxt5_, cube_, volume_};
  for (IUnknown* u : all)
    if (u) u->Release();
}

// Reads the back buffer into an image surface and logs its hash: the picture the game drew.
void CheckBackBuffer(IDirect3DDevice8* dev, const char* what) {
  IDirect3DSurface8* back = nullptr;
  IDirect3DSurface8* copy = nullptr;
  if (FAILED(checks.result("GetBackBuffer", dev->GetBackBuffer(0, D3DBACKBUFFER_TYPE_MONO, &back)))) return;
  D3DSURFACE_DESC d;
  back->GetDesc(&d);
  // The back buffer is not created as lockable, so its pixels are first copied into an image
  // surface, which can be locked. CopyRects does not convert formats, so the copy takes the back
  // buffer's own.
  if (SUCCEEDED(checks.result("CreateImageSurface", dev->CreateImageSurface(d.Width, d.Height, d.Format, &copy)))) {
    if (SUCCEEDED(checks.result("CopyRects", dev->CopyRects(back, nullptr, 0, copy, nullptr)))) {
      D3DLOCKED_RECT lr;
      if (SUCCEEDED(checks.result("LockRect copy", copy->LockRect(&lr, nullptr, D3DLOCK_READONLY)))) {
        uint32_t h = 2166136261u;
        // Counts 4 bytes per pixel, which holds for the X8R8G8B8 back buffer that WinMain asks
        // for: 3200 bytes for a row of 800. Padding up to Pitch is left out.
        for (UINT y = 0; y < d.Height; y++) h = Fnv1a(static_cast<uint8_t*>(lr.pBits) + y * lr.Pitch, d.Width * 4, h);
        checks.value(what, h);
        copy->UnlockRect();
      }
    }
    copy->Release();
  }
  // GetBackBuffer added a reference, which has to be given back on every path after it succeeded.
  back->Release();
}

LRESULT CALLBACK SampleWndProc(HWND w, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_DESTROY) {
    // Puts WM_QUIT in the queue, which the frame loop in WinMain picks up to stop early.
    PostQuitMessage(0);
    return 0;
  }
  return DefWindowProcW(w, msg, wp, lp);
}

Options ParseOptions() {
  Options o;
  int argc = 0;
  wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &argc);
  // Arguments are read in pairs. An unknown name is skipped together with its value, and a last
  // name without a value is ignored: "-frames 10 -still" sets frames to 10 and leaves still at 90.
  // Text that is no number reads as 0.
  for (int i = 1; argv && i + 1 < argc; i += 2) {
    std::wstring k = argv[i], v = argv[i + 1];
    if (k == L"-frames") o.frames = _wtoi(v.c_str());
    else if (k == L"-still") o.still = _wtoi(v.c_str());
    else if (k == L"-fps") o.fps = _wtof(v.c_str());
    else if (k == L"-exceptions") o.exceptionRounds = _wtoi(v.c_str());
    else if (k == L"-checks") o.checksPath = v;
    else if (k == L"-frametimes") o.frameTimesPath = v;
    else if (k == L"-stillflag") o.stillFlagPath = v;
  }
  LocalFree(argv);
  return o;
}

}  // namespace

// Exit codes: 0 when every logged call succeeded, 1 when at least one failed, 2 without a window,
// 3 without Direct3D, 4 without a device, 5 when the scene could not be created.
int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
  Options opt = ParseOptions();
  checks.open(opt.checksPath);

  WNDCLASSW wc = {};
  wc.lpfnWndProc = SampleWndProc;
  wc.hInstance = instance;
  wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
  wc.lpszClassName = L"RbqSample8";
  RegisterClassW(&wc);
  // A borderless 800 x 600 window in the middle of the screen: where the player shows its replay.
  HDC screen = GetDC(nullptr);
  int sw = GetDeviceCaps(screen, HORZRES), sh = GetDeviceCaps(screen, VERTRES);
  ReleaseDC(nullptr, screen);
  HWND window = CreateWindowW(L"RbqSample8", L"Sample", WS_POPUP, (sw - 800) / 2, (sh - 600) / 2, 800, 600,
                              nullptr, nullptr, instance, nullptr);
  if (!window) return 2;
  ShowWindow(window, SW_SHOW);
  UpdateWindow(window);

  IDirect3D8* d3d = Direct3DCreate8(D3D_SDK_VERSION);
  if (!d3d) return 3;
  D3DDISPLAYMODE mode;
  checks.result("GetAdapterDisplayMode", d3d->GetAdapterDisplayMode(D3DADAPTER_DEFAULT, &mode));
  D3DPRESENT_PARAMETERS pp = {};
  pp.BackBufferWidth = 800;
  pp.BackBufferHeight = 600;
  pp.BackBufferFormat = D3DFMT_X8R8G8B8;
  pp.BackBufferCount = 1;
  pp.SwapEffect = D3DSWAPEFFECT_DISCARD;
  pp.hDeviceWindow = window;
  pp.Windowed = TRUE;
  pp.EnableAutoDepthStencil = TRUE;
  pp.AutoDepthStencilFormat = D3DFMT_D24S8;
  IDirect3DDevice8* dev = nullptr;
  // Vertex work runs on the processor, so the vs.1.1 shader does not depend on what the graphics
  // hardware supports.
  if (FAILED(checks.result("CreateDevice", d3d->CreateDevice(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, window,
                                                             D3DCREATE_SOFTWARE_VERTEXPROCESSING, &pp, &dev))))
    return 4;

  Scene scene;
  if (!scene.create(dev)) return 5;

  FILE* times = opt.frameTimesPath.empty() ? nullptr : _wfopen(opt.frameTimesPath.c_str(), L"w");
  LARGE_INTEGER freq, start, last, now;
  QueryPerformanceFrequency(&freq);
  QueryPerformanceCounter(&start);
  last = start;
  // With the defaults, 240 + 90 = 330 frames, 11 seconds at 30 frames a second.
  const int total = opt.frames + opt.still;
  bool quit = false;
  for (int frame = 0; frame < total && !quit; frame++) {
    MSG msg;
    // Empties the queue before every frame so the window keeps responding. After WM_QUIT the
    // current frame is still drawn to its end.
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      if (msg.message == WM_QUIT) quit = true;
      DispatchMessageW(&msg);
    }
    int shown = frame < opt.frames ? frame : opt.frames;  // the still stretch repeats one picture
    for (int round = 0; round < opt.exceptionRounds; round++) handled_exceptions::Round();
    dev->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF102040, 1.0f, 0);
    dev->BeginScene();
    scene.draw(shown);
    dev->EndScene();
    // Done once, on the first still frame, and before Present, because the discard swap effect
    // leaves the back buffer's content undefined afterwards. With -still 0 this frame never comes,
    // so neither the hash nor the flag file is written.
    if (frame == opt.frames) CheckBackBuffer(dev, "still picture");
    dev->Present(nullptr, nullptr, nullptr, nullptr);
    // Only after Present, so that whoever waits for the file finds the picture already shown. The
    // file stays empty; its existence is the signal.
    if (frame == opt.frames && !opt.stillFlagPath.empty()) {
      if (FILE* f = _wfopen(opt.stillFlagPath.c_str(), L"w")) fclose(f);
    }

    if (opt.fps > 0) {  // pace to the frame rate, measured from the start
      // Each deadline counts from the start, not from the previous frame, so a late frame does not
      // push back the rest: at 30 frames a second frame 29 is due at 1.0 seconds.
      double due = (frame + 1) / opt.fps;
      for (;;) {
        QueryPerformanceCounter(&now);
        double elapsed = static_cast<double>(now.QuadPart - start.QuadPart) / freq.QuadPart;
        if (elapsed >= due) break;
        // Sleep(1) can last longer than a millisecond, so the final 2 ms are spent polling the
        // counter instead.
        if (due - elapsed > 0.002) Sleep(1);
      }
    }
    QueryPerformanceCounter(&now);
    // Measured from the end of one frame to the end of the next, so it includes the pacing wait;
    // an unpaced run shows the cost of the work alone.
    if (times) fprintf(times, "%.4f\n", 1000.0 * (now.QuadPart - last.QuadPart) / freq.QuadPart);
    last = now;
  }
  if (times) fclose(times);
  scene.checkContents();
  scene.release();
  // Release returns the number of references left, so 0 shows that nothing holds on to the device
  // any more. The scene's resources must be gone first.
  checks.value("device release", dev->Release());
  checks.value("direct3d release", d3d->Release());
  DestroyWindow(window);
  return checks.failures() ? 1 : 0;
}
