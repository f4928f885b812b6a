// The picture in the back buffer of a replayed Direct3D 8 device, hashed as the replay test
// games hash their own (replay8_frames.h).
#pragma once
#include <d3d8.h>
#include <cstdint>

class BackBufferReader8 {
 public:
  BackBufferReader8() = default;
  ~BackBufferReader8();  // its surface holds the real device until it goes
  BackBufferReader8(const BackBufferReader8&) = delete;
  BackBufferReader8& operator=(const BackBufferReader8&) = delete;

  // 0 when the picture cannot be read.
  uint32_t read(IDirect3DDevice8* device);

 private:
  IDirect3DSurface8* copy_ = nullptr;
};
