/*
 * Prints the calls recorded on surfaces. Each decoder writes the line's prefix, tries the shared
 * surface codes with the lock-flag printer of its own API, and leaves the remaining codes to its
 * base class.
 */
#include "surface_decoders.h"

#include "decoder_support.h"
#include "enum_names.h"
#include "records/resource_payloads.h"

namespace {

// Lets one LockRect case serve both APIs, whose flag names come from different printers.
typedef void (*LockFlagsPrinter)(uint32_t flags);

// The codes of both APIs' surfaces; false for a code that a surface does not decode here.
bool DecodeSurface(uint16_t code, StreamFile** streams, LockFlagsPrinter printLockFlags, int32_t* result) {
  if (DecodeDeviceAndPrivateData(code, streams, result)) return true;
  switch (code) {
    case CmdLockRect:
      *result = Decode<SurfaceLockRectPayload>(streams, code, [printLockFlags](const SurfaceLockRectPayload& p) {
        PrintText(L"LockRect(" L" &LockedRect");
        PrintLockRectangle(p.Rect);
        PrintText(L", ");
        printLockFlags(p.Flags);
        PrintText(L" )\n");
      });
      return true;
    case CmdUnlockRect: *result = DecodeWhole<SurfaceUnlockRectPayload>(streams, code, L"Unlock()\n"); return true;
    case CmdGetDesc: *result = DecodeWhole<GetDescPayload>(streams, code, L"GetDesc( )\n"); return true;
    // The interface asked for is not shown.
    case CmdGetContainer: *result = DecodeWhole<GetContainerPayload>(streams, code, L"GetContainer( )\n"); return true;
    default: return false;
  }
}

}  // namespace

int32_t Surface8Decoder::handleCommand(uint16_t code, StreamFile** streams) {
  Print(L"%3i: lpSurf8_%i->", code, id());
  int32_t result = 0;
  if (DecodeSurface(code, streams, PrintLockFlags8, &result)) return result;
  // A priority code ends here as an unknown command, because this class does not derive from
  // ResourceDecoder.
  return UnknownDecoder::handleCommand(code, streams);
}

// The device context is not recorded.
int32_t Surface9Decoder::handleCommand(uint16_t code, StreamFile** streams) {
  // The base classes add only the call, so the prefix has to be printed here, once and first.
  Print(L"%3i: lpSurf9_%i->", code, id());
  int32_t result = 0;
  if (DecodeSurface(code, streams, PrintLockFlags9, &result)) return result;
  switch (code) {
    case CmdGetDC: return DecodeWhole<GetDCPayload>(streams, code, L"GetDC(" L" &hdc" L" )\n");
    case CmdReleaseDC: return DecodeWhole<ReleaseDCPayload>(streams, code, L"ReleaseDC(" L" hdc" L" )\n");
    // ResourceDecoder asks DecodeDeviceAndPrivateData a second time. That costs nothing but a
    // switch: its codes have already returned above, so it answers false without reading.
    default: return ResourceDecoder::handleCommand(code, streams);
  }
}
