// The bytes that locks and unlocks carry: texel regions of every resource kind from the
// texture stream, buffer ranges from the buffer stream, read back from the real objects after
// a replay on Wine's real Direct3D 8. All cases of a kind share one stream, so a lock that read
// one byte too many or too few would shift every case behind it.
#include <d3d8.h>
#include <gtest/gtest.h>

#include <cstring>
#include "buffer8_replay.h"
#include "capture_writer.h"
#include "replay_run.h"
#include "resources8_cases.h"
#include "surface8_replay.h"
#include "texture8_replay.h"

namespace {

using resources8::Region;
using resources8::Target;
using resources8::TexelCase;

// ReadOnly is the bit of D3DLOCK_READONLY. A lock recorded with it contributes no texels and no
// buffer bytes to the streams written here.
constexpr uint32_t PoolManaged = 1, ReadOnly = 0x10;

// What a case left in the stream: the object it locked and the texels it wrote.
struct WrittenCase {
  // Not owned: the case must outlive this entry, because ExpectTexels reads it again after the
  // replay.
  const TexelCase* texelCase;
  // The id that was locked. For a level surface or level volume this is the child's id, not that
  // of the texture it came from.
  uint32_t object;
  // Stays empty for a read-only case.
  std::vector<uint8_t> texels;
};

uint32_t LockFlags(const TexelCase& c) { return c.readOnly ? ReadOnly : 0; }

// Records creation, lock and unlock for one case, then appends its texels to the stream. The
// result keeps a pointer to c, so c must refer to the stored case and not to a temporary.
WrittenCase WriteTexelCase(CaptureWriter& w, const TexelCase& c) {
  const std::vector<uint8_t> rect = RectRecord(c.left, c.top, c.right, c.bottom);
  const std::vector<uint8_t> box = BoxRecord(c.left, c.top, c.right, c.bottom, c.front, c.back);
  // A whole-level case records a null rectangle or box; ExpectTexels passes nullptr for the same
  // cases, so both sides lock the same region.
  const void* rectRecord = c.whole ? NullStructureRecord : rect.data();
  const void* boxRecord = c.whole ? NullStructureRecord : box.data();
  const uint32_t device = CaptureWriter::Device;
  WrittenCase written{&c, 0, {}};
  switch (c.target) {
    case Target::Texture:
      written.object = w.create(device, CreateTexturePayload{c.width, c.height, c.levels, 0, c.format, PoolManaged});
      w.record(written.object, TextureLockRectPayload{c.level, rectRecord, LockFlags(c)});
      w.record(written.object, TextureUnlockRectPayload{c.level});
      break;
    case Target::CubeFace:
      written.object = w.create(device, CreateCubeTexturePayload{c.width, c.levels, 0, c.format, PoolManaged});
      w.record(written.object, CubeTextureLockRectPayload{c.face, c.level, rectRecord, LockFlags(c)});
      w.record(written.object, CubeTextureUnlockRectPayload{c.face, c.level});
      break;
    case Target::VolumeTexture:
      written.object =
          w.create(device, CreateVolumeTexturePayload{c.width, c.height, c.depth, c.levels, 0, c.format, PoolManaged});
      w.record(written.object, VolumeTextureLockBoxPayload{c.level, boxRecord, LockFlags(c)});
      w.record(written.object, VolumeTextureUnlockBoxPayload{c.level});
      break;
    case Target::ImageSurface:
      written.object = w.create(device, CreateImageSurfacePayload{c.width, c.height, c.format});
      w.record(written.object, SurfaceLockRectPayload{rectRecord, LockFlags(c)});
      w.record(written.object, SurfaceUnlockRectPayload{});
      break;
    case Target::LevelSurface: {
      // The texture is recorded only to obtain its level: lock and unlock go to the child's id,
      // which is also the one looked up after the replay.
      uint32_t texture = w.create(device, CreateTexturePayload{c.width, c.height, c.levels, 0, c.format, PoolManaged});
      written.object = w.create(texture, GetSurfaceLevelPayload{c.level});
      w.record(written.object, SurfaceLockRectPayload{rectRecord, LockFlags(c)});
      w.record(written.object, SurfaceUnlockRectPayload{});
      break;
    }
    case Target::LevelVolume: {
      uint32_t texture =
          w.create(device, CreateVolumeTexturePayload{c.width, c.height, c.depth, c.levels, 0, c.format, PoolManaged});
      written.object = w.create(texture, GetVolumeLevelPayload{c.level});
      w.record(written.object, VolumeLockBoxPayload{boxRecord, LockFlags(c)});
      w.record(written.object, VolumeUnlockBoxPayload{});
      break;
    }
  }
  // The pattern is exactly as long as the region, tightly packed without pitch padding. A
  // read-only case passes an empty vector on, so the next case's texels follow directly after
  // those of the previous one.
  if (!c.readOnly) written.texels = Pattern(c.seed, resources8::RegionOf(c).bytes());
  w.texels(written.texels);
  return written;
}

// Compares rows x slices of the region at bits with the texels the stream carried.
void ExpectRegion(const WrittenCase& w, const uint8_t* bits, int32_t rowPitch, int32_t slicePitch) {
  // The expected bytes are packed while the locked memory is spaced by pitch. With 32-byte rows
  // and a pitch of 64, row 1 is compared at expected + 32 and bits + 64. Padding between rows is
  // not looked at. A mismatch makes ASSERT_EQ leave only this function, so the caller still
  // reaches its unlock.
  const Region region = resources8::RegionOf(*w.texelCase);
  const uint8_t* expected = w.texels.data();
  for (uint32_t slice = 0; slice < region.slices; ++slice)
    for (uint32_t row = 0; row < region.rows; ++row, expected += region.rowBytes)
      ASSERT_EQ(std::memcmp(bits + slice * slicePitch + row * rowPitch, expected, region.rowBytes), 0)
          << w.texelCase->name << ": slice " << slice << " row " << row;
}

// Reads the real object back by locking the same region that the record locked. The pointer that
// comes back is the region's first byte, not the level's, so ExpectRegion needs no offset of its
// own.
void ExpectTexels(ReplayRun& run, const WrittenCase& w) {
  const TexelCase& c = *w.texelCase;
  const RECT rect = {c.left, c.top, c.right, c.bottom};
  const D3DBOX box = {static_cast<UINT>(c.left), static_cast<UINT>(c.top), static_cast<UINT>(c.right),
                      static_cast<UINT>(c.bottom), static_cast<UINT>(c.front), static_cast<UINT>(c.back)};
  const RECT* r = c.whole ? nullptr : &rect;
  const D3DBOX* b = c.whole ? nullptr : &box;
  D3DLOCKED_RECT lr = {};
  D3DLOCKED_BOX lb = {};
  switch (c.target) {
    case Target::Texture: {
      IDirect3DTexture8* t = run.object<Texture8Replay>(w.object)->texture();
      ASSERT_EQ(t->LockRect(c.level, &lr, r, D3DLOCK_READONLY), D3D_OK) << c.name;
      // A rectangle lock yields no slice pitch; 0 is enough because slice 0 is the only one a
      // rectangle has.
      ExpectRegion(w, static_cast<uint8_t*>(lr.pBits), lr.Pitch, 0);
      t->UnlockRect(c.level);
      break;
    }
    case Target::CubeFace: {
      IDirect3DCubeTexture8* t = run.object<CubeTexture8Replay>(w.object)->cubeTexture();
      const D3DCUBEMAP_FACES face = static_cast<D3DCUBEMAP_FACES>(c.face);
      ASSERT_EQ(t->LockRect(face, c.level, &lr, r, D3DLOCK_READONLY), D3D_OK) << c.name;
      ExpectRegion(w, static_cast<uint8_t*>(lr.pBits), lr.Pitch, 0);
      t->UnlockRect(face, c.level);
      break;
    }
    case Target::VolumeTexture: {
      IDirect3DVolumeTexture8* t = run.object<VolumeTexture8Replay>(w.object)->volumeTexture();
      ASSERT_EQ(t->LockBox(c.level, &lb, b, D3DLOCK_READONLY), D3D_OK) << c.name;
      ExpectRegion(w, static_cast<uint8_t*>(lb.pBits), lb.RowPitch, lb.SlicePitch);
      t->UnlockBox(c.level);
      break;
    }
    case Target::ImageSurface:
    // Image surfaces and texture levels are both looked up as Surface8Replay, so one readback
    // serves the two targets.
    case Target::LevelSurface: {
      Surface8Replay* replay = run.object<Surface8Replay>(w.object);
      ASSERT_NE(replay, nullptr) << c.name;
      ASSERT_EQ(replay->surface()->LockRect(&lr, r, D3DLOCK_READONLY), D3D_OK) << c.name;
      ExpectRegion(w, static_cast<uint8_t*>(lr.pBits), lr.Pitch, 0);
      replay->surface()->UnlockRect();
      break;
    }
    case Target::LevelVolume: {
      Volume8Replay* replay = run.object<Volume8Replay>(w.object);
      ASSERT_NE(replay, nullptr) << c.name;
      ASSERT_EQ(replay->volume()->LockBox(&lb, b, D3DLOCK_READONLY), D3D_OK) << c.name;
      ExpectRegion(w, static_cast<uint8_t*>(lb.pBits), lb.RowPitch, lb.SlicePitch);
      replay->volume()->UnlockBox();
      break;
    }
  }
}

// All cases go into one capture and are checked after one replay. The writer's block closes before
// ReplayRun opens the folder, while the list of written cases lives on outside it.
TEST(TexelUpload, EveryLockFillsExactlyItsRegionFromTheTextureStream) {
  TempFolder folder("texels");
  std::vector<WrittenCase> written;
  {
    CaptureWriter w(folder.path());
    w.startDevice();
    for (const TexelCase& c : resources8::TexelCases()) written.push_back(WriteTexelCase(w, c));
  }
  ReplayRun run(folder.path());
  ASSERT_TRUE(run.opened());
  // The readback looks objects up by id, so the test stops here if playback ended early.
  ASSERT_EQ(run.runToEnd(), 0);
  EXPECT_TRUE(run.consumed(TEXTURE_STREAM)) << "every unlock read what the capture wrote, and no more";
  // Read-only cases have no texels to compare. They still count: an unlock that took bytes for one
  // of them would shift the cases behind it and upset the consumed check.
  for (const WrittenCase& w : written)
    if (!w.texelCase->readOnly) ExpectTexels(run, w);
}

// ---- buffers ----

struct BufferModel {
  uint32_t id = 0;
  bool index = false;
  // The expected contents at the end of the replay. They start as zeros and are compared in full,
  // so a byte that no unlock wrote must read back as zero.
  std::vector<uint8_t> bytes;
  struct Pending {
    // The size is already resolved here: a lock recorded with size 0 is kept as the rest of the
    // buffer.
    uint32_t offset, size, seed;
    bool readOnly;
  };
  // Locks not yet unlocked, used as a stack with the newest at the back.
  std::vector<Pending> pending;
};

// Writes the buffer steps as the capture library would, and keeps what each buffer must hold.
std::vector<BufferModel> WriteBufferSteps(CaptureWriter& w) {
  using resources8::BufferStep;
  std::vector<BufferModel> buffers;
  // Lock and unlock steps act on the buffer created last, so a create step must come before them,
  // and a buffer gets no more steps once the next one is created.
  for (const BufferStep& step : resources8::BufferSteps()) {
    switch (step.action) {
      case BufferStep::Create: {
        BufferModel model;
        model.index = step.kind == resources8::BufferKind::Index;
        model.bytes.assign(step.length, 0);
        model.id = model.index
                       ? w.create(CaptureWriter::Device, CreateIndexBufferPayload{step.length, 0, 101, PoolManaged})
                       : w.create(CaptureWriter::Device, CreateVertexBufferPayload{step.length, 0, 0, PoolManaged});
        // The model is copied into the list, so its id and its zeroed bytes must be set before
        // this.
        buffers.push_back(model);
        break;
      }
      case BufferStep::Lock: {
        BufferModel& b = buffers.back();
        const uint32_t length = static_cast<uint32_t>(b.bytes.size());
        w.record(b.id, LockPayload{step.offset, step.size, step.flags});
        // The record keeps the size 0 as given; only the model resolves it. For a 1024-byte buffer
        // locked at offset 16 the range becomes 1024 - 16 = 1008 bytes.
        const uint32_t size = step.size ? step.size : length - step.offset;
        b.pending.push_back({step.offset, size, step.seed, (step.flags & ReadOnly) != 0});
        break;
      }
      case BufferStep::Unlock: {
        BufferModel& b = buffers.back();
        UnlockPayload unlock;
        // Declared outside the branches because unlock.Data points into it and must stay valid
        // until the record is written.
        std::vector<uint8_t> data;
        // An unlock without an outstanding lock, or one that ends a read-only lock, is still
        // recorded, but with the payload's default fields and no change to the model.
        if (!b.pending.empty()) {
          // The newest lock is matched first: after locks A and B, the first unlock fills B's
          // range and the second A's. Where the two overlap, A's bytes are the ones that remain,
          // and the model copies in that same order.
          const BufferModel::Pending range = b.pending.back();
          b.pending.pop_back();
          if (!range.readOnly) {
            data = Pattern(range.seed, range.size);
            std::memcpy(b.bytes.data() + range.offset, data.data(), range.size);
            unlock.Size = range.size;
            unlock.Data = data.data();
          }
        }
        w.record(b.id, unlock);
        break;
      }
      case BufferStep::Release:  // kept alive, so that the contents can be read back
        break;
    }
  }
  return buffers;
}

template <class Replay>
void ExpectBufferBytes(ReplayRun& run, const BufferModel& model) {
  Replay* replay = run.object<Replay>(model.id);
  ASSERT_NE(replay, nullptr);
  // Checked before the test takes its own lock: each lock that was replayed must have met its
  // unlock.
  EXPECT_EQ(replay->pendingLocks(), 0u);
  BYTE* bits = nullptr;
  // Offset 0 and size 0 lock the entire buffer, which the comparison over the full model needs.
  ASSERT_EQ(replay->buffer()->Lock(0, 0, &bits, D3DLOCK_READONLY), D3D_OK);
  EXPECT_EQ(std::memcmp(bits, model.bytes.data(), model.bytes.size()), 0) << "buffer " << model.id;
  replay->buffer()->Unlock();
}

TEST(BufferUpload, UnlocksFillTheirRangesNewestFirstFromTheBufferStream) {
  TempFolder folder("buffers");
  std::vector<BufferModel> buffers;
  {
    CaptureWriter w(folder.path());
    w.startDevice();
    buffers = WriteBufferSteps(w);
  }
  ReplayRun run(folder.path());
  ASSERT_EQ(run.runToEnd(), 0);
  // Together with the contents this shows that the unlocks took all the bytes written, with none
  // left over.
  EXPECT_TRUE(run.consumed(BUFFER_STREAM));
  for (const BufferModel& model : buffers) {
    // The model's kind selects the replay class, as each id is looked up under its own type.
    if (model.index)
      ExpectBufferBytes<IndexBuffer8Replay>(run, model);
    else
      ExpectBufferBytes<VertexBuffer8Replay>(run, model);
  }
}

// A lock at offset 16 without a size covers the rest of a 1024-byte buffer: an unlock of 1008
// bytes lands at the locked pointer.
TEST(BufferUpload, LockWithoutSizeCoversTheRestOfTheBuffer) {
  TempFolder folder("buffer_rest");
  const std::vector<uint8_t> data = Pattern(7, 1008);
  uint32_t buffer = 0;
  {
    CaptureWriter w(folder.path());
    w.startDevice();
    buffer = w.create(CaptureWriter::Device, CreateVertexBufferPayload{1024, 0, 0, PoolManaged});
    // Size 0 is recorded as it is, so the replay has to work out the 1024 - 16 = 1008 bytes
    // itself.
    w.record(buffer, LockPayload{16, 0, 0});
    w.record(buffer, UnlockPayload{0, 1008, data.data()});
  }
  ReplayRun run(folder.path());
  ASSERT_EQ(run.runToEnd(), 0);
  VertexBuffer8Replay* replay = run.object<VertexBuffer8Replay>(buffer);
  ASSERT_NE(replay, nullptr);
  EXPECT_EQ(replay->size(), 1024u);
  BYTE* bits = nullptr;
  // Locking at 16 again makes bits[0] correspond to data[0]; data landing at the buffer's start
  // instead would fail the comparison.
  ASSERT_EQ(replay->buffer()->Lock(16, 0, &bits, D3DLOCK_READONLY), D3D_OK);
  EXPECT_EQ(std::memcmp(bits, data.data(), data.size()), 0);
  replay->buffer()->Unlock();
}

}  // namespace
