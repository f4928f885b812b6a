// Decoder of a recorded IDirect3DDevice9 (codes 48 to 239).
#pragma once
#include "unknown_decoder.h"

class Device9Decoder : public UnknownDecoder {
 public:
  explicit Device9Decoder(ObjectTable* table) : UnknownDecoder(table) {}
  int32_t handleCommand(uint16_t code, StreamFile** streams) override;
};
