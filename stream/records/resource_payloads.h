// Payloads of codes 256 to 297: textures, cube and volume textures, surfaces, volumes, vertex
// and index buffers of both APIs, and the Direct3D 9 shaders, declarations and state blocks.
// Sibling methods share a code; where their payloads differ by the kind of object, the struct
// name begins with the kind (Texture, CubeTexture, VolumeTexture, Surface, Volume). Rectangles
// and boxes the game passed as null are recorded in their null form (null_structures.h).
#pragma once
#include <cstdint>
#include "block_sizes.h"
#include "command_codes.h"
#include "null_structures.h"
#include "payload.h"

using GetDevicePayload = EmptyPayload<CmdGetDevice>;
// The private data itself is not recorded.
using SetPrivateDataPayload = EmptyPayload<CmdSetPrivateData>;
using GetPrivateDataPayload = EmptyPayload<CmdGetPrivateData>;
using FreePrivateDataPayload = EmptyPayload<CmdFreePrivateData>;

// Two forms: u8 below 256, else u32.
struct SetPriorityPayload {
  static constexpr uint16_t Code = CmdSetPriority8;
  static constexpr int Variants = 2;
  uint32_t PriorityNew = 0;
  FieldWidth width = FieldWidth::U32;
  FieldWidth chooseWidth() const { return WidthFor2({PriorityNew}); }
  template <class V> void visit(V& v) { v.var(PriorityNew, width); }
};
using GetPriorityPayload = EmptyPayload<CmdGetPriority>;
using PreLoadPayload = EmptyPayload<CmdPreLoad>;
using GetTypePayload = EmptyPayload<CmdGetType>;

// Buffer Lock: OffsetToLock and SizeToLock choose the form, Flags is u16 in all three.
struct LockPayload {
  static constexpr uint16_t Code = CmdLock8;
  static constexpr int Variants = 3;
  uint32_t OffsetToLock = 0, SizeToLock = 0, Flags = 0;
  FieldWidth width = FieldWidth::U32;
  FieldWidth chooseWidth() const { return WidthFor({OffsetToLock, SizeToLock}); }
  template <class V> void visit(V& v) { v.var(OffsetToLock, width); v.var(SizeToLock, width); v.u16(Flags); }
};

// Texture, surface and volume locks are always code 267, the code of the buffer's u32 form.
struct TextureLockRectPayload {
  static constexpr uint16_t Code = CmdLockRect;
  uint32_t Level = 0;
  const void* Rect = nullptr;  // RectOrNullRecord
  uint32_t Flags = 0;
  template <class V> void visit(V& v) { v.u8(Level); v.bytes(Rect, RectBytes); v.u32(Flags); }
};

struct CubeTextureLockRectPayload {
  static constexpr uint16_t Code = CmdLockRect;
  uint32_t FaceType = 0, Level = 0;
  const void* Rect = nullptr;
  uint32_t Flags = 0;
  template <class V> void visit(V& v) { v.u8(FaceType); v.u8(Level); v.bytes(Rect, RectBytes); v.u32(Flags); }
};

struct SurfaceLockRectPayload {
  static constexpr uint16_t Code = CmdLockRect;
  const void* Rect = nullptr;
  uint32_t Flags = 0;
  template <class V> void visit(V& v) { v.bytes(Rect, RectBytes); v.u32(Flags); }
};

struct VolumeTextureLockBoxPayload {
  static constexpr uint16_t Code = CmdLockBox;
  uint32_t Level = 0;
  const void* Box = nullptr;  // BoxOrNullRecord
  uint32_t Flags = 0;
  template <class V> void visit(V& v) { v.u8(Level); v.bytes(Box, BoxBytes); v.u32(Flags); }
};

struct VolumeLockBoxPayload {
  static constexpr uint16_t Code = CmdLockBox;
  const void* Box = nullptr;
  uint32_t Flags = 0;
  template <class V> void visit(V& v) { v.bytes(Box, BoxBytes); v.u32(Flags); }
};

// Buffer Unlock, written after the real Unlock: Size bytes of the locked range go to the
// buffer stream (none for a read-only lock, or an unlock without a pending lock).
struct UnlockPayload {
  static constexpr uint16_t Code = CmdUnlock;
  uint32_t Offset = 0;  // always 0
  uint32_t Size = 0;
  const void* Data = nullptr;  // buffer stream
  template <class V> void visit(V& v) { v.u32(Offset); v.u32(Size); v.bulk(Data, Size); }
};

// The texel rows of texture, surface and volume unlocks travel in the texture stream, moved by
// the lock records (writeRows, readRows), not by these payloads.
template <uint16_t C>
struct LevelPayload {
  static constexpr uint16_t Code = C;
  uint32_t Level = 0;
  template <class V> void visit(V& v) { v.u8(Level); }
};
template <uint16_t C>
struct FaceLevelPayload {
  static constexpr uint16_t Code = C;
  uint32_t FaceType = 0, Level = 0;
  template <class V> void visit(V& v) { v.u8(FaceType); v.u8(Level); }
};
using TextureUnlockRectPayload = LevelPayload<CmdUnlockRect>;
using CubeTextureUnlockRectPayload = FaceLevelPayload<CmdUnlockRect>;
using SurfaceUnlockRectPayload = EmptyPayload<CmdUnlockRect>;
using VolumeTextureUnlockBoxPayload = LevelPayload<CmdUnlockBox>;
using VolumeUnlockBoxPayload = EmptyPayload<CmdUnlockBox>;

// Textures of all three kinds; the description is not recorded.
using GetLevelDescPayload = LevelPayload<CmdGetLevelDesc>;
// Buffers, surfaces and volumes.
using GetDescPayload = EmptyPayload<CmdGetDesc>;

struct SetLODPayload {
  static constexpr uint16_t Code = CmdSetLOD;
  uint32_t LODNew = 0;
  template <class V> void visit(V& v) { v.u8(LODNew); }
};
using GetLODPayload = EmptyPayload<CmdGetLOD>;
using GetLevelCountPayload = EmptyPayload<CmdGetLevelCount>;

struct SetAutoGenFilterTypePayload {
  static constexpr uint16_t Code = CmdSetAutoGenFilterType;
  uint32_t FilterType = 0;
  template <class V> void visit(V& v) { v.u8(FilterType); }
};
using GetAutoGenFilterTypePayload = EmptyPayload<CmdGetAutoGenFilterType>;
using GenerateMipSubLevelsPayload = EmptyPayload<CmdGenerateMipSubLevels>;

using GetSurfaceLevelPayload = LevelPayload<CmdGetSurfaceLevel>;
using GetCubeMapSurfacePayload = FaceLevelPayload<CmdGetCubeMapSurface>;
using GetVolumeLevelPayload = LevelPayload<CmdGetVolumeLevel>;

struct TextureAddDirtyRectPayload {
  static constexpr uint16_t Code = CmdAddDirtyRect;
  const void* Rect = nullptr;  // RectOrNullRecord
  template <class V> void visit(V& v) { v.bytes(Rect, RectBytes); }
};

struct CubeTextureAddDirtyRectPayload {
  static constexpr uint16_t Code = CmdAddDirtyRect;
  uint32_t FaceType = 0;
  const void* Rect = nullptr;
  template <class V> void visit(V& v) { v.u8(FaceType); v.bytes(Rect, RectBytes); }
};

struct AddDirtyBoxPayload {
  static constexpr uint16_t Code = CmdAddDirtyBox;
  const void* Box = nullptr;  // BoxOrNullRecord
  template <class V> void visit(V& v) { v.bytes(Box, BoxBytes); }
};

struct GetContainerPayload {
  static constexpr uint16_t Code = CmdGetContainer;
  const void* Riid = nullptr;  // 16 bytes
  template <class V> void visit(V& v) { v.bytes(Riid, 16); }
};

using GetDCPayload = EmptyPayload<CmdGetDC>;
using ReleaseDCPayload = EmptyPayload<CmdReleaseDC>;
using GetFunctionPayload = EmptyPayload<CmdGetFunction>;
using GetDeclarationPayload = EmptyPayload<CmdGetDeclaration>;
using CapturePayload = EmptyPayload<CmdCapture>;
using ApplyPayload = EmptyPayload<CmdApply>;
