// What the shared replay layers need to know about Direct3D 9, and the names of its resource
// layers. Include only from Direct3D 9 code.
#pragma once
#include <d3d9.h>
#include "pixel_geometry9.h"
#include "records/device9_payloads.h"
#include "replay/resource_replay.h"

extern const AnsweredInterfaces Direct3D9Interfaces;
extern const AnsweredInterfaces Device9Interfaces;
class Direct3D9Replay;
class Device9Replay;
class Surface9Replay;
class Volume9Replay;
class Texture9Replay;
class CubeTexture9Replay;
class VolumeTexture9Replay;
class VertexBuffer9Replay;
class IndexBuffer9Replay;

struct Replay9Api {
  using Device = IDirect3DDevice9;
  using Resource = IDirect3DResource9;
  using BaseTexture = IDirect3DBaseTexture9;
  using LockPointer = void*;
  using Texture = IDirect3DTexture9;
  using CubeTexture = IDirect3DCubeTexture9;
  using VolumeTexture = IDirect3DVolumeTexture9;
  using Surface = IDirect3DSurface9;
  using Volume = IDirect3DVolume9;
  using SurfaceDesc = D3DSURFACE_DESC;
  using VolumeDesc = D3DVOLUME_DESC;
  using Box = D3DBOX;
  using Format = D3DFORMAT;
  using CubeFace = D3DCUBEMAP_FACES;
  // The replay objects that the level getters hand out.
  using HandedOutSurface = Surface9Replay;
  using HandedOutVolume = Volume9Replay;

  // The top object and the device it creates.
  using Direct3D = IDirect3D9;
  using Direct3DReplay = Direct3D9Replay;
  using DeviceReplay = Device9Replay;
  using CreateDevicePayload = CreateDevicePayload9;
  using AdapterIdentifier = D3DADAPTER_IDENTIFIER9;
  using Caps = D3DCAPS9;
  using DisplayMode = D3DDISPLAYMODE;
  using PresentParameters = D3DPRESENT_PARAMETERS;
  using DeviceType = D3DDEVTYPE;
  using ResourceType = D3DRESOURCETYPE;
  static constexpr bool PresentHasDirect3D9Fields = true;
  static const AnsweredInterfaces& Direct3DAnswers() { return Direct3D9Interfaces; }

  // The device: the structures and enumerations of its calls, the replay objects it creates.
  using VertexBuffer = IDirect3DVertexBuffer9;
  using IndexBuffer = IDirect3DIndexBuffer9;
  using TextureReplay = Texture9Replay;
  using CubeTextureReplay = CubeTexture9Replay;
  using VolumeTextureReplay = VolumeTexture9Replay;
  using VertexBufferReplay = VertexBuffer9Replay;
  using IndexBufferReplay = IndexBuffer9Replay;
  using Viewport = D3DVIEWPORT9;
  using Material = D3DMATERIAL9;
  using Light = D3DLIGHT9;
  using ClipStatus = D3DCLIPSTATUS9;
  using Matrix = D3DMATRIX;
  using Rect = D3DRECT;
  using CreationParameters = D3DDEVICE_CREATION_PARAMETERS;
  using TransformState = D3DTRANSFORMSTATETYPE;
  using RenderState = D3DRENDERSTATETYPE;
  using TextureStageState = D3DTEXTURESTAGESTATETYPE;
  using PrimitiveType = D3DPRIMITIVETYPE;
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
  static bool IsTextureInterface(const GUID& iid) {
    return IsEqualGUID(iid, IID_IDirect3DTexture9) || IsEqualGUID(iid, IID_IDirect3DCubeTexture9) ||
           IsEqualGUID(iid, IID_IDirect3DVolumeTexture9) || IsEqualGUID(iid, IID_IDirect3DBaseTexture9) ||
           IsEqualGUID(iid, IID_IDirect3DResource9);
  }
};

using Resource9Replay = ResourceReplay<Replay9Api>;
using BaseTexture9Replay = BaseTextureReplay<Replay9Api>;

// The identifiers that the capture library's Direct3D 9 intercepts answer in QueryInterface.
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
