// What the shared replay layers need to know about Direct3D 8, and the names of its resource
// layers. Include only from Direct3D 8 code.
#pragma once
#include <d3d8.h>
#include "direct3d8_types.h"
#include "pixel_geometry8.h"
#include "records/device8_payloads.h"
#include "replay/replay_templates_fwd.h"
#include "replay/resource_replay.h"

// The identifiers that the capture library's Direct3D 8 intercepts answer in QueryInterface.
extern const AnsweredInterfaces Direct3D8Interfaces;
extern const AnsweredInterfaces Device8Interfaces;
extern const AnsweredInterfaces Texture8Interfaces;
extern const AnsweredInterfaces CubeTexture8Interfaces;
extern const AnsweredInterfaces VolumeTexture8Interfaces;
extern const AnsweredInterfaces VertexBuffer8Interfaces;
extern const AnsweredInterfaces IndexBuffer8Interfaces;
extern const AnsweredInterfaces Surface8Interfaces;
extern const AnsweredInterfaces Volume8Interfaces;
class Direct3D8Replay;
class Device8Replay;

struct Replay8Api : Direct3D8Types {
  using LockPointer = BYTE*;
  // The replay objects that the level getters hand out.
  using HandedOutSurface = ::SurfaceReplay<Replay8Api, LinkedReplay<Surface, Replay8Api>>;
  using HandedOutVolume = ::VolumeReplay<Replay8Api>;

  // The top object and the device it creates.
  using Direct3DReplay = Direct3D8Replay;
  using DeviceReplay = Device8Replay;
  using CreateDevicePayload = CreateDevicePayload8;
  static constexpr bool PresentHasDirect3D9Fields = false;
  static const AnsweredInterfaces& Direct3DAnswers() { return Direct3D8Interfaces; }

  // The device and the replay objects it creates.
  using TextureReplay = ::TextureReplay<Replay8Api, BaseTextureReplay<Replay8Api>>;
  using CubeTextureReplay = ::CubeTextureReplay<Replay8Api, BaseTextureReplay<Replay8Api>>;
  using VolumeTextureReplay = ::VolumeTextureReplay<Replay8Api, BaseTextureReplay<Replay8Api>>;
  using VertexBufferReplay = ::BufferReplay<Replay8Api, VertexBuffer, VertexBufferDesc>;
  using IndexBufferReplay = ::BufferReplay<Replay8Api, IndexBuffer, IndexBufferDesc>;
  using ResetPayload = ResetPayload8;
  static const AnsweredInterfaces& DeviceAnswers() { return Device8Interfaces; }
  // The creating calls; Direct3D 9 adds a shared handle that Direct3D 8 does not have.
  static HRESULT CreateTexture(Device* d, const CreateTexturePayload& p, Texture** out) {
    return d->CreateTexture(p.Width, p.Height, p.Levels, p.Usage, D3DFORMAT(p.Format), D3DPOOL(p.Pool), out);
  }
  static HRESULT CreateVolumeTexture(Device* d, const CreateVolumeTexturePayload& p, VolumeTexture** out) {
    return d->CreateVolumeTexture(p.Width, p.Height, p.Depth, p.Levels, p.Usage, D3DFORMAT(p.Format),
                                  D3DPOOL(p.Pool), out);
  }
  static HRESULT CreateCubeTexture(Device* d, const CreateCubeTexturePayload& p, CubeTexture** out) {
    return d->CreateCubeTexture(p.EdgeLength, p.Levels, p.Usage, D3DFORMAT(p.Format), D3DPOOL(p.Pool), out);
  }
  static HRESULT CreateVertexBuffer(Device* d, const CreateVertexBufferPayload& p, VertexBuffer** out) {
    return d->CreateVertexBuffer(p.Length, p.Usage, p.FVF, D3DPOOL(p.Pool), out);
  }
  static HRESULT CreateIndexBuffer(Device* d, const CreateIndexBufferPayload& p, IndexBuffer** out) {
    return d->CreateIndexBuffer(p.Length, p.Usage, D3DFORMAT(p.Format), D3DPOOL(p.Pool), out);
  }

  static uint32_t BitsPerPixel(uint32_t format) { return FormatBitsPerPixel8(format); }
  static D3DLOCKED_RECT* Locked(LockRecord& lock) { return lockedRect(lock); }
  static D3DLOCKED_BOX* Locked(BoxLockRecord& lock) { return lockedBox(lock); }
  static bool IsDevice(const GUID& iid) { return IsEqualGUID(iid, IID_IDirect3DDevice8); }
  static const GUID& DeviceIid() { return IID_IDirect3DDevice8; }
  static const GUID& ResourceIid() { return IID_IDirect3DResource8; }
  static bool IsTextureInterface(const GUID& iid) {
    return IsEqualGUID(iid, IID_IDirect3DTexture8) || IsEqualGUID(iid, IID_IDirect3DCubeTexture8) ||
           IsEqualGUID(iid, IID_IDirect3DVolumeTexture8) || IsEqualGUID(iid, IID_IDirect3DBaseTexture8) ||
           IsEqualGUID(iid, IID_IDirect3DResource8);
  }
  static const AnsweredInterfaces& Answers(Texture*) { return Texture8Interfaces; }
  static const AnsweredInterfaces& Answers(CubeTexture*) { return CubeTexture8Interfaces; }
  static const AnsweredInterfaces& Answers(VolumeTexture*) { return VolumeTexture8Interfaces; }
  static const AnsweredInterfaces& Answers(VertexBuffer*) { return VertexBuffer8Interfaces; }
  static const AnsweredInterfaces& Answers(IndexBuffer*) { return IndexBuffer8Interfaces; }
  static const AnsweredInterfaces& Answers(Surface*) { return Surface8Interfaces; }
  static const AnsweredInterfaces& Answers(Volume*) { return Volume8Interfaces; }
};

using Resource8Replay = ResourceReplay<Replay8Api>;
using BaseTexture8Replay = BaseTextureReplay<Replay8Api>;

// The replay objects of Direct3D 8 resources: the shared templates over this description, as
// it names them (surface8_replay.h, texture8_replay.h and buffer8_replay.h bring them in).
// Direct3D 8 counts neither surfaces nor volumes as resources.
using Surface8Layer = LinkedReplay<IDirect3DSurface8, Replay8Api>;
using Surface8Replay = Replay8Api::HandedOutSurface;
using Volume8Replay = Replay8Api::HandedOutVolume;
using Texture8Replay = Replay8Api::TextureReplay;
using CubeTexture8Replay = Replay8Api::CubeTextureReplay;
using VolumeTexture8Replay = Replay8Api::VolumeTextureReplay;
using VertexBuffer8Replay = Replay8Api::VertexBufferReplay;
using IndexBuffer8Replay = Replay8Api::IndexBufferReplay;

