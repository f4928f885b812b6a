// The codes that every texture and buffer shares (256 to 264).
#pragma once
#include "unknown_decoder.h"

class ResourceDecoder : public UnknownDecoder {
 public:
  explicit ResourceDecoder(ObjectTable* table) : UnknownDecoder(table) {}
  // Prints no prefix of its own: the derived decoder has printed it.
  int32_t handleCommand(uint16_t code, StreamFile** streams) override;
};
