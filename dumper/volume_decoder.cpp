/*
 * Prints each recorded volume call as text: first the command code and the object's name, then the
 * arguments. The device and private-data codes are tried before the volume's own, and what remains
 * falls to UnknownDecoder, which counts on the prefix being out already.
 */
#include "volume_decoder.h"

#include "decoder_support.h"
#include "enum_names.h"
#include "resource_decoder.h"
#include "records/null_structures.h"
#include "records/resource_payloads.h"

int32_t VolumeDecoder::handleCommand(uint16_t code, StreamFile** streams) {
  Print(L"%3i: lpVol%i_%i->", code, version_, id());
  int32_t result = 0;
  // A true return ends the command with the status left in result, so the switch never sees those
  // codes.
  if (DecodeDeviceAndPrivateData(code, streams, &result)) return result;
  switch (code) {
    case CmdLockBox:
      return Decode<VolumeLockBoxPayload>(streams, code, [](const VolumeLockBoxPayload& p) {
        PrintText(L"LockBox(" L", &LockedVolume");
        PrintText(IsNullRecord(p.Box) ? L", NULL" : L", &Box");
        PrintText(L", ");
        PrintLockFlags9(p.Flags);
        PrintText(L" )\n");
      });
    case CmdUnlockBox: return DecodeWhole<VolumeUnlockBoxPayload>(streams, code, L"UnlockBox()\n");
    case CmdGetDesc: return DecodeWhole<GetDescPayload>(streams, code, L"GetDesc( )\n");
    // The interface asked for is not shown.
    case CmdGetContainer: return DecodeWhole<GetContainerPayload>(streams, code, L"GetContainer( )\n");
    default: return UnknownDecoder::handleCommand(code, streams);
  }
}
