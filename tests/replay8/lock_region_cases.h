// Lock records whose region lies inside or outside the object they lock, for the replays of both
// APIs: one case per resource kind and region, written as a stream of the record vocabulary with
// the bytes that its unlock carries (the texels that the capture library measures for the
// recorded region, none for a region outside its object, or the buffer range). A region outside
// its level, surface, volume or buffer is never locked nor written, and its unlock's bytes leave
// the stream unused: every case plays to the end with each stream read to its last byte.
// Includes no Direct3D header: the writer of either API instantiates WriteLockRegionCase.
#pragma once
#include <cstdint>
#include <cstring>
#include <ostream>
#include <string>
#include <vector>
#include "pixel_geometry.h"
#include "pixel_geometry_objects.h"
#include "records/all_payloads.h"

namespace lock_regions {

enum class Kind { Texture, CubeFace, VolumeTexture, Surface, Volume, VertexBuffer, IndexBuffer };

constexpr uint32_t Argb = 21, Dxt1 = 0x31545844, Index16 = 101, Managed = 1;

struct Case {
  const char* name;
  Kind kind;
  uint32_t format, width, height, depth, levels;  // buffers: width is the length
  uint32_t level, face;
  // Rectangles: left, top, right, bottom; boxes: Left, Top, Right, Bottom, Front, Back;
  // buffers: OffsetToLock, SizeToLock and the unlock's Size.
  int32_t region[6];
  bool inside;            // the region lies inside its object
  uint16_t lockCode = 0;  // a lock form other than the one the capture library writes
};

const Case Cases[] = {
    // Texture levels, 16 x 16 with a level of 8 x 8.
    {"texture_rect_inside", Kind::Texture, Argb, 16, 16, 1, 2, 0, 0, {4, 4, 16, 16}, true},
    {"texture_rect_far_past_the_level", Kind::Texture, Argb, 16, 16, 1, 2, 0, 0, {0, 0, 1000, 1000}, false},
    {"lower_level_rect_inside", Kind::Texture, Argb, 16, 16, 1, 2, 1, 0, {0, 0, 8, 8}, true},
    {"lower_level_rect_of_level_zero", Kind::Texture, Argb, 16, 16, 1, 2, 1, 0, {0, 0, 16, 16}, false},
    {"texture_rect_left_of_the_level", Kind::Texture, Argb, 16, 16, 1, 2, 0, 0, {-8, 0, 8, 8}, false},
    {"texture_rect_inverted", Kind::Texture, Argb, 16, 16, 1, 2, 0, 0, {12, 0, 4, 16}, false},
    // DXT1 in whole 4 x 4 blocks: the 2 x 2 level holds the rectangle of its one block.
    {"dxt1_block_of_a_2x2_level", Kind::Texture, Dxt1, 8, 8, 1, 3, 2, 0, {0, 0, 4, 4}, true},
    {"dxt1_rect_a_block_row_past", Kind::Texture, Dxt1, 8, 8, 1, 3, 0, 0, {0, 0, 8, 12}, false},
    // Cube faces, 8 x 8.
    {"cube_face_rect_inside", Kind::CubeFace, Argb, 8, 8, 1, 1, 0, 3, {0, 0, 8, 8}, true},
    {"cube_face_rect_past", Kind::CubeFace, Argb, 8, 8, 1, 1, 0, 3, {0, 0, 64, 64}, false},
    // Surfaces, 8 x 8.
    {"surface_rect_inside", Kind::Surface, Argb, 8, 8, 1, 1, 0, 0, {2, 2, 8, 8}, true},
    {"surface_rect_past", Kind::Surface, Argb, 8, 8, 1, 1, 0, 0, {0, 0, 8, 100}, false},
    // Volume texture levels and volumes, 8 x 8 x 4.
    {"volume_texture_box_inside", Kind::VolumeTexture, Argb, 8, 8, 4, 1, 0, 0, {0, 0, 8, 8, 0, 4}, true},
    {"volume_texture_box_past", Kind::VolumeTexture, Argb, 8, 8, 4, 1, 0, 0, {0, 0, 8, 8, 0, 64}, false},
    {"volume_box_inside", Kind::Volume, Argb, 8, 8, 4, 1, 0, 0, {2, 2, 6, 6, 1, 3}, true},
    {"volume_box_past", Kind::Volume, Argb, 8, 8, 4, 1, 0, 0, {0, 0, 100, 8, 0, 4}, false},
    // Buffer ranges: 1024-byte vertex buffer, 512-byte index buffer.
    {"vertex_range_inside", Kind::VertexBuffer, 0, 1024, 0, 0, 0, 0, 0, {1000, 24, 24}, true},
    {"vertex_range_past_the_end", Kind::VertexBuffer, 0, 1024, 0, 0, 0, 0, 0, {1000, 48, 48}, false},
    {"vertex_rest_of_the_buffer_overfilled", Kind::VertexBuffer, 0, 1024, 0, 0, 0, 0, 0, {0, 0, 2048}, false},
    {"index_range_inside", Kind::IndexBuffer, Index16, 512, 0, 0, 0, 0, 0, {0, 0, 512}, true},
    {"index_range_past_the_end", Kind::IndexBuffer, Index16, 512, 0, 0, 0, 0, 0, {256, 512, 512}, false},
    // The narrow lock codes are texture, surface and volume locks too.
    {"texture_lock_code_265", Kind::Texture, Argb, 16, 16, 1, 2, 0, 0, {0, 0, 16, 16}, true, CmdLock8},
    {"cube_face_lock_code_266", Kind::CubeFace, Argb, 8, 8, 1, 1, 0, 5, {0, 0, 8, 8}, true, CmdLock16},
    {"volume_texture_lock_code_265", Kind::VolumeTexture, Argb, 8, 8, 4, 1, 0, 0, {0, 0, 8, 8, 0, 4}, true, CmdLock8},
    {"surface_lock_code_266", Kind::Surface, Argb, 8, 8, 1, 1, 0, 0, {0, 0, 8, 8}, true, CmdLock16},
    {"volume_lock_code_265", Kind::Volume, Argb, 8, 8, 4, 1, 0, 0, {0, 0, 8, 8, 0, 4}, true, CmdLock8},
    {"oversized_rect_with_lock_code_266", Kind::Texture, Argb, 16, 16, 1, 2, 0, 0, {0, 0, 17, 16}, false, CmdLock16},
};

inline void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

inline const Case& CaseNamed(const std::string& name) {
  for (const Case& c : Cases)
    if (name == c.name) return c;
  return Cases[0];
}

// A payload written under another code of the same record shape.
template <uint16_t C, class P>
struct Recoded : P {
  static constexpr uint16_t Code = C;
  explicit Recoded(const P& p) : P(p) {}
};

template <class Writer, class P>
void RecordLock(Writer& w, uint32_t id, const P& payload, uint16_t code) {
  if (code == CmdLock8)
    w.record(id, Recoded<CmdLock8, P>(payload));
  else if (code == CmdLock16)
    w.record(id, Recoded<CmdLock16, P>(payload));
  else
    w.record(id, payload);
}

inline std::vector<uint8_t> Bytes(uint32_t count, uint32_t seed) {
  std::vector<uint8_t> bytes(count);
  for (uint32_t i = 0; i < count; ++i) bytes[i] = static_cast<uint8_t>((i * 131u + seed * 7u) >> 1);
  return bytes;
}

// The texels that the capture library writes for the recorded region of the locked level.
inline uint32_t TexelBytes(const Case& c) {
  const uint32_t bpp = FormatBitsPerPixel8(c.format);
  const uint32_t width = c.width >> c.level, height = c.height >> c.level;
  if (c.kind == Kind::VolumeTexture || c.kind == Kind::Volume) {
    struct Box {
      uint32_t Left, Top, Right, Bottom, Front, Back;
    } box;
    std::memcpy(&box, c.region, sizeof box);
    BoxLockRecord r = {};
    pixel_geometry_detail::measureBox(r, &box, width, height, c.depth >> c.level, c.format, bpp);
    return r.rowBytes * r.rows * r.slices;
  }
  const RECT rect = {c.region[0], c.region[1], c.region[2], c.region[3]};
  LockRecord r = {};
  pixel_geometry_detail::measureRect(r, &rect, width, height, c.format, bpp);
  return r.rowBytes * r.rows;
}

// The case's object, its lock and unlock, and the bytes that the unlock carries. `surface`
// writes the creation of a c.width x c.height surface of c.format and returns its id.
template <class Writer, class MakeSurface>
void WriteLockRegionCase(Writer& w, const Case& c, MakeSurface surface) {
  const uint32_t device = Writer::Device;
  uint8_t rect[RectBytes], box[BoxBytes];
  std::memcpy(rect, c.region, RectBytes);
  std::memcpy(box, c.region, BoxBytes);
  std::vector<uint8_t> bulk;
  switch (c.kind) {
    case Kind::Texture: {
      const uint32_t id = w.create(device, CreateTexturePayload{c.width, c.height, c.levels, 0, c.format, Managed});
      RecordLock(w, id, TextureLockRectPayload{c.level, rect, 0}, c.lockCode);
      w.record(id, TextureUnlockRectPayload{c.level});
      break;
    }
    case Kind::CubeFace: {
      const uint32_t id = w.create(device, CreateCubeTexturePayload{c.width, c.levels, 0, c.format, Managed});
      RecordLock(w, id, CubeTextureLockRectPayload{c.face, c.level, rect, 0}, c.lockCode);
      w.record(id, CubeTextureUnlockRectPayload{c.face, c.level});
      break;
    }
    case Kind::VolumeTexture: {
      const uint32_t id =
          w.create(device, CreateVolumeTexturePayload{c.width, c.height, c.depth, c.levels, 0, c.format, Managed});
      RecordLock(w, id, VolumeTextureLockBoxPayload{c.level, box, 0}, c.lockCode);
      w.record(id, VolumeTextureUnlockBoxPayload{c.level});
      break;
    }
    case Kind::Surface: {
      const uint32_t id = surface(w, c);
      RecordLock(w, id, SurfaceLockRectPayload{rect, 0}, c.lockCode);
      w.record(id, SurfaceUnlockRectPayload{});
      break;
    }
    case Kind::Volume: {
      const uint32_t texture =
          w.create(device, CreateVolumeTexturePayload{c.width, c.height, c.depth, c.levels, 0, c.format, Managed});
      const uint32_t id = w.create(texture, GetVolumeLevelPayload{c.level});
      RecordLock(w, id, VolumeLockBoxPayload{box, 0}, c.lockCode);
      w.record(id, VolumeUnlockBoxPayload{});
      break;
    }
    case Kind::VertexBuffer:
    case Kind::IndexBuffer: {
      const uint32_t id = c.kind == Kind::VertexBuffer
                              ? w.create(device, CreateVertexBufferPayload{c.width, 0, 0, Managed})
                              : w.create(device, CreateIndexBufferPayload{c.width, 0, c.format, Managed});
      const uint32_t size = static_cast<uint32_t>(c.region[2]);
      bulk = Bytes(size, 3);
      w.record(id, LockPayload{static_cast<uint32_t>(c.region[0]), static_cast<uint32_t>(c.region[1]), 0});
      w.record(id, UnlockPayload{0, size, bulk.data()});
      return;
    }
  }
  w.texels(Bytes(TexelBytes(c), 5));
}

}  // namespace lock_regions
