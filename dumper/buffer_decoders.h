// Decoders of vertex and index buffers of both APIs.
#pragma once
#include "resource_decoder.h"

class VertexBufferDecoder : public ResourceDecoder {
 public:
  VertexBufferDecoder(uint32_t version, ObjectTable* table) : ResourceDecoder(table), version_(version) {}
  // Prints the buffer's name before looking at the code, so commands passed on to ResourceDecoder
  // carry that prefix too.
  int32_t handleCommand(uint16_t code, StreamFile** streams) override;

 private:
  uint32_t version_;
};

class IndexBufferDecoder : public ResourceDecoder {
 public:
  IndexBufferDecoder(uint32_t version, ObjectTable* table) : ResourceDecoder(table), version_(version) {}
  int32_t handleCommand(uint16_t code, StreamFile** streams) override;

 private:
  // 8 selects Direct3D 8 lock flag printing, any other value Direct3D 9's; with id 3, version 9
  // prints as lpIndexBuf9_3.
  uint32_t version_;
};
