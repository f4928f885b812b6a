// A capture as the tests see it: the command records decoded with the record vocabulary (the
// kind of each object taken from its creation record), the bulk bytes each record took from the
// buffer stream, and the whole texture stream. The API-neutral half; each test executable that
// uses it defines DecodeCaptureRecord and KindOfInterface for its API (capture_log_decode.h).
#pragma once
#include <cstdint>
#include <string>
#include <vector>

struct StreamFile;

enum class Kind { Global, Direct3D, Device, Texture, CubeTexture, VolumeTexture, Surface, Volume, VertexBuffer,
                  IndexBuffer, VertexShader, PixelShader, Declaration, StateBlock, Unknown };

struct Record {
  uint32_t id = 0;
  uint16_t code = 0;
  Kind kind = Kind::Unknown;
  std::vector<uint32_t> fields;  // integer fields in stream order
  std::vector<uint8_t> bytes;    // blocks of the command stream (identifiers, rectangles, boxes)
  std::vector<uint8_t> bulk;     // bytes taken from the buffer stream
};

// Defined by each API's test executable: decodes the payload of `record` (id, code and kind set)
// from the command and buffer streams; and the kind of an interface identifier (16 bytes).
bool DecodeCaptureRecord(StreamFile* const* streams, Record& record);
Kind KindOfInterface(const void* iid);

class CaptureLog {
 public:
  // Reads the three streams in `folder`. False with a reason when a stream is missing or a
  // record cannot be decoded. `firstId` is the id of the first object the streams announce
  // (1 for a whole capture).
  bool load(const std::string& folder, std::string* error, uint32_t firstId = 1);

  const std::vector<Record>& records() const { return records_; }
  const std::vector<uint8_t>& textureStream() const { return textureStream_; }
  // Bytes of the buffer stream that no record took.
  size_t unreadBufferBytes() const { return unreadBufferBytes_; }

  Kind kindOf(uint32_t id) const { return id < kinds_.size() ? kinds_[id] : Kind::Unknown; }
  // Ids of one kind, in creation order.
  std::vector<uint32_t> idsOf(Kind kind) const;
  // Index of the first record on `id` with `code` at or after `from`; npos when none.
  size_t find(uint32_t id, uint16_t code, size_t from = 0) const;
  // Index of the creation record of `id`, and of its destruction record (npos when none).
  size_t creationOf(uint32_t id) const;
  size_t destructionOf(uint32_t id) const;
  // Ids that creation records announced, in order.
  const std::vector<uint32_t>& createdIds() const { return createdIds_; }
  // All records on `id`.
  std::vector<Record> on(uint32_t id) const;
  // The id that the creation record right after record `index` announces; 0 when none follows.
  uint32_t createdAfter(size_t index) const;

  static constexpr size_t npos = static_cast<size_t>(-1);

 private:
  std::vector<Record> records_;
  std::vector<Kind> kinds_;            // by id; 0 is the global object
  std::vector<size_t> creationIndex_;  // by id
  std::vector<uint32_t> createdIds_;
  std::vector<uint8_t> textureStream_;
  size_t unreadBufferBytes_ = 0;
};
