// Decoders of the IDirect3D8 and IDirect3D9 objects (codes 32 to 44).
#pragma once
#include "unknown_decoder.h"

// Reads the mode calls without a format and names its devices lpD3DDev8.
class Direct3D8Decoder : public UnknownDecoder {
 public:
  explicit Direct3D8Decoder(ObjectTable* table) : UnknownDecoder(table) {}
  int32_t handleCommand(uint16_t code, StreamFile** streams) override;
};

// Adds the format to the mode calls, knows the format conversion check, and names its devices
// lpD3DDev9.
class Direct3D9Decoder : public UnknownDecoder {
 public:
  explicit Direct3D9Decoder(ObjectTable* table) : UnknownDecoder(table) {}
  int32_t handleCommand(uint16_t code, StreamFile** streams) override;
};
