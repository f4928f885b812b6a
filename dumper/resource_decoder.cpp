/*
 * Prints the calls that resources have in common. The device and private-data codes are tried
 * first, then the priority, preload and type codes, and the rest goes to UnknownDecoder.
 */
#include "resource_decoder.h"

#include "decoder_support.h"
#include "records/resource_payloads.h"

// True means that the code was recognised, not that the read worked: a failed read also gives
// true, with its error in *result. On false *result is untouched and nothing has been read or
// printed, so the caller can go on to its own codes.
bool DecodeDeviceAndPrivateData(uint16_t code, StreamFile** streams, int32_t* result) {
  switch (code) {
    case CmdGetDevice: *result = DecodeWhole<GetDevicePayload>(streams, code, L"GetDevice()\n"); return true;
    case CmdSetPrivateData:
      *result = DecodeWhole<SetPrivateDataPayload>(streams, code, L"SetPrivateData()\n");
      return true;
    case CmdGetPrivateData:
      *result = DecodeWhole<GetPrivateDataPayload>(streams, code, L"GetPrivateData()\n");
      return true;
    case CmdFreePrivateData:
      *result = DecodeWhole<FreePrivateDataPayload>(streams, code, L"FreePrivateData()\n");
      return true;
    default: return false;
  }
}

int32_t ResourceDecoder::handleCommand(uint16_t code, StreamFile** streams) {
  int32_t result = 0;
  if (DecodeDeviceAndPrivateData(code, streams, &result)) return result;
  switch (code) {
    // Both codes carry the same payload and print alike.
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
