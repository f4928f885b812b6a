// The Direct3D 8 records that the resource test game leaves, decoded for CaptureLog.
#include "capture_log_decode.h"
#include <d3d8.h>

namespace {

// Compares the 16 raw bytes, so an id taken from a record need not be aligned like a GUID.
bool SameGuid(const void* a, const GUID& b) { return std::memcmp(a, &b, 16) == 0; }

}  // namespace

// Maps the interface id of an object to the kind that later selects its decoder. The pointer must
// lead to 16 readable bytes. An id outside the table, such as that of the base texture interface,
// gives Kind::Unknown.
Kind KindOfInterface(const void* iid) {
  const struct { const GUID* iid; Kind kind; } table[] = {
      {&IID_IDirect3D8, Kind::Direct3D},          {&IID_IDirect3DDevice8, Kind::Device},
      {&IID_IDirect3DTexture8, Kind::Texture},    {&IID_IDirect3DCubeTexture8, Kind::CubeTexture},
      {&IID_IDirect3DVolumeTexture8, Kind::VolumeTexture}, {&IID_IDirect3DSurface8, Kind::Surface},
      {&IID_IDirect3DVolume8, Kind::Volume},      {&IID_IDirect3DVertexBuffer8, Kind::VertexBuffer},
      {&IID_IDirect3DIndexBuffer8, Kind::IndexBuffer},
  };
  for (const auto& row : table)
    if (SameGuid(iid, *row.iid)) return row.kind;
  return Kind::Unknown;
}

namespace {

// Takes the records with object id 0, which belong to no object. An unlisted code returns false
// without decoding.
bool DecodeGlobal(StreamFile* const* s, Record& r) {
  switch (r.code) {
    case GlobalCmdDestroyObject: return Decode<DestroyObjectPayload>(s, r);
    case GlobalCmdCreateObject: return Decode<CreateObjectPayload>(s, r);
    case GlobalCmdTimerFrequency: return Decode<TimerFrequencyPayload>(s, r);
    case GlobalCmdFrameEnd: return Decode<FrameEndPayload>(s, r);
    case GlobalCmdPresentBegin: return Decode<PresentBeginPayload>(s, r);
    case GlobalCmdMarkerOn: return Decode<MarkerOnPayload>(s, r);
    case GlobalCmdMarkerOff: return Decode<MarkerOffPayload>(s, r);
    case GlobalCmdDirect3DCreate8: return Decode<Direct3DCreate8Payload>(s, r);
    default: return false;
  }
}

// The codes every object writes alike.
bool DecodeUnknownMethods(StreamFile* const* s, Record& r, bool* handled) {
  *handled = true;
  // Success and responsibility are reported apart: a Release whose payload fails to decode returns
  // false with handled still true, so the caller stops instead of trying the decoder of the
  // object's kind.
  switch (r.code) {
    case CmdQueryInterface: return Decode<QueryInterfacePayload>(s, r);
    case CmdAddRef: return Decode<AddRefPayload>(s, r);
    case CmdRelease: return Decode<ReleasePayload>(s, r);
    default: *handled = false; return false;
  }
}

// Only the device calls that the test game makes.
bool DecodeDevice(StreamFile* const* s, Record& r) {
  switch (r.code) {
    case CmdGetDirect3D: return Decode<GetDirect3DPayload>(s, r);
    case CmdCreateTexture: return Decode<CreateTexturePayload>(s, r);
    case CmdCreateVolumeTexture: return Decode<CreateVolumeTexturePayload>(s, r);
    case CmdCreateCubeTexture: return Decode<CreateCubeTexturePayload>(s, r);
    case CmdCreateVertexBuffer: return Decode<CreateVertexBufferPayload>(s, r);
    case CmdCreateIndexBuffer: return Decode<CreateIndexBufferPayload>(s, r);
    case CmdCreateImageSurface: return Decode<CreateImageSurfacePayload>(s, r);
    case CmdCopyRects: return Decode<CopyRectsPayload>(s, r);
    case CmdGetBackBuffer: return Decode<GetBackBufferPayload8>(s, r);
    case CmdGetRenderTarget: return Decode<GetRenderTargetPayload8>(s, r);
    case CmdGetDepthStencilSurface: return Decode<GetDepthStencilSurfacePayload>(s, r);
    case CmdGetTexture: return Decode<GetTexturePayload>(s, r);
    case CmdSetTexture: return Decode<SetTexturePayload>(s, r);
    case CmdSetVertexShader: return Decode<SetVertexShaderPayload8>(s, r);
    // Both widths share one payload type; the code kept in r still tells them apart.
    case CmdProcessVertices16:
    case CmdProcessVertices32: return Decode<ProcessVerticesPayload>(s, r);
    case CmdCreateStateBlock: return Decode<CreateStateBlockPayload>(s, r);
    case CmdSetStreamSource8:
    case CmdSetStreamSource16:
    case CmdSetStreamSource32: return Decode<SetStreamSourcePayload8>(s, r);
    default: return false;
  }
}

bool DecodeBuffer(StreamFile* const* s, Record& r) {
  switch (r.code) {
    // The larger of offset and size picks the form: offset 0 with size 128 is a CmdLock8 record,
    // offset 256 with size 64 needs CmdLock16, and from 0x10000 on it is CmdLock32. All three
    // decode into the same fields.
    case CmdLock8:
    case CmdLock16:
    case CmdLock32: return Decode<LockPayload>(s, r);
    case CmdUnlock: return Decode<UnlockPayload>(s, r);
    case CmdGetDesc: return Decode<GetDescPayload>(s, r);
    default: return false;
  }
}

// The codes of the resource layer (256 to 264).
bool DecodeResource(StreamFile* const* s, Record& r, bool* handled) {
  *handled = true;
  // Buffers and textures come through here before their own decoder. A false handled means that
  // the code is not one of this layer and the caller should go on.
  switch (r.code) {
    case CmdGetDevice: return Decode<GetDevicePayload>(s, r);
    case CmdSetPrivateData: return Decode<SetPrivateDataPayload>(s, r);
    case CmdGetPrivateData: return Decode<GetPrivateDataPayload>(s, r);
    case CmdFreePrivateData: return Decode<FreePrivateDataPayload>(s, r);
    case CmdSetPriority8:
    case CmdSetPriority32: return Decode<SetPriorityPayload>(s, r);
    case CmdGetPriority: return Decode<GetPriorityPayload>(s, r);
    case CmdPreLoad: return Decode<PreLoadPayload>(s, r);
    case CmdGetType: return Decode<GetTypePayload>(s, r);
    default: *handled = false; return false;
  }
}

// Three kinds share these codes, but their methods take different arguments: a cube texture also
// names a face, and a volume texture locks a box instead of a rectangle. So r.kind must be right
// before the payload type is chosen.
bool DecodeTexture(StreamFile* const* s, Record& r) {
  const bool cube = r.kind == Kind::CubeTexture, volume = r.kind == Kind::VolumeTexture;
  switch (r.code) {
    case CmdSetLOD: return Decode<SetLODPayload>(s, r);
    case CmdGetLOD: return Decode<GetLODPayload>(s, r);
    case CmdGetLevelCount: return Decode<GetLevelCountPayload>(s, r);
    case CmdGetLevelDesc: return Decode<GetLevelDescPayload>(s, r);
    case CmdGetSurfaceLevel:
      // Only the cube form differs here; a volume texture's level record is decoded with the same
      // payload as a plain texture's.
      return cube ? Decode<GetCubeMapSurfacePayload>(s, r) : Decode<GetSurfaceLevelPayload>(s, r);
    case CmdLockRect:
      return cube ? Decode<CubeTextureLockRectPayload>(s, r)
                  : volume ? Decode<VolumeTextureLockBoxPayload>(s, r) : Decode<TextureLockRectPayload>(s, r);
    case CmdUnlockRect:
      return cube ? Decode<CubeTextureUnlockRectPayload>(s, r)
                  : volume ? Decode<VolumeTextureUnlockBoxPayload>(s, r) : Decode<TextureUnlockRectPayload>(s, r);
    case CmdAddDirtyRect:
      return cube ? Decode<CubeTextureAddDirtyRectPayload>(s, r)
                  : volume ? Decode<AddDirtyBoxPayload>(s, r) : Decode<TextureAddDirtyRectPayload>(s, r);
    default: return false;
  }
}

// Surfaces and volumes are not resources in Direct3D 8: they have no priority, PreLoad or GetType.
// They therefore skip DecodeResource, and the device and private-data codes are listed again here.
bool DecodeSurfaceOrVolume(StreamFile* const* s, Record& r) {
  const bool volume = r.kind == Kind::Volume;
  switch (r.code) {
    case CmdGetDevice: return Decode<GetDevicePayload>(s, r);
    case CmdSetPrivateData: return Decode<SetPrivateDataPayload>(s, r);
    case CmdGetPrivateData: return Decode<GetPrivateDataPayload>(s, r);
    case CmdFreePrivateData: return Decode<FreePrivateDataPayload>(s, r);
    case CmdGetContainer: return Decode<GetContainerPayload>(s, r);
    case CmdGetDesc: return Decode<GetDescPayload>(s, r);
    case CmdLockRect: return volume ? Decode<VolumeLockBoxPayload>(s, r) : Decode<SurfaceLockRectPayload>(s, r);
    case CmdUnlockRect:
      return volume ? Decode<VolumeUnlockBoxPayload>(s, r) : Decode<SurfaceUnlockRectPayload>(s, r);
    default: return false;
  }
}

}  // namespace

// Picks the decoder by object id, then by the shared IUnknown codes, then by kind. For a nonzero
// id, r.kind must be set beforehand. False means that the code is unknown for that object or that
// its payload did not decode.
bool DecodeCaptureRecord(StreamFile* const* s, Record& r) {
  if (r.id == 0) return DecodeGlobal(s, r);
  bool handled = false;
  // Tried before the switch, so AddRef and Release decode even for an object of Kind::Unknown.
  bool ok = DecodeUnknownMethods(s, r, &handled);
  if (handled) return ok;
  switch (r.kind) {
    // The code is tested first, so any other call on this object returns false before Decode runs.
    case Kind::Direct3D: return r.code == CmdCreateDevice && Decode<CreateDevicePayload8>(s, r);
    case Kind::Device: return DecodeDevice(s, r);
    case Kind::Surface:
    case Kind::Volume: return DecodeSurfaceOrVolume(s, r);
    case Kind::VertexBuffer:
    case Kind::IndexBuffer:
      ok = DecodeResource(s, r, &handled);
      // When the resource layer took the code, its result stands even if false; only untouched
      // codes reach the buffer decoder.
      return handled ? ok : DecodeBuffer(s, r);
    case Kind::Texture:
    case Kind::CubeTexture:
    case Kind::VolumeTexture:
      ok = DecodeResource(s, r, &handled);
      return handled ? ok : DecodeTexture(s, r);
    // Kind::Unknown ends here, since without a kind no payload type can be chosen.
    default: return false;
  }
}

