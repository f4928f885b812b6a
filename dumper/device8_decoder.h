// Decoder of a recorded IDirect3DDevice8 (codes 48 to 233).
#pragma once
#include "unknown_decoder.h"

class Device8Decoder : public UnknownDecoder {
 public:
  explicit Device8Decoder(ObjectTable* table) : UnknownDecoder(table) {}
  int32_t handleCommand(uint16_t code, StreamFile** streams) override;
};
