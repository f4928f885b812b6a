/*
 * Turns an embedded picture resource into 32-bit pixels through WIC. DecodePngResource finds the
 * bytes and brackets the work with COM initialization; DecodeBytes runs the WIC calls and releases
 * its interfaces before returning, so none outlives CoUninitialize. Whenever the result is false,
 * the picture is empty.
 */
#include "png_resource.h"

#include <wincodec.h>

namespace {

template <class T>
void SafeRelease(T*& p) {
  if (p) p->Release();
  p = nullptr;
}

bool DecodeBytes(const void* data, DWORD size, DecodedPicture* picture) {
  IWICImagingFactory* factory = nullptr;
  IWICStream* stream = nullptr;
  IWICBitmapDecoder* decoder = nullptr;
  IWICBitmapFrameDecode* frame = nullptr;
  IWICBitmapSource* converted = nullptr;
  bool ok = false;
  UINT width = 0, height = 0;
  // The first failure ends the chain and leaves the later pointers null, which SafeRelease
  // accepts.
  if (SUCCEEDED(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER, IID_IWICImagingFactory,
                                 reinterpret_cast<void**>(&factory))) &&
      SUCCEEDED(factory->CreateStream(&stream)) &&
      SUCCEEDED(stream->InitializeFromMemory(static_cast<BYTE*>(const_cast<void*>(data)), size)) &&
      SUCCEEDED(factory->CreateDecoderFromStream(stream, nullptr, WICDecodeMetadataCacheOnDemand, &decoder)) &&
      SUCCEEDED(decoder->GetFrame(0, &frame)) &&
      SUCCEEDED(WICConvertBitmapSource(GUID_WICPixelFormat32bppBGRA, frame, &converted)) &&
      SUCCEEDED(converted->GetSize(&width, &height)) && width > 0 && height > 0 && width <= 4096 &&
      height <= 4096) {
    picture->width = width;
    picture->height = height;
    picture->pixels.assign(static_cast<size_t>(width) * height, 0);
    // At most 4096 * 4096 * 4 = 67108864 bytes, so the UINT product cannot overflow. B, G, R, A
    // bytes read as a little-endian uint32_t give 0xAARRGGBB.
    ok = SUCCEEDED(converted->CopyPixels(nullptr, width * 4, width * height * 4,
                                         reinterpret_cast<BYTE*>(picture->pixels.data())));
  }
  SafeRelease(converted);
  SafeRelease(frame);
  SafeRelease(decoder);
  SafeRelease(stream);
  SafeRelease(factory);
  return ok;
}

}  // namespace

bool DecodePngResource(HMODULE module, int id, DecodedPicture* picture) {
  *picture = DecodedPicture();
  HRSRC info = FindResourceW(module, MAKEINTRESOURCEW(id), MAKEINTRESOURCEW(10) /* RT_RCDATA */);
  if (!info) return false;
  HGLOBAL loaded = LoadResource(module, info);
  DWORD size = SizeofResource(module, info);
  const void* data = loaded ? LockResource(loaded) : nullptr;
  if (!data || size == 0) return false;
  HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  bool ok = DecodeBytes(data, size, picture);
  // S_FALSE (already initialized on this thread) needs its matching call too; RPC_E_CHANGED_MODE
  // must not get one.
  if (SUCCEEDED(com)) CoUninitialize();
  // A failed CopyPixels has already left dimensions and zeroed pixels behind.
  if (!ok) *picture = DecodedPicture();
  return ok;
}
