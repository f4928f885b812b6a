#include "resource_decoder.h"

#include "decoder_support.h"
#include "records/resource_payloads.h"

int32_t ResourceDecoder::handleCommand(uint16_t code, StreamFile** streams) {
  switch (code) {
    case CmdGetDevice: return DecodeWhole<GetDevicePayload>(streams, code, L"GetDevice()\n");
    case CmdSetPrivateData: return DecodeWhole<SetPrivateDataPayload>(streams, code, L"SetPrivateData()\n");
    case CmdGetPrivateData: return DecodeWhole<GetPrivateDataPayload>(streams, code, L"GetPrivateData()\n");
    case CmdFreePrivateData: return DecodeWhole<FreePrivateDataPayload>(streams, code, L"FreePrivateData()\n");
    case CmdSetPriority8:
    case CmdSetPriority32:
      return Decode<SetPriorityPayload>(streams, code, [](const SetPriorityPayload& p) {
        Print(L"SetPriority( %i )\n", p.PriorityNew);
      });
    case CmdGetPriority: return DecodeWhole<GetPriorityPayload>(streams, code, L"GetPriority()\n");
    case CmdPreLoad: return DecodeWhole<PreLoadPayload>(streams, code, L"PreLoad()\n");
    case CmdGetType: return DecodeWhole<GetTypePayload>(streams, code, L"GetType()\n");
    default: return UnknownDecoder::handleCommand(code, streams);
  }
}
