// The vendor-format scenarios (vendor_format_steps.h) over either API's device, texture, surface
// and locked-rectangle types; each resource test game runs them with its own way of creating a
// managed texture. After the steps one Present, while the textures still live, gives a replay a
// moment to look at them. Report lines:
//   vendor create FORMAT hr=0x...                          (run, one per texture)
//   vendor start log=N
//   vendor STEP lock=0x... [unlock=0x... readback=ok|bad|skip] log=N
//   vendor present hr=0x...
//   vendor probe create=0x... lock=0x... log=N             (probe)
#pragma once
#include <windows.h>
#include <cstdio>
#include <vector>
#include "game_report.h"
#include "vendor_format_steps.h"

namespace vendor_formats {

// Lines of "rbq_errors.txt" in the current directory; 0 when there is none.
inline int ErrorLogLines() {
  FILE* log = std::fopen("rbq_errors.txt", "rb");
  if (!log) return 0;
  int lines = 0;
  for (int c = std::fgetc(log); c != EOF; c = std::fgetc(log)) lines += c == '\n';
  std::fclose(log);
  return lines;
}

template <class Device, class Texture, class Surface, class LockedRect>
class VendorFormatRun {
 public:
  explicit VendorFormatRun(Device* device) : device_(device) {}

  template <class CreateTexture>
  void run(CreateTexture create) {
    for (uint32_t format : TextureFormats()) {
      Texture* texture = nullptr;
      HRESULT hr = create(format, &texture);
      Report("vendor create %08x hr=0x%08lx", format, hr);
      formats_.push_back(format);
      textures_.push_back(SUCCEEDED(hr) ? texture : nullptr);
    }
    Report("vendor start log=%d", ErrorLogLines());
    for (const Step& step : Steps()) runStep(step);
    Report("vendor present hr=0x%08lx", device_->Present(nullptr, nullptr, nullptr, nullptr));
    for (Texture* texture : textures_)
      if (texture) texture->Release();
  }

  template <class CreateTexture>
  void probe(CreateTexture create) {
    Texture* texture = nullptr;
    HRESULT created = create(FormatAti1, &texture);
    LockedRect locked = {};
    HRESULT lockHr = SUCCEEDED(created) ? texture->LockRect(ProbeLevel, &locked, nullptr, 0) : created;
    Report("vendor probe create=0x%08lx lock=0x%08lx log=%d", created, lockHr, ErrorLogLines());
    if (SUCCEEDED(lockHr)) texture->UnlockRect(ProbeLevel);
    if (SUCCEEDED(created)) texture->Release();
  }

 private:
  void runStep(const Step& step) {
    Texture* texture = textures_[step.texture];
    if (!texture) {
      Report("vendor %s no texture log=%d", step.name, ErrorLogLines());
      return;
    }
    Surface* surface = nullptr;
    if (step.via == Via::LevelSurface && FAILED(texture->GetSurfaceLevel(0, &surface))) surface = nullptr;
    const LevelLayout layout = LayoutOf(formats_[step.texture]);
    LockedRect locked = {};
    HRESULT lockHr = lock(step, texture, surface, step.readOnly ? LockReadOnly : 0, &locked);
    if (FAILED(lockHr)) {
      Report("vendor %s lock=0x%08lx log=%d", step.name, lockHr, ErrorLogLines());
      if (surface) surface->Release();
      return;
    }
    if (!step.readOnly) walk(layout, locked, step.seed, false);
    HRESULT unlockHr = unlock(step, texture, surface);
    const char* readback = "skip";
    if (!step.readOnly) {
      LockedRect check = {};
      bool same = SUCCEEDED(lock(step, texture, surface, LockReadOnly, &check)) && walk(layout, check, step.seed, true);
      unlock(step, texture, surface);
      readback = same ? "ok" : "bad";
    }
    Report("vendor %s lock=0x%08lx unlock=0x%08lx readback=%s log=%d", step.name, lockHr, unlockHr, readback,
           ErrorLogLines());
    if (surface) surface->Release();
  }

  static HRESULT lock(const Step& step, Texture* texture, Surface* surface, DWORD flags, LockedRect* locked) {
    if (step.via == Via::Texture) return texture->LockRect(0, locked, nullptr, flags);
    return surface ? surface->LockRect(locked, nullptr, flags) : E_FAIL;
  }
  static HRESULT unlock(const Step& step, Texture* texture, Surface* surface) {
    if (step.via == Via::Texture) return texture->UnlockRect(0);
    return surface ? surface->UnlockRect() : E_FAIL;
  }

  // Writes (or, with check, compares) the fill of `seed` over the level; false on a mismatch.
  static bool walk(const LevelLayout& layout, const LockedRect& locked, uint32_t seed, bool check) {
    uint32_t index = 0;
    for (uint32_t row = 0; row < layout.rows; ++row) {
      uint8_t* line = static_cast<uint8_t*>(locked.pBits) + row * locked.Pitch;
      for (uint32_t i = 0; i < layout.rowBytes; ++i, ++index) {
        if (!check) line[i] = FillByte(seed, index);
        else if (line[i] != FillByte(seed, index)) return false;
      }
    }
    return true;
  }

  Device* device_;
  std::vector<uint32_t> formats_;
  std::vector<Texture*> textures_;
};

}  // namespace vendor_formats
