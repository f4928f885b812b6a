// Decoder of Direct3D 8 and Direct3D 9 volumes (the levels of volume textures).
#pragma once
#include "unknown_decoder.h"

class VolumeDecoder : public UnknownDecoder {
 public:
  VolumeDecoder(uint32_t version, ObjectTable* table) : UnknownDecoder(table), version_(version) {}
  int32_t handleCommand(uint16_t code, StreamFile** streams) override;

 private:
  uint32_t version_;
};
