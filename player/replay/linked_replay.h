// The layer of every replay object that lives exactly as long as its real object (resources,
// surfaces and volumes of both APIs): the link that ties it to the real object, and the calls
// that all of these interfaces share: QueryInterface, AddRef, Release, GetDevice and the three
// private-data methods. A template over the real interface and an API description, so that it
// includes no Direct3D header. An API description:
//
//   struct Replay8Api {
//     using Device = IDirect3DDevice8;          // what GetDevice hands out
//     using Resource = IDirect3DResource8;      // the resource interface (priorities, PreLoad)
//     using BaseTexture = IDirect3DBaseTexture8;
//     using LockPointer = BYTE*;                // what a buffer Lock stores
//   };
//
// Reference model: the replay object's own count stays 1 and belongs to its PrivateDataLink;
// the recorded AddRef and Release move only the real object's count, and the real object's
// destruction releases the link and with it this object.
#pragma once
#include "records/resource_payloads.h"
#include "replay_dispatch.h"

template <class Interface, class Api>
class LinkedReplay : public ReplayObject {
 public:
  int32_t handleCommand(uint16_t code, StreamFile** streams) override { return handleLinkedCommand(code, streams); }
  // The device replay object that made this object or whose object handed it out, or null
  // once the recorded Release calls have destroyed it (the real device may outlive it, held by
  // its resources). Kept by id, since ids are never given twice.
  ReplayObject* device() const { return deviceId_ && table() ? table()->getObject(deviceId_) : nullptr; }

 protected:
  LinkedReplay(ObjectTable* table, ReplayObject* device, Interface* real, const AnsweredInterfaces& answered)
      : ReplayObject(table), deviceId_(device ? device->id() : 0), linked_(real), answered_(answered) {}

  // Codes 16 to 18 and 256 to 259; E_FAIL for every other.
  int32_t handleLinkedCommand(uint16_t code, StreamFile** streams) {
    using Self = LinkedReplay;
    switch (code) {
      case CmdQueryInterface: return ReplayRecord(this, &Self::queryInterface, code, streams);
      case CmdAddRef: return ReplayRecord(this, &Self::addRef, code, streams);
      case CmdRelease: return ReplayRecord(this, &Self::release, code, streams);
      case CmdGetDevice: return ReplayRecord(this, &Self::getDevice, code, streams);
      // The records carry none of the game's private data: nothing to do.
      case CmdSetPrivateData: return ReplayRecord(this, &Self::nothing<CmdSetPrivateData>, code, streams);
      case CmdGetPrivateData: return ReplayRecord(this, &Self::nothing<CmdGetPrivateData>, code, streams);
      case CmdFreePrivateData: return ReplayRecord(this, &Self::nothing<CmdFreePrivateData>, code, streams);
      default: return E_FAIL;
    }
  }

 private:
  int32_t queryInterface(const QueryInterfacePayload& p) {
    ReplayQueryInterface(linked_, p, answered_);
    return 0;
  }
  int32_t addRef(const AddRefPayload&) {
    linked_->AddRef();
    return 0;
  }
  // The last reference destroys this object inside the real call; nothing of it is touched after.
  int32_t release(const ReleasePayload&) {
    linked_->Release();
    return 0;
  }
  // The real device added a reference; the recorded game gives it back through the device,
  // which then needs one more of its own. Without a live device replay object no record can
  // give it back, so it goes back at once.
  int32_t getDevice(const GetDevicePayload&) {
    typename Api::Device* device = nullptr;
    if (FAILED(linked_->GetDevice(&device)) || !device) return 0;
    if (ReplayObject* replay = this->device())
      replay->AddRef();
    else
      device->Release();
    return 0;
  }
  template <uint16_t C>
  int32_t nothing(const EmptyPayload<C>&) { return 0; }

  uint32_t deviceId_;
  Interface* linked_;
  AnsweredInterfaces answered_;
};
