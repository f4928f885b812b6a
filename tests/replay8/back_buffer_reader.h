// The picture in the back buffer of a replayed device of either API, hashed as the picture test
// games hash their own (picture_read_back.h), over the API's picture description (PictureApi8,
// PictureApi9). Include it after the API's <d3d8.h> or <d3d9.h>.
#pragma once
#include <cstdint>

#include "picture_read_back.h"

template <class Api>
class BackBufferReader {
 public:
  BackBufferReader() = default;
  ~BackBufferReader() {  // its surface holds the real device until it goes
    if (copy_) copy_->Release();
  }
  BackBufferReader(const BackBufferReader&) = delete;
  BackBufferReader& operator=(const BackBufferReader&) = delete;

  // 0 when the picture cannot be read.
  uint32_t read(typename Api::Device* device) {
    if (!copy_ && FAILED(Api::CreateReadBack(device, &copy_))) return 0;
    uint32_t hash = 0;
    return ReadPictureHash<Api>(device, copy_, &hash) ? hash : 0;
  }

 private:
  typename Api::Surface* copy_ = nullptr;
};
