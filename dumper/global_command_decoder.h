// Object 0: creation and destruction of objects, timer values and the Direct3D creations.
#pragma once
#include "object_table.h"

class GlobalCommandDecoder : public ReplayObject {
 public:
  explicit GlobalCommandDecoder(ObjectTable* table) : ReplayObject(table) {}
  int32_t handleCommand(uint16_t code, StreamFile** streams) override;

 private:
  int32_t createObject(StreamFile** streams, uint16_t code);
  int32_t destroyObject(StreamFile** streams, uint16_t code);
};
