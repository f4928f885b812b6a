// What the shared replay layers need to know about Direct3D 9, and the names of its resource
// layers. Include only from Direct3D 9 code.
#pragma once
#include <d3d9.h>
#include "direct3d9_types.h"
#include "pixel_geometry9.h"
#include "records/device9_payloads.h"
#include "replay/replay_templates_fwd.h"
#include "replay/resource_replay.h"

// The identifiers that the capture library's Direct3D 9 intercepts answer in QueryInterface.
extern const AnsweredInterfaces Direct3D9Interfaces;
extern const AnsweredInterfaces Device9Interfaces;
extern const AnsweredInterfaces Texture9Interfaces;
extern const AnsweredInterfaces CubeTexture9Interfaces;
extern const AnsweredInterfaces VolumeTexture9Interfaces;
extern const AnsweredInterfaces VertexBuffer9Interfaces;
extern const AnsweredInterfaces IndexBuffer9Interfaces;
extern const AnsweredInterfaces Surface9Interfaces;
extern const AnsweredInterfaces Volume9Interfaces;
extern const AnsweredInterfaces VertexShader9Interfaces;
extern const AnsweredInterfaces PixelShader9Interfaces;
extern const AnsweredInterfaces VertexDeclaration9Interfaces;
extern const AnsweredInterfaces StateBlock9Interfaces;
class Direct3D9Replay;
class Device9Replay;
class Surface9Replay;
class MipmapTexture9Replay;

struct Replay9Api : Direct3D9Types {
  using LockPointer = void*;
  // The replay objects that the level getters hand out.
  using HandedOutSurface = Surface9Replay;
  using HandedOutVolume = ::VolumeReplay<Replay9Api>;

  // The top object and the device it creates.
  using Direct3DReplay = Direct3D9Replay;
  using DeviceReplay = Device9Replay;
  using CreateDevicePayload = CreateDevicePayload9;
  static constexpr bool PresentHasDirect3D9Fields = true;
  static const AnsweredInterfaces& Direct3DAnswers() { return Direct3D9Interfaces; }

  // The device and the replay objects it creates.
  using TextureReplay = ::TextureReplay<Replay9Api, MipmapTexture9Replay>;
  using CubeTextureReplay = ::CubeTextureReplay<Replay9Api, MipmapTexture9Replay>;
  using VolumeTextureReplay = ::VolumeTextureReplay<Replay9Api, MipmapTexture9Replay>;
  using VertexBufferReplay = ::BufferReplay<Replay9Api, VertexBuffer, VertexBufferDesc>;
  using IndexBufferReplay = ::BufferReplay<Replay9Api, IndexBuffer, IndexBufferDesc>;
  using ResetPayload = ResetPayload9;
  static const AnsweredInterfaces& DeviceAnswers() { return Device9Interfaces; }
  // The creating calls; Direct3D 9 adds a shared handle, always null here.
  static HRESULT CreateTexture(Device* d, const CreateTexturePayload& p, Texture** out) {
    return d->CreateTexture(p.Width, p.Height, p.Levels, p.Usage, D3DFORMAT(p.Format), D3DPOOL(p.Pool), out, nullptr);
  }
  static HRESULT CreateVolumeTexture(Device* d, const CreateVolumeTexturePayload& p, VolumeTexture** out) {
    return d->CreateVolumeTexture(p.Width, p.Height, p.Depth, p.Levels, p.Usage, D3DFORMAT(p.Format),
                                  D3DPOOL(p.Pool), out, nullptr);
  }
  static HRESULT CreateCubeTexture(Device* d, const CreateCubeTexturePayload& p, CubeTexture** out) {
    return d->CreateCubeTexture(p.EdgeLength, p.Levels, p.Usage, D3DFORMAT(p.Format), D3DPOOL(p.Pool), out, nullptr);
  }
  static HRESULT CreateVertexBuffer(Device* d, const CreateVertexBufferPayload& p, VertexBuffer** out) {
    return d->CreateVertexBuffer(p.Length, p.Usage, p.FVF, D3DPOOL(p.Pool), out, nullptr);
  }
  static HRESULT CreateIndexBuffer(Device* d, const CreateIndexBufferPayload& p, IndexBuffer** out) {
    return d->CreateIndexBuffer(p.Length, p.Usage, D3DFORMAT(p.Format), D3DPOOL(p.Pool), out, nullptr);
  }

  static uint32_t BitsPerPixel(uint32_t format) { return FormatBitsPerPixel9(format); }
  static D3DLOCKED_RECT* Locked(LockRecord& lock) { return lockedRect(lock); }
  static D3DLOCKED_BOX* Locked(BoxLockRecord& lock) { return lockedBox(lock); }
  static bool IsDevice(const GUID& iid) { return IsEqualGUID(iid, IID_IDirect3DDevice9); }
  static const GUID& DeviceIid() { return IID_IDirect3DDevice9; }
  static const GUID& ResourceIid() { return IID_IDirect3DResource9; }
  static bool IsTextureInterface(const GUID& iid) {
    return IsEqualGUID(iid, IID_IDirect3DTexture9) || IsEqualGUID(iid, IID_IDirect3DCubeTexture9) ||
           IsEqualGUID(iid, IID_IDirect3DVolumeTexture9) || IsEqualGUID(iid, IID_IDirect3DBaseTexture9) ||
           IsEqualGUID(iid, IID_IDirect3DResource9);
  }
  static const AnsweredInterfaces& Answers(Texture*) { return Texture9Interfaces; }
  static const AnsweredInterfaces& Answers(CubeTexture*) { return CubeTexture9Interfaces; }
  static const AnsweredInterfaces& Answers(VolumeTexture*) { return VolumeTexture9Interfaces; }
  static const AnsweredInterfaces& Answers(VertexBuffer*) { return VertexBuffer9Interfaces; }
  static const AnsweredInterfaces& Answers(IndexBuffer*) { return IndexBuffer9Interfaces; }
  static const AnsweredInterfaces& Answers(Surface*) { return Surface9Interfaces; }
  static const AnsweredInterfaces& Answers(Volume*) { return Volume9Interfaces; }
};

using Resource9Replay = ResourceReplay<Replay9Api>;
using BaseTexture9Replay = BaseTextureReplay<Replay9Api>;

// The replay objects of Direct3D 9 resources that are the shared templates over this
// description, as it names them (surface9_replay.h, texture9_replay.h and buffer9_replay.h
// bring them in); surfaces and the texture layer add calls of their own there.
using Volume9Replay = Replay9Api::HandedOutVolume;
using Texture9Replay = Replay9Api::TextureReplay;
using CubeTexture9Replay = Replay9Api::CubeTextureReplay;
using VolumeTexture9Replay = Replay9Api::VolumeTextureReplay;
using VertexBuffer9Replay = Replay9Api::VertexBufferReplay;
using IndexBuffer9Replay = Replay9Api::IndexBufferReplay;

