// The replay objects of the Direct3D 9 vertex shaders, pixel shaders and vertex declarations.
// The capture library keeps its own count on each of them (a counted intercept) and its device
// getters hand the game the live intercept of what the runtime has bound; these objects count
// exactly as those intercepts do, so that capture and replay decide every hand-out alike and
// every real object holds the references it held at capture:
// - each reference of the recorded game and each binding of the device is one reference on the
//   real object (a recorded AddRef or a binding: addReference; an answered QueryInterface or a
//   getter's hand-out, whose real call already took it: adoptReference);
// - the last one given back retires the object, as it retired the intercept (whose destruction
//   record follows): it leaves the object table and the lookup by real object, and a release
//   beyond it gives back nothing, since the capture then had nothing to give back either;
// - a binding keeps a retired object's memory until it lets go of it.
#pragma once
#include "device_child9_replay.h"
#include "replay/replay_dispatch.h"

class CountedObject9Replay : public DeviceChild9Replay {
 public:
  void* getRealInterface() override { return real_; }

  // The live replay object of `real` when it is a `Replay`: what the capture library handed out
  // as its intercept. Null for anything else (the runtime's own declaration of SetFVF, an object
  // that the recorded game released for good): that went out as the real object.
  template <class Replay>
  static Replay* FindLive(IUnknown* real) {
    return dynamic_cast<Replay*>(FindLiveObject(real));
  }

  void addReference();
  void adoptReference();
  void dropReference();
  // A device binding: one reference, and the memory held until unbind.
  void bind();
  void unbind();

 protected:
  // Takes over the reference of the creating call: the count starts at 1.
  CountedObject9Replay(IUnknown* real, ReplayObject* device, ObjectTable* table);
  ~CountedObject9Replay() override;

  // QueryInterface, AddRef and Release; E_FAIL for every other code.
  int32_t handleCountedCommand(uint16_t code, StreamFile** streams, const AnsweredInterfaces& answered);

 private:
  static CountedObject9Replay* FindLiveObject(IUnknown* real);
  void retire();
  void forget();

  IUnknown* real_;
  uint32_t holds_ = 0;  // bindings
  bool retired_ = false;
};
