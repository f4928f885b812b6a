// Decoders of textures, cube textures and volume textures of both APIs.
#pragma once
#include "resource_decoder.h"

// Decodes two-dimensional textures, whose calls name a level but no face.
class TextureDecoder : public ResourceDecoder {
 public:
  TextureDecoder(uint32_t version, ObjectTable* table) : ResourceDecoder(table), version_(version) {}
  int32_t handleCommand(uint16_t code, StreamFile** streams) override;

 private:
  // The number after lpTex and lpSurf in the listing; it selects neither payloads nor flag names.
  uint32_t version_;
};

// Differs from TextureDecoder in its payloads, which carry a face as well.
class CubeTextureDecoder : public ResourceDecoder {
 public:
  CubeTextureDecoder(uint32_t version, ObjectTable* table) : ResourceDecoder(table), version_(version) {}
  int32_t handleCommand(uint16_t code, StreamFile** streams) override;

 private:
  uint32_t version_;
};

// Works with boxes and volumes where the other two have rectangles and surfaces.
class VolumeTextureDecoder : public ResourceDecoder {
 public:
  VolumeTextureDecoder(uint32_t version, ObjectTable* table) : ResourceDecoder(table), version_(version) {}
  int32_t handleCommand(uint16_t code, StreamFile** streams) override;

 private:
  uint32_t version_;
};
