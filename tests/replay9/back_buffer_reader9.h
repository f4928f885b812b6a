// The picture in the back buffer of a replayed Direct3D 9 device, hashed as the replay test
// games hash their own (replay9_frames.h).
#pragma once
#include <d3d9.h>
#include <cstdint>

class BackBufferReader9 {
 public:
  BackBufferReader9() = default;
  ~BackBufferReader9();  // its surface holds the real device until it goes
  BackBufferReader9(const BackBufferReader9&) = delete;
  BackBufferReader9& operator=(const BackBufferReader9&) = delete;

  // 0 when the picture cannot be read.
  uint32_t read(IDirect3DDevice9* device);

 private:
  IDirect3DSurface9* copy_ = nullptr;
};
