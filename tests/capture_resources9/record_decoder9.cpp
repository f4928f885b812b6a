// The Direct3D 9 records that the resource test game leaves, decoded for CaptureLog.
#include "capture_log_decode.h"
#include <d3d9.h>

namespace {

// Compares the raw 16 bytes of a GUID, so the identifier can be passed as plain bytes without a
// cast to GUID.
bool SameGuid(const void* a, const GUID& b) { return std::memcmp(a, &b, 16) == 0; }

}  // namespace

// Expects 16 readable bytes. Identifiers outside the table, such as those of the base interfaces
// for textures and resources, give Kind::Unknown; on an object of that kind DecodeCaptureRecord
// accepts only the three IUnknown calls.
Kind KindOfInterface(const void* iid) {
  const struct { const GUID* iid; Kind kind; } table[] = {
      {&IID_IDirect3D9, Kind::Direct3D},
      {&IID_IDirect3DDevice9, Kind::Device},
      {&IID_IDirect3DTexture9, Kind::Texture},
      {&IID_IDirect3DCubeTexture9, Kind::CubeTexture},
      {&IID_IDirect3DVolumeTexture9, Kind::VolumeTexture},
      {&IID_IDirect3DSurface9, Kind::Surface},
      {&IID_IDirect3DVolume9, Kind::Volume},
      {&IID_IDirect3DVertexBuffer9, Kind::VertexBuffer},
      {&IID_IDirect3DIndexBuffer9, Kind::IndexBuffer},
      {&IID_IDirect3DVertexShader9, Kind::VertexShader},
      {&IID_IDirect3DPixelShader9, Kind::PixelShader},
      {&IID_IDirect3DVertexDeclaration9, Kind::Declaration},
      {&IID_IDirect3DStateBlock9, Kind::StateBlock},
  };
  for (const auto& row : table)
    if (SameGuid(iid, *row.iid)) return row.kind;
  return Kind::Unknown;
}

namespace {

// The code in r must be filled in before the call, since it alone selects the payload type. An
// unlisted code returns false without touching the stream.
bool DecodeGlobal(StreamFile* const* s, Record& r) {
  switch (r.code) {
    case GlobalCmdDestroyObject: return Decode<DestroyObjectPayload>(s, r);
    case GlobalCmdCreateObject: return Decode<CreateObjectPayload>(s, r);
    case GlobalCmdTimerFrequency: return Decode<TimerFrequencyPayload>(s, r);
    case GlobalCmdFrameEnd: return Decode<FrameEndPayload>(s, r);
    case GlobalCmdDirect3DCreate9: return Decode<Direct3DCreate9Payload>(s, r);
    default: return false;
  }
}

// The device calls that the test game makes.
bool DecodeDevice(StreamFile* const* s, Record& r) {
  switch (r.code) {
    case CmdGetAvailableTextureMem: return Decode<GetAvailableTextureMemPayload>(s, r);
    case CmdSetFVF: return Decode<SetFVFPayload>(s, r);
    // The numbered codes are width forms of one call. They share a case and a payload type, and
    // r.code still tells them apart afterwards.
    case CmdSetStreamSource8:
    case CmdSetStreamSource16:
    case CmdSetStreamSource32: return Decode<SetStreamSourcePayload9>(s, r);
    case CmdProcessVertices16:
    case CmdProcessVertices32: return Decode<ProcessVerticesPayload>(s, r);
    case CmdCreateTexture: return Decode<CreateTexturePayload>(s, r);
    case CmdCreateVolumeTexture: return Decode<CreateVolumeTexturePayload>(s, r);
    case CmdCreateCubeTexture: return Decode<CreateCubeTexturePayload>(s, r);
    case CmdCreateVertexBuffer: return Decode<CreateVertexBufferPayload>(s, r);
    case CmdCreateIndexBuffer: return Decode<CreateIndexBufferPayload>(s, r);
    case CmdCreateOffscreenPlainSurface: return Decode<CreateOffscreenPlainSurfacePayload>(s, r);
    case CmdGetBackBuffer: return Decode<GetBackBufferPayload9>(s, r);
    case CmdGetRenderTarget: return Decode<GetRenderTargetPayload9>(s, r);
    case CmdBeginStateBlock: return Decode<BeginStateBlockPayload>(s, r);
    case CmdEndStateBlock: return Decode<EndStateBlockPayload>(s, r);
    case CmdCreateStateBlock: return Decode<CreateStateBlockPayload>(s, r);
    case CmdSetRenderState: return Decode<SetRenderStatePayload>(s, r);
    case CmdGetTexture: return Decode<GetTexturePayload>(s, r);
    case CmdSetTexture: return Decode<SetTexturePayload>(s, r);
    case CmdCreateVertexShader8:
    case CmdCreateVertexShader16:
    case CmdCreateVertexShader32: return Decode<CreateVertexShaderPayload9>(s, r);
    case CmdSetVertexShader: return Decode<SetVertexShaderPayload9>(s, r);
    case CmdGetVertexShader: return Decode<GetVertexShaderPayload>(s, r);
    case CmdCreateVertexDeclaration: return Decode<CreateVertexDeclarationPayload>(s, r);
    case CmdSetVertexDeclaration: return Decode<SetVertexDeclarationPayload>(s, r);
    case CmdGetVertexDeclaration: return Decode<GetVertexDeclarationPayload>(s, r);
    case CmdSetPixelShader: return Decode<SetPixelShaderPayload9>(s, r);
    case CmdGetPixelShader: return Decode<GetPixelShaderPayload>(s, r);
    case CmdGetCreationParameters: return Decode<GetCreationParametersPayload>(s, r);
    case CmdCreatePixelShader8:
    case CmdCreatePixelShader16:
    case CmdCreatePixelShader32: return Decode<CreatePixelShaderPayload>(s, r);
    default: return false;
  }
}

// The codes of the resource layer (256 to 264).
bool DecodeResource(StreamFile* const* s, Record& r, bool* handled) {
  *handled = true;
  // False alone is ambiguous: it can mean a code of another layer or a payload that failed to
  // decode. The handled flag separates the two, so that the caller tries its second decoder only
  // for a foreign code and never reads on after a failed payload.
  switch (r.code) {
    case CmdGetDevice: return Decode<GetDevicePayload>(s, r);
    case CmdSetPrivateData: return Decode<SetPrivateDataPayload>(s, r);
    case CmdGetPrivateData: return Decode<GetPrivateDataPayload>(s, r);
    case CmdFreePrivateData: return Decode<FreePrivateDataPayload>(s, r);
    // Priority has just two widths: 255 is recorded in the 8-bit form, while 256 already takes the
    // 32-bit one.
    case CmdSetPriority8:
    case CmdSetPriority32: return Decode<SetPriorityPayload>(s, r);
    case CmdGetPriority: return Decode<GetPriorityPayload>(s, r);
    case CmdPreLoad: return Decode<PreLoadPayload>(s, r);
    case CmdGetType: return Decode<GetTypePayload>(s, r);
    default: *handled = false; return false;
  }
}

bool DecodeBuffer(StreamFile* const* s, Record& r) {
  switch (r.code) {
    // The larger of offset and size picks the form: offset 4 with size 16 fits CmdLock8, a value
    // of 0x100 needs CmdLock16 and one of 0x10000 needs CmdLock32. The flags have no part in the
    // choice.
    case CmdLock8:
    case CmdLock16:
    case CmdLock32: return Decode<LockPayload>(s, r);
    case CmdUnlock: return Decode<UnlockPayload>(s, r);
    case CmdGetDesc: return Decode<GetDescPayload>(s, r);
    default: return false;
  }
}

bool DecodeTexture(StreamFile* const* s, Record& r) {
  // The three texture kinds share codes whose payloads differ in layout, so the code is not enough
  // here and r.kind must already be right.
  const bool cube = r.kind == Kind::CubeTexture, volume = r.kind == Kind::VolumeTexture;
  switch (r.code) {
    case CmdSetLOD: return Decode<SetLODPayload>(s, r);
    case CmdGetLOD: return Decode<GetLODPayload>(s, r);
    case CmdGetLevelCount: return Decode<GetLevelCountPayload>(s, r);
    case CmdSetAutoGenFilterType: return Decode<SetAutoGenFilterTypePayload>(s, r);
    case CmdGetAutoGenFilterType: return Decode<GetAutoGenFilterTypePayload>(s, r);
    case CmdGenerateMipSubLevels: return Decode<GenerateMipSubLevelsPayload>(s, r);
    case CmdGetLevelDesc: return Decode<GetLevelDescPayload>(s, r);
    // Only a cube has a payload of its own, as its call names a face as well as a level. A volume
    // texture is read with the same payload as a plain one.
    case CmdGetSurfaceLevel:
      return cube ? Decode<GetCubeMapSurfacePayload>(s, r) : Decode<GetSurfaceLevelPayload>(s, r);
    case CmdLockRect:
      return cube ? Decode<CubeTextureLockRectPayload>(s, r)
                  : volume ? Decode<VolumeTextureLockBoxPayload>(s, r) : Decode<TextureLockRectPayload>(s, r);
    case CmdUnlockRect:
      return cube ? Decode<CubeTextureUnlockRectPayload>(s, r)
                  : volume ? Decode<VolumeTextureUnlockBoxPayload>(s, r) : Decode<TextureUnlockRectPayload>(s, r);
    // The layouts differ in size: a plain texture records a rectangle of four 32-bit values (16
    // bytes), a cube adds the face as a field, and a volume records a box of six values (24
    // bytes). Choosing the wrong one would misread the record.
    case CmdAddDirtyRect:
      return cube ? Decode<CubeTextureAddDirtyRectPayload>(s, r)
                  : volume ? Decode<AddDirtyBoxPayload>(s, r) : Decode<TextureAddDirtyRectPayload>(s, r);
    default: return false;
  }
}

bool DecodeSurfaceOrVolume(StreamFile* const* s, Record& r) {
  const bool volume = r.kind == Kind::Volume;
  switch (r.code) {
    case CmdGetContainer: return Decode<GetContainerPayload>(s, r);
    case CmdGetDesc: return Decode<GetDescPayload>(s, r);
    case CmdLockRect: return volume ? Decode<VolumeLockBoxPayload>(s, r) : Decode<SurfaceLockRectPayload>(s, r);
    case CmdUnlockRect:
      return volume ? Decode<VolumeUnlockBoxPayload>(s, r) : Decode<SurfaceUnlockRectPayload>(s, r);
    // Volumes have no device context calls. The test on the left stops the expression first, so
    // for a volume nothing is decoded and the record is refused.
    case CmdGetDC: return !volume && Decode<GetDCPayload>(s, r);
    case CmdReleaseDC: return !volume && Decode<ReleaseDCPayload>(s, r);
    default: return false;
  }
}

// Shaders, declarations and state blocks: GetDevice and their own few methods.
bool DecodeCounted(StreamFile* const* s, Record& r) {
  // These kinds do not pass through DecodeResource, which is why GetDevice needs its own case
  // here. The other codes belong to particular kinds, and the kind is checked before Decode runs,
  // so a mismatch returns false with no payload read.
  switch (r.code) {
    case CmdGetDevice: return Decode<GetDevicePayload>(s, r);
    case CmdGetFunction: return (r.kind == Kind::VertexShader || r.kind == Kind::PixelShader) &&
                                Decode<GetFunctionPayload>(s, r);
    case CmdGetDeclaration: return r.kind == Kind::Declaration && Decode<GetDeclarationPayload>(s, r);
    case CmdCapture: return r.kind == Kind::StateBlock && Decode<CapturePayload>(s, r);
    case CmdApply: return r.kind == Kind::StateBlock && Decode<ApplyPayload>(s, r);
    default: return false;
  }
}

}  // namespace

// Needs r.id, r.code and r.kind set by the caller. Id 0 stands for no object, so those records go
// by the global codes and their kind is not consulted. False means that the record has no decoder
// here or that its payload could not be decoded.
bool DecodeCaptureRecord(StreamFile* const* s, Record& r) {
  if (r.id == 0) return DecodeGlobal(s, r);
  // Every COM object has these three methods, so they are settled before the kind is looked at and
  // work for Kind::Unknown too.
  switch (r.code) {
    case CmdQueryInterface: return Decode<QueryInterfacePayload>(s, r);
    case CmdAddRef: return Decode<AddRefPayload>(s, r);
    case CmdRelease: return Decode<ReleasePayload>(s, r);
    default: break;
  }
  bool handled = false;
  bool ok = false;
  switch (r.kind) {
    // The code is not consulted: on this kind, whatever the switch above leaves over is read as a
    // device creation.
    case Kind::Direct3D: return Decode<CreateDevicePayload9>(s, r);
    case Kind::Device: return DecodeDevice(s, r);
    case Kind::Surface:
    case Kind::Volume:
      // The shared resource codes come first, then those of the kind. CmdSetPriority8 on a surface
      // ends in DecodeResource, whereas CmdLockRect leaves handled false and moves on to
      // DecodeSurfaceOrVolume. A Direct3D 9 volume is not a resource, but it has GetDevice and the
      // private data calls, so it takes the same path.
      ok = DecodeResource(s, r, &handled);
      return handled ? ok : DecodeSurfaceOrVolume(s, r);
    case Kind::VertexBuffer:
    case Kind::IndexBuffer:
      ok = DecodeResource(s, r, &handled);
      return handled ? ok : DecodeBuffer(s, r);
    case Kind::Texture:
    case Kind::CubeTexture:
    case Kind::VolumeTexture:
      ok = DecodeResource(s, r, &handled);
      return handled ? ok : DecodeTexture(s, r);
    case Kind::VertexShader:
    case Kind::PixelShader:
    case Kind::Declaration:
    case Kind::StateBlock: return DecodeCounted(s, r);
    default: return false;
  }
}

