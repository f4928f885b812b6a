// Decoders of Direct3D 8 and Direct3D 9 surfaces.
#pragma once
#include "unknown_decoder.h"

class Surface8Decoder : public UnknownDecoder {
 public:
  explicit Surface8Decoder(ObjectTable* table) : UnknownDecoder(table) {}
  int32_t handleCommand(uint16_t code, StreamFile** streams) override;
};

class Surface9Decoder : public UnknownDecoder {
 public:
  explicit Surface9Decoder(ObjectTable* table) : UnknownDecoder(table) {}
  int32_t handleCommand(uint16_t code, StreamFile** streams) override;
};
