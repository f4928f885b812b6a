// Decoders of the Direct3D 9 shaders, vertex declarations and state blocks.
#pragma once
#include "unknown_decoder.h"

// The values index the prefix table in ShaderDecl9Decoder::handleCommand, so the two orders must
// agree and the declaration kind must stay last.
enum ShaderDeclKind : uint32_t { VertexShaderKind = 0, PixelShaderKind = 1, VertexDeclarationKind = 2 };

class ShaderDecl9Decoder : public UnknownDecoder {
 public:
  ShaderDecl9Decoder(uint32_t kind, ObjectTable* table) : UnknownDecoder(table), kind_(kind) {}
  int32_t handleCommand(uint16_t code, StreamFile** streams) override;

 private:
  // Set once at construction; it picks the prefix and decides between GetFunction and
  // GetDeclaration.
  uint32_t kind_;
};

class StateBlock9Decoder : public UnknownDecoder {
 public:
  explicit StateBlock9Decoder(ObjectTable* table) : UnknownDecoder(table) {}
  int32_t handleCommand(uint16_t code, StreamFile** streams) override;
};
