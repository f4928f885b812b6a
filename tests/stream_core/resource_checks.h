// Checks that the Direct3D 9 and Direct3D 8 device suites share: texel transfers through real
// resources and the private-data link on real resources. Include after d3d9.h or d3d8.h and the
// matching pixel_geometry header; an Api struct supplies one API's types and creation calls.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include "formats.h"
#include "object_table.h"
#include "private_data_link.h"
#include "temp_stream.h"
#include "typed_io.h"

// Checks two things on real resources: that the texels of a locked region reach a stream and come
// back unchanged, and that a replay object lives and dies with the resource it is linked to. For
// texels, a TransferCase drives TexelTarget, which creates the resource and picks its lock calls,
// and CheckTransfer records from one such target and replays into another. For links, ReplayObject
// subclasses attach to resources while the checks watch a destroyed flag and the ObjectTable as
// references are dropped. A level has to be unlocked before it is locked again.
enum class Texels { Texture, CubeTexture, Surface, TextureSurface, VolumeTexture, Volume };

// A region of one level (face, surface, volume) and what must travel from it. Rows and row
// bytes count blocks for DXT formats; rects are single-slice boxes.
struct TransferCase {
  // Also part of the temporary file's name and of the test's name, so it must be unique and made
  // of letters and digits.
  const char* name;
  Texels kind;
  uint32_t format;
  uint32_t width, height, depth, levels;  // of the created resource
  uint32_t level, face;
  bool whole;  // null rectangle or box: the description sizes it
  // Not used when whole is set, because the lock then gets a null pointer. Front and back matter
  // only for the volume kinds.
  int32_t left, top, right, bottom, front, back;
  // Kept apart from the measured counts because the two can differ: level 7 of the 256-texel DXT1
  // texture still stores one 8-byte block, yet measuring it gives no rows and no bytes.
  uint32_t levelRowBytes, levelRows, levelSlices;  // the whole level
  uint32_t rowBytes, rows, slices;                 // what measuring must give
  // Left 3 at 4 bytes per texel starts at byte 12. For DXT1, left 4 and top 4 are the second block
  // each way, so byte 8 and row 1.
  uint32_t firstByte, firstRow, firstSlice;        // where the region starts in the level
  // Where it is true, a mover that ignored the pitch would be caught. False makes no claim about
  // the pitch.
  bool padded;                                     // the lock's pitch must exceed the row bytes
};

constexpr bool R = false, W = true;  // rectangle given, whole level
// clang-format off
inline const TransferCase kTransferCases[] = {
  // name                          kind                   format        w   h   d  lv lvl f  whole l  t  r   b  fr bk  level geometry  measured     first     padded
  {"TextureSubRectangle",          Texels::Texture,       FmtA8R8G8B8, 32, 16, 1, 1, 0, 0, R,   3, 2, 8,  7, 0, 1, 128, 16, 1, 20, 5, 1, 12, 2, 0, true},
  {"TextureOddWidthLevel",         Texels::Texture,       FmtR5G6B5,   26, 10, 1, 2, 1, 0, W,   0, 0, 0,  0, 0, 0,  26,  5, 1, 26, 5, 1,  0, 0, 0, true},
  {"TextureL8OddWidth",            Texels::Texture,       FmtL8,       13,  7, 1, 1, 0, 0, W,   0, 0, 0,  0, 0, 0,  13,  7, 1, 13, 7, 1,  0, 0, 0, true},
  {"Dxt1BlockRectangle",           Texels::Texture,       FmtDXT1,     16, 16, 1, 1, 0, 0, R,   4, 4, 12, 12, 0, 1, 32,  4, 1, 16, 2, 1,  8, 1, 0, true},
  {"Dxt1WholeLevel0Of256",         Texels::Texture,       FmtDXT1,    256,256, 1, 9, 0, 0, W,   0, 0, 0,  0, 0, 0, 512, 64, 1,512,64, 1,  0, 0, 0, false},
  {"Dxt1Level6Is4x4",              Texels::Texture,       FmtDXT1,    256,256, 1, 9, 6, 0, W,   0, 0, 0,  0, 0, 0,   8,  1, 1,  8, 1, 1,  0, 0, 0, false},
  {"Dxt1Level7MovesNothing",       Texels::Texture,       FmtDXT1,    256,256, 1, 9, 7, 0, W,   0, 0, 0,  0, 0, 0,   8,  1, 1,  0, 0, 1,  0, 0, 0, false},
  {"Dxt5WholeLevel",               Texels::Texture,       FmtDXT5,      8,  8, 1, 1, 0, 0, W,   0, 0, 0,  0, 0, 0,  32,  2, 1, 32, 2, 1,  0, 0, 0, false},
  {"CubeFaceSubRectangle",         Texels::CubeTexture,   FmtA8R8G8B8, 16, 16, 1, 2, 1, 3, R,   1, 1, 6,  4, 0, 1,  32,  8, 1, 20, 3, 1,  4, 1, 0, true},
  {"CubeFaceWholeLevel",           Texels::CubeTexture,   FmtR5G6B5,   12, 12, 1, 2, 1, 5, W,   0, 0, 0,  0, 0, 0,  12,  6, 1, 12, 6, 1,  0, 0, 0, false},
  {"SurfaceOddWidthSubRectangle",  Texels::Surface,       FmtR5G6B5,   13,  9, 1, 1, 0, 0, R,   2, 3, 11, 8, 0, 1,  26,  9, 1, 18, 5, 1,  4, 3, 0, true},
  {"SurfaceOddWidthWhole",         Texels::Surface,       FmtR5G6B5,   13,  9, 1, 1, 0, 0, W,   0, 0, 0,  0, 0, 0,  26,  9, 1, 26, 9, 1,  0, 0, 0, true},
  {"TextureLevelSurfaceWhole",     Texels::TextureSurface, FmtA8R8G8B8, 26, 10, 1, 2, 1, 0, W,  0, 0, 0,  0, 0, 0,  52,  5, 1, 52, 5, 1,  0, 0, 0, false},
  {"VolumeTextureBox",             Texels::VolumeTexture, FmtA8R8G8B8,  8,  4, 4, 2, 0, 0, R,   1, 1, 6,  3, 1, 4,  32,  4, 4, 20, 2, 3,  4, 1, 1, true},
  {"VolumeTextureOddWholeLevel",   Texels::VolumeTexture, FmtA8R8G8B8,  5,  3, 3, 1, 0, 0, W,   0, 0, 0,  0, 0, 0,  20,  3, 3, 20, 3, 3,  0, 0, 0, false},
  {"VolumeBox",                    Texels::Volume,        FmtA8R8G8B8,  8,  4, 4, 2, 0, 0, R,   2, 0, 8,  3, 1, 3,  32,  4, 4, 24, 3, 2,  8, 0, 1, true},
  {"VolumeWholeLevel",             Texels::Volume,        FmtA8R8G8B8,  8,  4, 4, 2, 1, 0, W,   0, 0, 0,  0, 0, 0,  16,  2, 2, 16, 2, 2,  0, 0, 0, false},
};
// clang-format on

inline uint8_t TexelPattern(uint32_t byte, uint32_t row, uint32_t slice) {
  // The three factors differ so that data shifted by one byte, row or slice gets another value.
  // Results wrap at 256.
  return uint8_t(byte * 7 + row * 31 + slice * 101 + 1);
}

// The first value would show up in the stream if row padding were written. The second marks target
// bytes that the replay must leave alone.
constexpr uint8_t kSourcePadding = 0xA5, kSentinel = 0x5A;

// One real resource of a transfer case with the locks a texture, surface or volume offers.
template <class Api>
class TexelTarget {
 public:
  // Creation results are not checked here. A failed call leaves its pointer null and ok() reports
  // that, so ask it before locking. The case is kept by reference and has to outlive the target.
  TexelTarget(typename Api::Device* device, const TransferCase& c) : c_(c) {
    const D3DFORMAT format = static_cast<D3DFORMAT>(c.format);
    bits_ = Api::bitsPerPixel(c.format);
    switch (c.kind) {
      case Texels::Texture: Api::createTexture(device, c.width, c.height, c.levels, format, &texture_); break;
      // A cube has one edge length, so the case's height takes no part in creation.
      case Texels::CubeTexture: Api::createCubeTexture(device, c.width, c.levels, format, &cube_); break;
      case Texels::Surface: Api::createSurface(device, c.width, c.height, format, &surface_); break;
      case Texels::TextureSurface:
        // The texture is kept next to its level surface, and each pointer holds a reference of its
        // own.
        if (SUCCEEDED(Api::createTexture(device, c.width, c.height, c.levels, format, &texture_)))
          texture_->GetSurfaceLevel(c.level, &surface_);
        break;
      case Texels::VolumeTexture:
        Api::createVolumeTexture(device, c.width, c.height, c.depth, c.levels, format, &volumeTexture_);
        break;
      case Texels::Volume:
        if (SUCCEEDED(Api::createVolumeTexture(device, c.width, c.height, c.depth, c.levels, format, &volumeTexture_)))
          volumeTexture_->GetVolumeLevel(c.level, &volume_);
        break;
    }
  }
  ~TexelTarget() {
    if (volume_) volume_->Release();
    if (surface_) surface_->Release();
    if (texture_) texture_->Release();
    if (cube_) cube_->Release();
    if (volumeTexture_) volumeTexture_->Release();
  }
  // A copy would release the same pointers a second time.
  TexelTarget(const TexelTarget&) = delete;
  TexelTarget& operator=(const TexelTarget&) = delete;

  // Tests the object that will be locked. For a level surface or a volume that also covers the
  // creation of its container, since the level is fetched only after that succeeded.
  bool ok() const {
    switch (c_.kind) {
      case Texels::Texture: return texture_;
      case Texels::CubeTexture: return cube_;
      case Texels::Surface: case Texels::TextureSurface: return surface_;
      case Texels::VolumeTexture: return volumeTexture_;
      case Texels::Volume: return volume_;
    }
    return false;
  }
  bool isBox() const { return c_.kind == Texels::VolumeTexture || c_.kind == Texels::Volume; }

  // The whole level as one box: slice pitch is rows x pitch for rectangles.
  bool lockWhole(uint8_t** bits, int32_t* rowPitch, int32_t* slicePitch) {
    // A null region locks the complete level. On success the level stays locked and the caller
    // must call unlock(), while on failure there is nothing to undo.
    if (isBox()) {
      D3DLOCKED_BOX box = {};
      if (FAILED(lockBox(&box, nullptr))) return false;
      *bits = static_cast<uint8_t*>(box.pBits);
      *rowPitch = box.RowPitch;
      *slicePitch = box.SlicePitch;
    } else {
      D3DLOCKED_RECT rect = {};
      if (FAILED(lockRect(&rect, nullptr))) return false;
      *bits = static_cast<uint8_t*>(rect.pBits);
      *rowPitch = rect.Pitch;
      *slicePitch = rect.Pitch * static_cast<int32_t>(c_.levelRows);
    }
    return true;
  }

  // Locks the case's region into the record and measures it, as both sides do at a lock.
  bool lockRegion(LockRecord* lock) {
    const RECT rect = {c_.left, c_.top, c_.right, c_.bottom};
    const RECT* r = c_.whole ? nullptr : &rect;
    // The lock fills the pitch and pointer inside the record itself, and measuring adds the row
    // counts afterwards. A failed lock returns before any measuring.
    if (FAILED(lockRect(lockedRect(*lock), r))) return false;
    const D3DFORMAT format = static_cast<D3DFORMAT>(c_.format);
    switch (c_.kind) {
      case Texels::Texture: measureLevel(*lock, texture_, c_.level, r, format, bits_); break;
      // The face is not needed for measuring, as all six faces of a cube level have the same size.
      case Texels::CubeTexture: measureLevel(*lock, cube_, c_.level, r, format, bits_); break;
      // Serves both surface kinds. Volume kinds do not get here, because CheckTransfer chooses the
      // record type by kind.
      default: measureSurface(*lock, surface_, r, format, bits_); break;
    }
    return true;
  }
  bool lockRegion(BoxLockRecord* lock) {
    // D3DBOX has unsigned members while the case stores signed ones, and braces do not allow that
    // narrowing without a cast.
    const D3DBOX box = {UINT(c_.left), UINT(c_.top), UINT(c_.right), UINT(c_.bottom), UINT(c_.front), UINT(c_.back)};
    const D3DBOX* b = c_.whole ? nullptr : &box;
    if (FAILED(lockBox(lockedBox(*lock), b))) return false;
    const D3DFORMAT format = static_cast<D3DFORMAT>(c_.format);
    if (c_.kind == Texels::VolumeTexture)
      measureVolumeLevel(*lock, volumeTexture_, c_.level, b, format, bits_);
    else
      measureVolume(*lock, volume_, b, format, bits_);
    return true;
  }

  // Must go through the same interface, level and face as the lock did.
  void unlock() {
    switch (c_.kind) {
      case Texels::Texture: texture_->UnlockRect(c_.level); break;
      case Texels::CubeTexture: cube_->UnlockRect(static_cast<D3DCUBEMAP_FACES>(c_.face), c_.level); break;
      case Texels::Surface: case Texels::TextureSurface: surface_->UnlockRect(); break;
      case Texels::VolumeTexture: volumeTexture_->UnlockBox(c_.level); break;
      case Texels::Volume: volume_->UnlockBox(); break;
    }
  }

 private:
  // Flags 0 ask for a plain read and write lock, so existing content outside the region is
  // preserved.
  HRESULT lockRect(D3DLOCKED_RECT* out, const RECT* rect) {
    switch (c_.kind) {
      case Texels::Texture: return texture_->LockRect(c_.level, out, rect, 0);
      case Texels::CubeTexture: return cube_->LockRect(static_cast<D3DCUBEMAP_FACES>(c_.face), c_.level, out, rect, 0);
      default: return surface_->LockRect(out, rect, 0);
    }
  }
  HRESULT lockBox(D3DLOCKED_BOX* out, const D3DBOX* box) {
    if (c_.kind == Texels::VolumeTexture) return volumeTexture_->LockBox(c_.level, out, box, 0);
    return volume_->LockBox(out, box, 0);
  }

  const TransferCase& c_;
  uint32_t bits_ = 0;
  typename Api::Texture* texture_ = nullptr;
  typename Api::CubeTexture* cube_ = nullptr;
  typename Api::Surface* surface_ = nullptr;
  typename Api::VolumeTexture* volumeTexture_ = nullptr;
  typename Api::Volume* volume_ = nullptr;
};

// Visits every byte of a whole-level lock, padding included: visit(byte, column, row, slice).
template <class Api, class Visit>
bool VisitWholeLevel(TexelTarget<Api>& target, const TransferCase& c, Visit visit) {
  uint8_t* bits = nullptr;
  int32_t rowPitch = 0, slicePitch = 0;
  if (!target.lockWhole(&bits, &rowPitch, &slicePitch)) return false;
  // Walks each slice by its full pitch and derives the position from the offset: with a row pitch
  // of 128, offset 300 is row 2, column 44. Columns past the row bytes are padding. The visitor
  // gets a reference, so it can fill as well as compare.
  for (uint32_t s = 0; s < c.levelSlices; ++s)
    for (int32_t i = 0; i < slicePitch; ++i) {
      visit(bits[s * slicePitch + i], static_cast<uint32_t>(i % rowPitch), static_cast<uint32_t>(i / rowPitch), s);
    }
  target.unlock();
  return true;
}

// Ranges are half open, so a region with no rows or no bytes contains nothing and the whole level
// is expected to stay unchanged.
inline bool InRegion(const TransferCase& c, uint32_t byte, uint32_t row, uint32_t slice) {
  return slice >= c.firstSlice && slice < c.firstSlice + c.slices && row >= c.firstRow && row < c.firstRow + c.rows &&
         byte >= c.firstByte && byte < c.firstByte + c.rowBytes;
}

// Only declared, so a record type without a specialization fails to link instead of passing
// unchecked.
template <class Record>
void ExpectMeasured(const Record& lock, const TransferCase& c);
template <>
inline void ExpectMeasured(const LockRecord& lock, const TransferCase& c) {
  EXPECT_EQ(lock.rowBytes, c.rowBytes);
  EXPECT_EQ(lock.rows, c.rows);
  if (c.padded) {
    // The pitch is signed in the record. The cast lets it be compared with the unsigned row bytes.
    EXPECT_GT(static_cast<uint32_t>(lock.pitch), lock.rowBytes);
  }
}
template <>
inline void ExpectMeasured(const BoxLockRecord& lock, const TransferCase& c) {
  EXPECT_EQ(lock.rowBytes, c.rowBytes);
  EXPECT_EQ(lock.rows, c.rows);
  EXPECT_EQ(lock.slices, c.slices);
  if (c.padded) {
    EXPECT_GT(static_cast<uint32_t>(lock.rowPitch), lock.rowBytes);
  }
}

template <class Record>
void Write(Record& lock, StreamFile* s);
template <>
inline void Write(LockRecord& lock, StreamFile* s) { lock.writeRows(s); }
template <>
inline void Write(BoxLockRecord& lock, StreamFile* s) { lock.writeBox(s); }
// Plain overloads that pass on the mover's verdict, which is false when the stream ends too early.
inline bool Read(LockRecord& lock, StreamFile* s) { return lock.readRows(s); }
inline bool Read(BoxLockRecord& lock, StreamFile* s) { return lock.readBox(s); }

// Capture side: the region of a patterned resource goes to a real texture stream; the stream
// must hold exactly the region's row bytes. Replay side: the stream goes into the same region of
// a fresh resource, which must then hold the pattern there and nothing changed elsewhere.
template <class Api, class Record>
void CheckTransfer(typename Api::Device* device, const TransferCase& c) {
  TempStream file(std::string("texels_") + c.name + ".rbq");
  {
    // This scope ends the source resource before the target is made, so the file is the only way
    // for the texels to get across.
    TexelTarget<Api> source(device, c);
    ASSERT_TRUE(source.ok()) << "resource not created";
    ASSERT_TRUE(VisitWholeLevel(source, c, [&](uint8_t& b, uint32_t byte, uint32_t row, uint32_t slice) {
      // Bytes beyond the level's own rows and row bytes are filled with the padding marker.
      b = byte < c.levelRowBytes && row < c.levelRows ? TexelPattern(byte, row, slice) : kSourcePadding;
    }));
    StreamFile* w = file.openWriter();
    ASSERT_NE(w, nullptr);
    Record lock = {};
    ASSERT_TRUE(source.lockRegion(&lock));
    ExpectMeasured(lock, c);
    // Has to run between lock and unlock, because the record's pointer leads into the locked
    // memory.
    Write(lock, w);
    source.unlock();
    CloseStream(w);
  }
  Bytes expected;
  // Rebuilds the stream from the case's numbers alone, without asking the measured record. The
  // first case gives 5 rows of 20 bytes, and its first byte is TexelPattern(12, 2, 0) = 84 + 62 +
  // 1 = 147.
  for (uint32_t s = 0; s < c.slices; ++s)
    for (uint32_t r = 0; r < c.rows; ++r)
      for (uint32_t b = 0; b < c.rowBytes; ++b)
        expected.push_back(TexelPattern(c.firstByte + b, c.firstRow + r, c.firstSlice + s));
  EXPECT_EQ(file.readAll(), expected) << "texture stream content";

  TexelTarget<Api> target(device, c);
  ASSERT_TRUE(target.ok());
  // The complete level gets the sentinel, padding included, so that a stray write anywhere in it
  // can be noticed.
  ASSERT_TRUE(VisitWholeLevel(target, c, [](uint8_t& b, uint32_t, uint32_t, uint32_t) { b = kSentinel; }));
  {
    StreamFile* r = file.openReader();
    ASSERT_NE(r, nullptr);
    StreamCloser closer{r};
    Record lock = {};
    ASSERT_TRUE(target.lockRegion(&lock));
    ExpectMeasured(lock, c);
    EXPECT_TRUE(Read(lock, r));
    target.unlock();
    // One more read has to find the end of the file.
    ReadU8(r);
    EXPECT_EQ(LastReadCount, 0u) << "the reader must take exactly what the writer wrote";
  }
  uint32_t wrong = 0;
  // A fresh lock reads what the resource really kept after the unlock.
  ASSERT_TRUE(VisitWholeLevel(target, c, [&](uint8_t& b, uint32_t byte, uint32_t row, uint32_t slice) {
    const uint8_t want = InRegion(c, byte, row, slice) ? TexelPattern(byte, row, slice) : kSentinel;
    // The counter moves only on a mismatch. The first four are described and the rest just
    // counted, which keeps a badly broken case readable.
    if (b != want && wrong++ < 4)
      ADD_FAILURE() << "slice " << slice << " row " << row << " byte " << byte << ": " << int(b) << " want " << int(want);
  }));
  EXPECT_EQ(wrong, 0u);
}

template <class Api>
void CheckTransfer(typename Api::Device* device, const TransferCase& c) {
  // Callers name only the Api. The kind then selects the record type, and with it the lock,
  // measure and mover functions.
  if (c.kind == Texels::VolumeTexture || c.kind == Texels::Volume)
    CheckTransfer<Api, BoxLockRecord>(device, c);
  else
    CheckTransfer<Api, LockRecord>(device, c);
}

// ---- the private-data link ----

// A replay object that stands for a real resource; it reads a u32 payload for any code.
class LinkedReplay : public ReplayObject {
 public:
  LinkedReplay(ObjectTable* table, bool* destroyed) : ReplayObject(table), destroyed_(destroyed) {}
  // The flag may be null. Otherwise it must outlive the object, which can be longer than the test
  // that made it.
  ~LinkedReplay() override { if (destroyed_) *destroyed_ = true; }
  int32_t handleCommand(uint16_t, StreamFile** streams) override {
    ReadU32(streams[COMMAND_STREAM]);
    // Success needs all four payload bytes, so a truncated record is reported as a failure.
    return LastReadCount == 4 ? 0 : static_cast<int32_t>(0x80004005u);
  }

 private:
  bool* destroyed_;
};

// The player's hand-out rule for getters: reuse the linked replay object, else make one.
template <class Resource>
ReplayObject* HandOut(ObjectTable& table, Resource* resource, bool* destroyed) {
  ReplayObject* existing = nullptr;
  // The lookup comes first, because a second object for the same resource would get an id of its
  // own and break the pairing of ids.
  if (findPrivateDataLink(resource, &existing)) return existing;
  ReplayObject* made = new LinkedReplay(&table, destroyed);
  // Attaching hands the object's initial reference to the resource, so the caller does not release
  // it. EXPECT is used since ASSERT cannot return from a function with a result.
  EXPECT_EQ(attachPrivateDataLink(resource, made), S_OK);
  return made;
}

// Runs one record [id][code 10][u32] through the command loop.
inline int32_t RunRecordOn(ObjectTable& table, uint32_t id, const std::string& name) {
  TempStream file(name);
  StreamFile* w = file.openWriter();
  if (!w) return -1;
  WriteU32(w, id);
  WriteU16(w, 10);
  // The payload's value is ignored by the handler. Only its length counts.
  WriteU32(w, 0);
  CloseStream(w);
  // Only the first stream is opened, because the handler reads nothing from the other two.
  StreamFile* streams[3] = {file.openReader(), nullptr, nullptr};
  // -1 differs from both results the callers expect, so a file problem is not taken for a live or
  // a dead object.
  if (!streams[0]) return -1;
  StreamCloser closer{streams[0]};
  return table.executeUntilYield(streams);
}

// Real SetPrivateData fails only when the runtime runs out of memory; this stands in for it.
template <class Real>
struct RefusingResource {
  // Borrowed, not owned: the wrapper neither adds nor releases a reference.
  Real* real;
  int setCalls = 0;
  HRESULT SetPrivateData(REFGUID, const void*, DWORD, DWORD) { ++setCalls; return D3DERR_INVALIDCALL; }
  // Lookups still go to the real resource, so they show what is truly stored there.
  HRESULT GetPrivateData(REFGUID key, void* data, DWORD* size) { return real->GetPrivateData(key, data, size); }
};

// A replay object that attaches itself in its constructor, as the player's resources do.
class SelfAttachingReplay : public LinkedReplay {
 public:
  template <class Resource>
  SelfAttachingReplay(ObjectTable* table, bool* destroyed, Resource* resource) : LinkedReplay(table, destroyed) {
    // The link is made while the object is still being constructed. If a refused attach dropped
    // the initial reference, the object would be deleted inside its own constructor.
    attachResult = attachPrivateDataLink(resource, this);
  }
  // A constructor returns nothing, so the outcome is kept here for the checks.
  HRESULT attachResult;
};

template <class Resource>
void CheckLastReleaseRemovesReplayObject(Resource* resource, const char* what) {
  // Uses up the caller's reference. The resource must arrive with exactly one, or the release
  // counts below do not match.
  SCOPED_TRACE(what);
  ObjectTable table;
  new LinkedReplay(&table, nullptr);  // id 0 stands in for the session object
  bool destroyed = false;
  auto* replay = new SelfAttachingReplay(&table, &destroyed, resource);
  // Saved now because the replay pointer is dangling once the resource has died.
  const uint32_t id = replay->id();
  ASSERT_EQ(replay->attachResult, S_OK);
  ReplayObject* found = nullptr;
  EXPECT_TRUE(findPrivateDataLink(resource, &found));
  EXPECT_EQ(found, replay);
  EXPECT_EQ(RunRecordOn(table, id, std::string("link_alive_") + what + ".rbq"), 0);

  // An extra reference makes the next release a non-final one. The returned 1 also shows that the
  // link holds no reference to the resource.
  resource->AddRef();
  EXPECT_EQ(resource->Release(), 1u);
  EXPECT_FALSE(destroyed) << "the replay object must live as long as the resource";
  EXPECT_EQ(resource->Release(), 0u);
  EXPECT_TRUE(destroyed);
  // The dying object must also have left the table, so a later record with its id finds nothing
  // and fails.
  EXPECT_EQ(table.getObject(id), nullptr);
  EXPECT_EQ(RunRecordOn(table, id, std::string("link_dead_") + what + ".rbq"), static_cast<int32_t>(0x80004005u));
  // No resource owns this object, so it is released by hand while the table still exists.
  table.getObject(0)->Release();
}

// The owner outlives the resource only while the replay holds more references to it.
template <class Resource>
void CheckExtraReferenceKeepsOwnerPastTheResource(Resource* resource) {
  ObjectTable table;
  bool destroyed = false;
  auto* replay = new SelfAttachingReplay(&table, &destroyed, resource);
  ASSERT_EQ(replay->attachResult, S_OK);
  // With this there are two references: the one handed to the resource and one held by the replay.
  // The resource's end drops only the first, leaving the object alive and in the table.
  replay->AddRef();
  EXPECT_EQ(resource->Release(), 0u);
  EXPECT_FALSE(destroyed);
  EXPECT_EQ(table.getObject(replay->id()), replay);
  EXPECT_EQ(replay->Release(), 0);
  EXPECT_TRUE(destroyed);
}

template <class Resource>
void CheckRefusedAttachKeepsTheOwner(Resource* real) {
  ObjectTable table;
  bool destroyed = false;
  RefusingResource<Resource> refusing{real};
  auto* replay = new SelfAttachingReplay(&table, &destroyed, &refusing);
  EXPECT_EQ(refusing.setCalls, 1);
  EXPECT_EQ(replay->attachResult, D3DERR_INVALIDCALL);
  EXPECT_FALSE(destroyed) << "the object under construction must survive a refused link";
  EXPECT_EQ(table.getObject(replay->id()), replay);
  EXPECT_FALSE(findPrivateDataLink(real)) << "nothing may be stored";
  // The cast gives the null pointer a type from which the template can be deduced.
  EXPECT_EQ(attachPrivateDataLink(static_cast<Resource*>(nullptr), replay), E_POINTER);
  // A count of 2 means one reference was left before this call. Two releases then end the object,
  // as no resource took it over.
  EXPECT_EQ(replay->AddRef(), 2) << "the owner keeps its initial reference";
  EXPECT_EQ(replay->Release(), 1);
  EXPECT_EQ(replay->Release(), 0);
  EXPECT_TRUE(destroyed);
}

// Every kind of resource takes its replay object with it at its last real release.
template <class Api>
void CheckLastReleaseOfEveryKind(typename Api::Device* device) {
  typename Api::Texture* texture = nullptr;
  typename Api::CubeTexture* cube = nullptr;
  typename Api::VolumeTexture* volumeTexture = nullptr;
  typename Api::Surface* surface = nullptr;
  typename Api::VertexBuffer* vertices = nullptr;
  typename Api::IndexBuffer* indices = nullptr;
  // All six resources are created before the first link check, and each check then releases its
  // own, so no releases follow.
  ASSERT_EQ(Api::createTexture(device, 8, 8, 1, D3DFMT_A8R8G8B8, &texture), D3D_OK);
  ASSERT_EQ(Api::createCubeTexture(device, 8, 1, D3DFMT_A8R8G8B8, &cube), D3D_OK);
  ASSERT_EQ(Api::createVolumeTexture(device, 4, 4, 4, 1, D3DFMT_A8R8G8B8, &volumeTexture), D3D_OK);
  ASSERT_EQ(Api::createSurface(device, 8, 8, D3DFMT_A8R8G8B8, &surface), D3D_OK);
  ASSERT_EQ(Api::createVertexBuffer(device, 64, &vertices), D3D_OK);
  ASSERT_EQ(Api::createIndexBuffer(device, 64, &indices), D3D_OK);
  CheckLastReleaseRemovesReplayObject(texture, "texture");
  CheckLastReleaseRemovesReplayObject(cube, "cube_texture");
  CheckLastReleaseRemovesReplayObject(volumeTexture, "volume_texture");
  CheckLastReleaseRemovesReplayObject(surface, "surface");
  CheckLastReleaseRemovesReplayObject(vertices, "vertex_buffer");
  CheckLastReleaseRemovesReplayObject(indices, "index_buffer");
}

// Levels and the back buffer asked for twice lead to one replay object each. The back buffer
// lives until the device goes: *backBufferReplayDestroyed is to be checked after that.
template <class Api>
void CheckGetterAskedTwiceYieldsOneReplayObject(typename Api::Device* device, bool* backBufferReplayMade,
                                                 bool* backBufferReplayDestroyed) {
  ObjectTable table;
  typename Api::Texture* texture = nullptr;
  typename Api::VolumeTexture* volumeTexture = nullptr;
  ASSERT_EQ(Api::createTexture(device, 16, 16, 2, D3DFMT_A8R8G8B8, &texture), D3D_OK);
  ASSERT_EQ(Api::createVolumeTexture(device, 4, 4, 4, 2, D3DFMT_A8R8G8B8, &volumeTexture), D3D_OK);
  // Declared outside the inner calls because the objects write to these only when their textures
  // are released further down.
  bool surfaceGone = false, volumeGone = false;

  typename Api::Surface *s1 = nullptr, *s2 = nullptr;
  // Each getter call adds a reference, so both pointers need a release even if they name the same
  // surface.
  ASSERT_EQ(texture->GetSurfaceLevel(1, &s1), D3D_OK);
  ReplayObject* first = HandOut(table, s1, &surfaceGone);
  ASSERT_EQ(texture->GetSurfaceLevel(1, &s2), D3D_OK);
  EXPECT_EQ(HandOut(table, s2, &surfaceGone), first);
  typename Api::Volume *v1 = nullptr, *v2 = nullptr;
  ASSERT_EQ(volumeTexture->GetVolumeLevel(0, &v1), D3D_OK);
  ReplayObject* volume = HandOut(table, v1, &volumeGone);
  ASSERT_EQ(volumeTexture->GetVolumeLevel(0, &v2), D3D_OK);
  EXPECT_EQ(HandOut(table, v2, &volumeGone), volume);
  // Ids 0 and 1 went to the surface and the volume. A duplicate for either second request would
  // have pushed this to 3 or more.
  EXPECT_EQ(table.nextId(), 2u) << "one replay object per real object";

  s1->Release();
  s2->Release();
  v1->Release();
  v2->Release();
  // With the getters' references gone, the texture alone keeps the level and its link alive.
  // Releasing the texture then has to end both.
  EXPECT_FALSE(surfaceGone) << "a level lives as long as its texture";
  texture->Release();
  volumeTexture->Release();
  EXPECT_TRUE(surfaceGone);
  EXPECT_TRUE(volumeGone);
  EXPECT_EQ(table.getObject(first->id()), nullptr);

  typename Api::Surface *b1 = nullptr, *b2 = nullptr;
  ASSERT_EQ(Api::getBackBuffer(device, &b1), D3D_OK);
  ReplayObject* backBuffer = HandOut(table, b1, backBufferReplayDestroyed);
  *backBufferReplayMade = true;
  ASSERT_EQ(Api::getBackBuffer(device, &b2), D3D_OK);
  EXPECT_EQ(HandOut(table, b2, backBufferReplayDestroyed), backBuffer);
  EXPECT_EQ(table.nextId(), 3u);
  b1->Release();
  b2->Release();
  // The device's swap chain still holds the back buffer, so dropping the two references obtained
  // here must not end its replay object.
  EXPECT_FALSE(*backBufferReplayDestroyed);
}
