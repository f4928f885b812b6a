// The resource handler and the base-texture handler, shared by the resource replay objects of
// both APIs: ResourceReplay adds the priority group to the linked calls, BaseTextureReplay the
// level-of-detail calls of textures. Templates over an API description (linked_replay.h);
// include no Direct3D header.
#pragma once
#include "linked_replay.h"

template <class Api>
class ResourceReplay : public LinkedReplay<typename Api::Resource, Api> {
  using Layer = LinkedReplay<typename Api::Resource, Api>;

 public:
  using Resource = typename Api::Resource;
  int32_t handleCommand(uint16_t code, StreamFile** streams) override { return handleResourceCommand(code, streams); }
  Resource* resource() const { return resource_; }

 protected:
  ResourceReplay(ObjectTable* table, ReplayObject* device, Resource* real, const AnsweredInterfaces& answered)
      : Layer(table, device, real, answered), resource_(real) {}

  // Codes 16 to 18 and 256 to 264; E_FAIL for every other.
  int32_t handleResourceCommand(uint16_t code, StreamFile** streams) {
    using Self = ResourceReplay;
    switch (code) {
      case CmdSetPriority8:
      case CmdSetPriority32: return ReplayRecord(this, &Self::setPriority, code, streams);
      case CmdGetPriority: return ReplayRecord(this, &Self::getPriority, code, streams);
      case CmdPreLoad: return ReplayRecord(this, &Self::preLoad, code, streams);
      case CmdGetType: return ReplayRecord(this, &Self::getType, code, streams);
      default: return this->handleLinkedCommand(code, streams);
    }
  }

 private:
  int32_t setPriority(const SetPriorityPayload& p) {
    resource_->SetPriority(p.PriorityNew);
    return 0;
  }
  int32_t getPriority(const GetPriorityPayload&) {
    resource_->GetPriority();
    return 0;
  }
  int32_t preLoad(const PreLoadPayload&) {
    resource_->PreLoad();
    return 0;
  }
  int32_t getType(const GetTypePayload&) {
    resource_->GetType();
    return 0;
  }

  Resource* resource_;
};

template <class Api>
class BaseTextureReplay : public ResourceReplay<Api> {
  using Layer = ResourceReplay<Api>;

 public:
  using BaseTexture = typename Api::BaseTexture;
  int32_t handleCommand(uint16_t code, StreamFile** streams) override { return handleBaseTextureCommand(code, streams); }
  // What SetTexture and UpdateTexture pass for this texture, whatever its kind.
  BaseTexture* baseTexture() const { return baseTexture_; }

 protected:
  BaseTextureReplay(ObjectTable* table, ReplayObject* device, BaseTexture* real, const AnsweredInterfaces& answered)
      : Layer(table, device, real, answered), baseTexture_(real) {}

  // Codes 272 to 274, then the resource handler.
  int32_t handleBaseTextureCommand(uint16_t code, StreamFile** streams) {
    using Self = BaseTextureReplay;
    switch (code) {
      case CmdSetLOD: return ReplayRecord(this, &Self::setLOD, code, streams);
      case CmdGetLOD: return ReplayRecord(this, &Self::getLOD, code, streams);
      case CmdGetLevelCount: return ReplayRecord(this, &Self::getLevelCount, code, streams);
      default: return this->handleResourceCommand(code, streams);
    }
  }

 private:
  int32_t setLOD(const SetLODPayload& p) {
    baseTexture_->SetLOD(p.LODNew);
    return 0;
  }
  int32_t getLOD(const GetLODPayload&) {
    baseTexture_->GetLOD();
    return 0;
  }
  int32_t getLevelCount(const GetLevelCountPayload&) {
    baseTexture_->GetLevelCount();
    return 0;
  }

  BaseTexture* baseTexture_;
};
