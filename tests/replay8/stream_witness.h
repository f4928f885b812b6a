// What a test writes after the records under test: a texture and a vertex buffer made and filled,
// whose real contents after the replay tell whether every later record found its own object and
// its own bytes in the buffer and texture streams. For the replays of both APIs; includes no
// Direct3D header (the caller passes the API's locked-rectangle type and buffer lock pointer).
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>
#include "object_table.h"
#include "records/all_payloads.h"

struct StreamWitness {
  static constexpr uint32_t Size = 4, Argb = 21, Managed = 1, ReadOnly = 0x10;
  static constexpr uint32_t RowBytes = Size * 4, BufferBytes = 64;

  uint32_t texture = 0, buffer = 0;
  std::vector<uint8_t> texels, bytes;

  template <class Writer>
  void write(Writer& w, uint32_t device) {
    texels = Filler(21, Size * RowBytes);
    bytes = Filler(22, BufferBytes);
    texture = w.create(device, CreateTexturePayload{Size, Size, 1, 0, Argb, Managed});
    w.record(texture, TextureLockRectPayload{0, NullStructureRecord, 0});
    w.record(texture, TextureUnlockRectPayload{0});
    w.texels(texels);
    buffer = w.create(device, CreateVertexBufferPayload{BufferBytes, 0, 0, Managed});
    w.record(buffer, LockPayload{0, 0, 0});
    w.record(buffer, UnlockPayload{0, BufferBytes, bytes.data()});
  }

  // What the real texture and buffer of the replay hold.
  template <class LockedRect, class Texture>
  static std::vector<uint8_t> RealTexels(Texture* real) {
    std::vector<uint8_t> found;
    LockedRect locked;
    if (FAILED(real->LockRect(0, &locked, nullptr, ReadOnly))) return found;
    for (uint32_t row = 0; row < Size; ++row) {
      const uint8_t* bits = static_cast<const uint8_t*>(locked.pBits) + row * locked.Pitch;
      found.insert(found.end(), bits, bits + RowBytes);
    }
    real->UnlockRect(0);
    return found;
  }
  template <class LockPointer, class Buffer>
  static std::vector<uint8_t> RealBytes(Buffer* real) {
    LockPointer bits = nullptr;
    if (FAILED(real->Lock(0, 0, &bits, ReadOnly))) return {};
    const uint8_t* first = static_cast<const uint8_t*>(static_cast<const void*>(bits));
    std::vector<uint8_t> found(first, first + BufferBytes);
    real->Unlock();
    return found;
  }

  // Deterministic bytes.
  static std::vector<uint8_t> Filler(uint32_t seed, uint32_t size) {
    std::vector<uint8_t> out(size);
    for (uint32_t i = 0; i < size; ++i) out[i] = static_cast<uint8_t>((i * 31u + seed * 17u) >> 2);
    return out;
  }
};

// Plays a replay run to its end and checks what a case that the replay goes past must leave:
// both frames presented, every stream read to its last byte, and the witness under the ids it
// had at capture with its own bytes. TextureReplay and BufferReplay are the API's replay
// classes, LockedRect and LockPointer what its locks hand out.
template <class TextureReplay, class BufferReplay, class LockedRect, class LockPointer, class Run>
void ExpectReplayWentOn(Run& run, const StreamWitness& witness) {
  ASSERT_TRUE(run.opened());
  int frames = 0;
  EXPECT_EQ(run.runToEnd([&] { ++frames; }), 0);
  EXPECT_EQ(frames, 2) << "both frames were presented";
  EXPECT_TRUE(run.consumed(COMMAND_STREAM));
  EXPECT_TRUE(run.consumed(BUFFER_STREAM)) << "every buffer-stream byte left the stream";
  EXPECT_TRUE(run.consumed(TEXTURE_STREAM)) << "every texel left the stream";
  auto* texture = run.template object<TextureReplay>(witness.texture);
  auto* buffer = run.template object<BufferReplay>(witness.buffer);
  ASSERT_NE(texture, nullptr) << "the witness texture has the id it had at capture";
  ASSERT_NE(buffer, nullptr) << "the witness buffer has the id it had at capture";
  EXPECT_EQ(StreamWitness::RealTexels<LockedRect>(texture->texture()), witness.texels);
  EXPECT_EQ(StreamWitness::RealBytes<LockPointer>(buffer->buffer()), witness.bytes);
}
