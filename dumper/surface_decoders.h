// Decoders of Direct3D 8 and Direct3D 9 surfaces.
#pragma once
#include "resource_decoder.h"
#include "unknown_decoder.h"

class Surface8Decoder : public UnknownDecoder {
 public:
  explicit Surface8Decoder(ObjectTable* table) : UnknownDecoder(table) {}
  int32_t handleCommand(uint16_t code, StreamFile** streams) override;
};

// Direct3D 9 surfaces have the priority group of the other resources.
class Surface9Decoder : public ResourceDecoder {
 public:
  explicit Surface9Decoder(ObjectTable* table) : ResourceDecoder(table) {}
  int32_t handleCommand(uint16_t code, StreamFile** streams) override;
};
