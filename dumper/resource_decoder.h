// The codes that every texture and buffer shares (256 to 264).
#pragma once
#include "unknown_decoder.h"

// GetDevice and the private-data calls, which textures, buffers, surfaces and volumes print
// alike; false for any other code.
bool DecodeDeviceAndPrivateData(uint16_t code, StreamFile** streams, int32_t* result);

class ResourceDecoder : public UnknownDecoder {
 public:
  explicit ResourceDecoder(ObjectTable* table) : UnknownDecoder(table) {}
  // Prints no prefix of its own: the derived decoder has printed it.
  int32_t handleCommand(uint16_t code, StreamFile** streams) override;
};
