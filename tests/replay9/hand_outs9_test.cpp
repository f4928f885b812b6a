// What the Direct3D 9 replay hands out and holds, on captures the tests write record by record,
// replayed on Wine's real Direct3D 9: the shader and declaration getters decide as the capture
// library did, by what the runtime has bound (after Apply, during a state-block recording, the
// runtime's own declaration of SetFVF, an object the game released for good), shaders and
// declarations count as their intercepts do with their bindings, and GetContainer as IUnknown
// keeps the reference that the game got an intercept for.
#include <d3d9.h>
#include <d3dx9.h>
#include <gtest/gtest.h>

#include <cstring>
#include <vector>
#include "assembled_shader.h"
#include "capture_writer9.h"
#include "device9_replay.h"
#include "replay9_run.h"
#include "shader9_replay.h"
#include "surface9_replay.h"
#include "test_files.h"
#include "texture9_replay.h"
#include "vertex_declaration9_replay.h"

namespace {

constexpr uint32_t Device = CaptureWriter9::Device;

int32_t Count(ReplayObject* object) { return object ? object->referenceCount() : -1; }

// The real object's count, read by a reference taken and given back.
ULONG RealCount(IUnknown* real) {
  real->AddRef();
  return real->Release();
}

const D3DVERTEXELEMENT9 Elements[2] = {{0, 0, D3DDECLTYPE_FLOAT3, D3DDECLMETHOD_DEFAULT, D3DDECLUSAGE_POSITION, 0},
                                       D3DDECL_END()};

// One shader, pixel shader and declaration, as the capture library records their creations.
struct Set9 {
  uint32_t declaration = 0, vertexShader = 0, pixelShader = 0;

  static Set9 Create(CaptureWriter9& w) {
    static const std::vector<DWORD> vs = AssembleShader("vs_1_1\ndcl_position v0\nmov oPos, v0\n");
    static const std::vector<DWORD> ps = AssembleShader("ps_1_1\nmov r0, v0\n");
    Set9 s;
    s.declaration = w.create(Device, CreateVertexDeclarationPayload{2, Elements});
    CreateVertexShaderPayload9 v;
    v.FunctionTokenCount = static_cast<uint32_t>(vs.size());
    v.Function = vs.data();
    s.vertexShader = w.create(Device, v);
    CreatePixelShaderPayload p;
    p.FunctionTokenCount = static_cast<uint32_t>(ps.size());
    p.Function = ps.data();
    s.pixelShader = w.create(Device, p);
    return s;
  }
  void bind(CaptureWriter9& w) const {
    w.record(Device, SetVertexDeclarationPayload{declaration});
    w.record(Device, SetVertexShaderPayload9{vertexShader});
    w.record(Device, SetPixelShaderPayload9{pixelShader});
  }
  static void BindNothing(CaptureWriter9& w) { Set9{}.bind(w); }
  static void Get(CaptureWriter9& w) {
    w.record(Device, GetVertexDeclarationPayload{});
    w.record(Device, GetVertexShaderPayload{});
    w.record(Device, GetPixelShaderPayload{});
  }
  void release(CaptureWriter9& w) const {
    w.record(declaration, ReleasePayload{});
    w.record(vertexShader, ReleasePayload{});
    w.record(pixelShader, ReleasePayload{});
  }
  std::vector<int32_t> counts(const Replay9Run& run) const {
    return {Count(run.object<VertexDeclaration9Replay>(declaration)), Count(run.object<VertexShader9Replay>(vertexShader)),
            Count(run.object<PixelShader9Replay>(pixelShader))};
  }
  std::vector<IUnknown*> reals(const Replay9Run& run) const {
    return {run.object<VertexDeclaration9Replay>(declaration)->declaration(),
            run.object<VertexShader9Replay>(vertexShader)->shader(), run.object<PixelShader9Replay>(pixelShader)->shader()};
  }
};

std::vector<ULONG> RealCounts(const std::vector<IUnknown*>& reals) {
  std::vector<ULONG> counts;
  for (IUnknown* real : reals) counts.push_back(RealCount(real));
  return counts;
}

// The game bound X, recorded Y into a state block, bound nothing and applied the block: the
// runtime has Y bound, and the getters handed the game Y's intercepts. Each takes the getter's
// reference until the game's recorded Release; X, which the game last bound before, gets none.
TEST(BoundObjectGetters9, HandOutWhatAnAppliedBlockBoundNotWhatTheGameLastSet) {
  TempFolder folder("getters_after_apply");
  Set9 x, y;
  uint32_t block = 0;
  {
    CaptureWriter9 w(folder.path());
    w.startDevice();
    x = Set9::Create(w);
    y = Set9::Create(w);
    x.bind(w);
    w.record(Device, BeginStateBlockPayload{});
    y.bind(w);
    Set9::Get(w);  // during the recording the runtime still has X bound
    x.release(w);  // the game gives back what the getters handed out
    block = w.create(Device, EndStateBlockPayload{});
    Set9::BindNothing(w);
    w.present();
    w.header(block, CmdApply);
    Set9::Get(w);
    w.present();
    y.release(w);
    w.present();
  }
  Replay9Run run(folder.path());
  ASSERT_EQ(run.step(), 1);  // the device
  ASSERT_EQ(run.step(), 1);
  EXPECT_EQ(x.counts(run), (std::vector<int32_t>{1, 1, 1})) << "the recording's getters gave X back";
  EXPECT_EQ(y.counts(run), (std::vector<int32_t>{1, 1, 1}));
  EXPECT_EQ(run.device()->boundDeclaration(), nullptr);
  const std::vector<IUnknown*> reals = y.reals(run);
  const std::vector<ULONG> before = RealCounts(reals);
  ASSERT_EQ(run.step(), 1);
  EXPECT_EQ(y.counts(run), (std::vector<int32_t>{2, 2, 2})) << "the getters' references went to Y";
  EXPECT_EQ(x.counts(run), (std::vector<int32_t>{1, 1, 1}));
  EXPECT_EQ(RealCounts(reals), (std::vector<ULONG>{before[0] + 1, before[1] + 1, before[2] + 1}));
  ASSERT_EQ(run.step(), 1);
  EXPECT_EQ(y.counts(run), (std::vector<int32_t>{1, 1, 1}));
  EXPECT_EQ(RealCounts(reals), before) << "the game's Release gave the getters' references back";
  EXPECT_EQ(run.step(), 0);
  EXPECT_TRUE(run.consumed(COMMAND_STREAM));
}

// What has no live replay object went out as the real object, whose release the capture did not
// record: the runtime's own declaration of SetFVF, and a shader that the game released for good
// while a state block still held it. The getters' references go back at once.
TEST(BoundObjectGetters9, GiveBackAtOnceWhatWentOutAsTheRealObject) {
  TempFolder folder("getters_of_real_objects");
  Set9 z;
  uint32_t block = 0;
  {
    CaptureWriter9 w(folder.path());
    w.startDevice();
    z = Set9::Create(w);
    w.record(Device, SetPixelShaderPayload9{z.pixelShader});
    block = w.create(Device, CreateStateBlockPayload{D3DSBT_PIXELSTATE});
    w.record(Device, SetPixelShaderPayload9{0});
    w.present();
    w.record(z.pixelShader, ReleasePayload{});  // its last reference: the capture retired it
    w.header(block, CmdApply);
    w.record(Device, GetPixelShaderPayload{});
    w.record(Device, SetFVFPayload{D3DFVF_XYZ | D3DFVF_DIFFUSE});
    w.record(Device, GetVertexDeclarationPayload{});
    w.present();
  }
  Replay9Run run(folder.path());
  ASSERT_EQ(run.step(), 1);
  ASSERT_EQ(run.step(), 1);
  IDirect3DPixelShader9* released = run.object<PixelShader9Replay>(z.pixelShader)->shader();
  ASSERT_EQ(run.step(), 1);
  EXPECT_FALSE(run.alive(z.pixelShader));
  IDirect3DDevice9* device = run.device()->real();
  IDirect3DPixelShader9* bound = nullptr;
  ASSERT_EQ(device->GetPixelShader(&bound), D3D_OK);
  EXPECT_EQ(bound, released);
  EXPECT_EQ(bound->Release(), 0u) << "the getter left no reference on the shader the game released";
  IDirect3DVertexDeclaration9* fvf = nullptr;
  ASSERT_EQ(device->GetVertexDeclaration(&fvf), D3D_OK);
  ASSERT_NE(fvf, nullptr);
  EXPECT_EQ(fvf->Release(), 0u) << "the getter left no reference on the runtime's own declaration";
  EXPECT_EQ(run.step(), 0);
}

// The capture's count of a bound declaration includes its binding: a game that releases it once
// more than it holds takes the binding's reference with its last Release, and the capture
// retires the intercept, which the binding keeps in memory. The replay does the same: the
// declaration leaves the table at that Release, keeps its memory while bound, and the binding
// that then goes gives back nothing more.
TEST(CountedObjects9, ABindingKeepsAnObjectTheGameReleasedOnceTooOftenAndGivesBackNothingMore) {
  TempFolder folder("released_once_too_often");
  Set9 s, other;
  {
    CaptureWriter9 w(folder.path());
    w.startDevice();
    s = Set9::Create(w);
    other = Set9::Create(w);
    s.bind(w);
    w.present();
    s.release(w);
    s.release(w);
    w.present();
    other.bind(w);
    w.present();
  }
  Replay9Run run(folder.path());
  ASSERT_EQ(run.step(), 1);
  ASSERT_EQ(run.step(), 1);
  EXPECT_EQ(s.counts(run), (std::vector<int32_t>{2, 2, 2})) << "the creation and the binding";
  const std::vector<IUnknown*> reals = s.reals(run);
  const std::vector<ULONG> bound = RealCounts(reals);
  ASSERT_EQ(run.step(), 1);
  EXPECT_FALSE(run.alive(s.declaration));
  EXPECT_FALSE(run.alive(s.vertexShader));
  EXPECT_FALSE(run.alive(s.pixelShader));
  EXPECT_NE(run.device()->boundDeclaration(), nullptr) << "the binding keeps the retired object";
  EXPECT_EQ(RealCounts(reals), (std::vector<ULONG>{bound[0] - 2, bound[1] - 2, bound[2] - 2}));
  // A reference of the test's own keeps the real objects once the runtime no longer binds them.
  for (IUnknown* real : reals) real->AddRef();
  ASSERT_EQ(run.step(), 1);
  EXPECT_EQ(run.device()->boundDeclaration(), run.object<VertexDeclaration9Replay>(other.declaration));
  EXPECT_EQ(RealCounts(reals), (std::vector<ULONG>{bound[0] - 1, bound[1] - 1, bound[2] - 1}))
      << "the retired objects' binding gave back nothing more";
  for (IUnknown* real : reals) real->Release();
  EXPECT_EQ(run.step(), 0);
}

// A declaration leaves the table at its last Release, as a shader does: a getter can no longer
// hand out its intercept, which the capture retired at the same Release.
TEST(CountedObjects9, ADeclarationLeavesTheTableAtItsLastRelease) {
  TempFolder folder("declaration_last_release");
  uint32_t declaration = 0;
  {
    CaptureWriter9 w(folder.path());
    w.startDevice();
    declaration = w.create(Device, CreateVertexDeclarationPayload{2, Elements});
    w.record(declaration, AddRefPayload{});
    w.present();
    w.record(declaration, ReleasePayload{});
    w.present();
    w.record(declaration, ReleasePayload{});
    w.present();
  }
  Replay9Run run(folder.path());
  ASSERT_EQ(run.step(), 1);
  ASSERT_EQ(run.step(), 1);
  EXPECT_EQ(Count(run.object<VertexDeclaration9Replay>(declaration)), 2);
  ASSERT_EQ(run.step(), 1);
  EXPECT_EQ(Count(run.object<VertexDeclaration9Replay>(declaration)), 1);
  ASSERT_EQ(run.step(), 1);
  EXPECT_FALSE(run.alive(declaration));
  EXPECT_EQ(run.step(), 0);
}

// GetContainer asked for IUnknown: the capture library handed the game the intercept of the
// texture that the container is, whose recorded Release gives the reference back, and the replay
// keeps that reference until then. A back buffer's container is the swap chain, which went out
// as the real object: its reference goes back at once.
TEST(Containers9, AsIUnknownKeepTheReferenceOfATextureTheGameGotAnInterceptOf) {
  TempFolder folder("container_as_unknown");
  uint32_t texture = 0, level = 0, back = 0;
  {
    CaptureWriter9 w(folder.path());
    w.startDevice();
    texture = w.create(Device, CreateTexturePayload{16, 16, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED});
    level = w.create(texture, GetSurfaceLevelPayload{0});
    back = w.create(Device, GetBackBufferPayload9{0, 0, D3DBACKBUFFER_TYPE_MONO});
    w.present();
    GetContainerPayload asUnknown;
    asUnknown.Riid = &IID_IUnknown;
    w.record(level, asUnknown);
    w.record(back, asUnknown);
    w.present();
    w.record(texture, ReleasePayload{});
    w.present();
  }
  Replay9Run run(folder.path());
  ASSERT_EQ(run.step(), 1);
  ASSERT_EQ(run.step(), 1);
  IDirect3DTexture9* real = run.object<Texture9Replay>(texture)->texture();
  IDirect3DSwapChain9* swapChain = nullptr;
  ASSERT_EQ(run.device()->real()->GetSwapChain(0, &swapChain), D3D_OK);
  const ULONG textureBefore = RealCount(real), swapChainBefore = RealCount(swapChain);
  ASSERT_EQ(run.step(), 1);
  EXPECT_EQ(RealCount(real), textureBefore + 1);
  EXPECT_EQ(RealCount(swapChain), swapChainBefore) << "the swap chain's reference went back at once";
  EXPECT_EQ(Count(run.device()), 1);
  ASSERT_EQ(run.step(), 1);
  EXPECT_EQ(RealCount(real), textureBefore) << "the game's Release gave the container's reference back";
  swapChain->Release();
  EXPECT_TRUE(run.alive(level));
  EXPECT_TRUE(run.alive(back));
  EXPECT_EQ(run.step(), 0);
}

}  // namespace
