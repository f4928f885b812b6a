#include "volume_decoder.h"

#include "decoder_support.h"
#include "enum_names.h"
#include "records/null_structures.h"
#include "records/resource_payloads.h"

int32_t VolumeDecoder::handleCommand(uint16_t code, StreamFile** streams) {
  Print(L"%3i: lpVol%i_%i->", code, version_, id());
  switch (code) {
    case CmdGetDevice: return DecodeWhole<GetDevicePayload>(streams, code, L"GetDevice()\n");
    case CmdSetPrivateData: return DecodeWhole<SetPrivateDataPayload>(streams, code, L"SetPrivateData()\n");
    case CmdGetPrivateData: return DecodeWhole<GetPrivateDataPayload>(streams, code, L"GetPrivateData()\n");
    case CmdFreePrivateData: return DecodeWhole<FreePrivateDataPayload>(streams, code, L"FreePrivateData()\n");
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
