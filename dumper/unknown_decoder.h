// Base of every interface decoder: the IUnknown codes and the fallback for unknown codes.
#pragma once
#include "object_table.h"

class UnknownDecoder : public ReplayObject {
 public:
  explicit UnknownDecoder(ObjectTable* table) : ReplayObject(table) {}
  // Prints no prefix of its own: the derived decoder has printed it.
  int32_t handleCommand(uint16_t code, StreamFile** streams) override;
};
