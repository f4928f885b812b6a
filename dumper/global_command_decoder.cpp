#include "global_command_decoder.h"

#include <cstring>
#include <windows.h>
#include "decoder_selection.h"
#include "decoder_support.h"
#include "records/global_payloads.h"

namespace {
constexpr int32_t OutOfMemory = static_cast<int32_t>(0x8007000Eu);  // E_OUTOFMEMORY
}

int32_t GlobalCommandDecoder::handleCommand(uint16_t code, StreamFile** streams) {
  Print(L"%3i: ", code);
  switch (code) {
    case GlobalCmdDestroyObject: return destroyObject(streams, code);
    case GlobalCmdCreateObject: return createObject(streams, code);
    case GlobalCmdTimerFrequency:
      return Decode<TimerFrequencyPayload>(streams, code, [](const TimerFrequencyPayload& p) {
        Print(L"QueryPerformaceFrequency( %I64i )\n", p.Frequency);
      });
    case GlobalCmdFrameEnd:
      return Decode<FrameEndPayload>(streams, code, [](const FrameEndPayload& p) {
        Print(L"QueryPerformanceCounter( %I64i )\n", p.Time);
      });
    case GlobalCmdPresentBegin:
      return Decode<PresentBeginPayload>(streams, code, [](const PresentBeginPayload& p) {
        Print(L"QueryPerformanceCounter( %I64i )\n", p.Time);
      });
    case GlobalCmdMarkerOn:
      return Decode<MarkerOnPayload>(streams, code, [](const MarkerOnPayload& p) {
        Print(L"QueryPerformanceCounter( %I64i )\n", p.Time);
      });
    case GlobalCmdMarkerOff:
      return Decode<MarkerOffPayload>(streams, code, [](const MarkerOffPayload& p) {
        Print(L"QueryPerformanceCounter( %I64i )\n", p.Time);
      });
    // The creations make nothing: the creation record that follows takes the printed id.
    case GlobalCmdDirect3DCreate8:
      return Decode<Direct3DCreate8Payload>(streams, code, [this](const Direct3DCreate8Payload& p) {
        Print(L"lpD3D8_%i = Direct3DCreate8( 0x%X );\n", table()->nextId(), p.SDKVersion);
      });
    case GlobalCmdDirect3DCreate9:
      return Decode<Direct3DCreate9Payload>(streams, code, [this](const Direct3DCreate9Payload& p) {
        Print(L"lpD3D9_%i = Direct3DCreate9( 0x%X );\n", table()->nextId(), p.SDKVersion);
      });
    default:
      Print(L"Unknown global command (filepos 0x%X)\n", RecordFilePos(streams));
      return DecodeFailed;
  }
}

int32_t GlobalCommandDecoder::destroyObject(StreamFile** streams, uint16_t code) {
  DestroyObjectPayload p;
  if (!ReadPayload(streams, code, p)) return DecodeFailed;
  // Id 0 is this decoder, which no capture ever destroys; a damaged record must not delete
  // the object that is running.
  if (p.ObjectId != id()) {
    if (ReplayObject* object = table()->getObject(p.ObjectId)) object->Release();
  }
  Print(L"Killed object %i\n", p.ObjectId);
  return 0;
}

int32_t GlobalCommandDecoder::createObject(StreamFile** streams, uint16_t code) {
  CreateObjectPayload p;
  if (!ReadPayload(streams, code, p)) return DecodeFailed;
  GUID iid;
  std::memcpy(&iid, p.InterfaceId, sizeof iid);
  Print(L"Created Object %i (IID = {%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X})\n",
        table()->nextId(), iid.Data1, iid.Data2, iid.Data3, iid.Data4[0], iid.Data4[1],
        iid.Data4[2], iid.Data4[3], iid.Data4[4], iid.Data4[5], iid.Data4[6], iid.Data4[7]);
  DecoderSelection made = CreateDecoder8(p.InterfaceId, table());
  if (made == DecoderSelection::NoMatch) made = CreateDecoder9(p.InterfaceId, table());
  switch (made) {
    case DecoderSelection::Created: return 0;
    case DecoderSelection::NoMemory: return OutOfMemory;
    case DecoderSelection::RefusedQuietly: return DecodeFailed;
    case DecoderSelection::Refused:
    case DecoderSelection::NoMatch: break;
  }
  PrintText(L"Unknown IID\n");
  return DecodeFailed;
}
