/*
 * Logs the factory calls of both APIs in two global records and, when told to make objects, wraps
 * the real object in a minimal replay object that releases it on deletion.
 */
#include "recording_factory.h"

#include "object_table.h"

RecordingFactory Factory8;
RecordingFactory Factory9;

namespace {

// Holds the real object's reference like a replay object of a top-level interface.
class TopObjectStandIn : public ReplayObject {
 public:
  TopObjectStandIn(IUnknown* real, ObjectTable* table) : ReplayObject(table), real_(real) {}
  ~TopObjectStandIn() override { real_->Release(); }
  void* getRealInterface() override { return real_; }
  int32_t handleCommand(uint16_t, StreamFile**) override { return static_cast<int32_t>(0x80004005u); }

 private:
  IUnknown* real_;
};

}  // namespace

ReplayObject* MakeStandIn(RecordingFactory& factory, IUnknown* real, ObjectTable* table, HWND window,
                          bool isTopObject) {
  FactoryCall call;
  call.real = real;
  call.table = table;
  call.window = window;
  call.isTheApisTopObject = isTopObject;
  // With makeObjects off nothing takes over real, the result is null and madeId is 0.
  ReplayObject* made = factory.makeObjects ? new TopObjectStandIn(real, table) : nullptr;
  call.madeId = made ? made->id() : 0;
  factory.calls.push_back(call);
  return made;
}
