/*
 * Copies present parameters between a raw D3DPRESENT_PARAMETERS block and PresentParameterFields.
 * Each call picks the offset table of its API, and load and store then go through the same
 * members, 4 bytes at a time. A new member needs its offset in both tables and a line in both
 * methods, or a load followed by a store loses it.
 */
#include "top_level_payloads.h"
#include <cstring>

namespace {
// Offsets of the recorded members in D3DPRESENT_PARAMETERS; Direct3D 9 inserts
// MultiSampleQuality after MultiSampleType, which moves everything behind it by 4.
struct PresentLayout {
  uint32_t width, height, format, count, multiSampleType, multiSampleQuality, swapEffect;
  uint32_t windowed, autoDepth, autoDepthFormat, flags, refresh, interval;
};
// Direct3D 8 has no multiSampleQuality, so load and store test the API before they use its 0,
// which would address width. The 4 bytes skipped after swapEffect are hDeviceWindow.
constexpr PresentLayout Layout8 = {0, 4, 8, 12, 16, 0, 20, 28, 32, 36, 40, 44, 48};
constexpr PresentLayout Layout9 = {0, 4, 8, 12, 16, 20, 24, 32, 36, 40, 44, 48, 52};

// memcpy allows any alignment of the caller's memory.
uint32_t Get(const uint8_t* raw, uint32_t offset) {
  uint32_t v;
  std::memcpy(&v, raw + offset, 4);
  return v;
}
void Put(uint8_t* raw, uint32_t offset, uint32_t v) { std::memcpy(raw + offset, &v, 4); }
}  // namespace

void PresentParameterFields::load(const void* raw, bool direct3D9) {
  *this = PresentParameterFields();
  // The reset above comes first, so null cannot leave values of an earlier load.
  if (!raw) return;
  const uint8_t* p = static_cast<const uint8_t*>(raw);
  const PresentLayout& l = direct3D9 ? Layout9 : Layout8;
  BackBufferWidth = Get(p, l.width);
  BackBufferHeight = Get(p, l.height);
  BackBufferFormat = Get(p, l.format);
  BackBufferCount = Get(p, l.count);
  MultiSampleType = Get(p, l.multiSampleType);
  MultiSampleQuality = direct3D9 ? Get(p, l.multiSampleQuality) : 0;
  SwapEffect = Get(p, l.swapEffect);
  Windowed = Get(p, l.windowed);
  EnableAutoDepthStencil = Get(p, l.autoDepth);
  AutoDepthStencilFormat = Get(p, l.autoDepthFormat);
  Flags = Get(p, l.flags);
  FullScreen_RefreshRateInHz = Get(p, l.refresh);
  PresentationInterval = Get(p, l.interval);
}

// Unlike load, this needs a non-null raw with room for the API's whole layout.
void PresentParameterFields::store(void* raw, bool direct3D9) const {
  uint8_t* p = static_cast<uint8_t*>(raw);
  const PresentLayout& l = direct3D9 ? Layout9 : Layout8;
  Put(p, l.width, BackBufferWidth);
  Put(p, l.height, BackBufferHeight);
  Put(p, l.format, BackBufferFormat);
  Put(p, l.count, BackBufferCount);
  Put(p, l.multiSampleType, MultiSampleType);
  if (direct3D9) Put(p, l.multiSampleQuality, MultiSampleQuality);
  Put(p, l.swapEffect, SwapEffect);
  Put(p, l.windowed, Windowed);
  Put(p, l.autoDepth, EnableAutoDepthStencil);
  Put(p, l.autoDepthFormat, AutoDepthStencilFormat);
  Put(p, l.flags, Flags);
  Put(p, l.refresh, FullScreen_RefreshRateInHz);
  Put(p, l.interval, PresentationInterval);
}
