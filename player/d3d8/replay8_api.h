// What the shared replay layers need to know about Direct3D 8, and the names of its resource
// layers. Include only from Direct3D 8 code.
#pragma once
#include <d3d8.h>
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

struct Replay8Api {
  using Device = IDirect3DDevice8;
  using Resource = IDirect3DResource8;
  using BaseTexture = IDirect3DBaseTexture8;
  using LockPointer = BYTE*;
  using Texture = IDirect3DTexture8;
  using CubeTexture = IDirect3DCubeTexture8;
  using VolumeTexture = IDirect3DVolumeTexture8;
  using Surface = IDirect3DSurface8;
  using Volume = IDirect3DVolume8;
  using SurfaceDesc = D3DSURFACE_DESC;
  using VolumeDesc = D3DVOLUME_DESC;
  using Box = D3DBOX;
  using Format = D3DFORMAT;
  using CubeFace = D3DCUBEMAP_FACES;
  // The replay objects that the level getters hand out.
  using HandedOutSurface = ::SurfaceReplay<Replay8Api, LinkedReplay<IDirect3DSurface8, Replay8Api>>;
  using HandedOutVolume = ::VolumeReplay<Replay8Api>;

  // The top object and the device it creates.
  using Direct3D = IDirect3D8;
  using Direct3DReplay = Direct3D8Replay;
  using DeviceReplay = Device8Replay;
  using CreateDevicePayload = CreateDevicePayload8;
  using AdapterIdentifier = D3DADAPTER_IDENTIFIER8;
  using Caps = D3DCAPS8;
  using DisplayMode = D3DDISPLAYMODE;
  using PresentParameters = D3DPRESENT_PARAMETERS;
  using DeviceType = D3DDEVTYPE;
  using ResourceType = D3DRESOURCETYPE;
  static constexpr bool PresentHasDirect3D9Fields = false;
  static const AnsweredInterfaces& Direct3DAnswers() { return Direct3D8Interfaces; }

  // The device: the structures and enumerations of its calls, the replay objects it creates.
  using VertexBuffer = IDirect3DVertexBuffer8;
  using IndexBuffer = IDirect3DIndexBuffer8;
  using TextureReplay = ::TextureReplay<Replay8Api, BaseTextureReplay<Replay8Api>>;
  using CubeTextureReplay = ::CubeTextureReplay<Replay8Api, BaseTextureReplay<Replay8Api>>;
  using VolumeTextureReplay = ::VolumeTextureReplay<Replay8Api, BaseTextureReplay<Replay8Api>>;
  using VertexBufferReplay = ::BufferReplay<Replay8Api, IDirect3DVertexBuffer8, D3DVERTEXBUFFER_DESC>;
  using IndexBufferReplay = ::BufferReplay<Replay8Api, IDirect3DIndexBuffer8, D3DINDEXBUFFER_DESC>;
  using Viewport = D3DVIEWPORT8;
  using Material = D3DMATERIAL8;
  using Light = D3DLIGHT8;
  using ClipStatus = D3DCLIPSTATUS8;
  using Matrix = D3DMATRIX;
  using Rect = D3DRECT;
  using CreationParameters = D3DDEVICE_CREATION_PARAMETERS;
  using TransformState = D3DTRANSFORMSTATETYPE;
  using RenderState = D3DRENDERSTATETYPE;
  using TextureStageState = D3DTEXTURESTAGESTATETYPE;
  using PrimitiveType = D3DPRIMITIVETYPE;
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

