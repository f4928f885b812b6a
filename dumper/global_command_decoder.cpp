/*
 * Decodes the records of the object that prints as no object at all: timer values, frame marks,
 * and the creation and destruction of the other objects. Each record becomes one line that opens
 * with its code. Most records are only printed, but the create and destroy records also act on the
 * object table, so their order decides which ids later records meet. The result is 0 or an error
 * code.
 */
#include "global_command_decoder.h"

#include "decoder_selection.h"
#include "decoder_support.h"
#include "records/global_payloads.h"

namespace {

// The frame, Present and marker records all carry one counter reading.
template <class P>
int32_t DecodeCounter(StreamFile** streams, uint16_t code) {
  // P appears in no parameter, so each caller has to name it. Its Time must be 64 bits wide,
  // because %I64i takes eight bytes from the argument list.
  return Decode<P>(streams, code, [](const P& p) { Print(L"QueryPerformanceCounter( %I64i )\n", p.Time); });
}

}  // namespace

int32_t GlobalCommandDecoder::handleCommand(uint16_t code, StreamFile** streams) {
  // Printed before the payload is read, so a record that then fails still shows its code.
  Print(L"%3i: ", code);
  switch (code) {
    case GlobalCmdDestroyObject: return destroyObject(streams, code);
    case GlobalCmdCreateObject: return createObject(streams, code);
    case GlobalCmdTimerFrequency:
      return Decode<TimerFrequencyPayload>(streams, code, [](const TimerFrequencyPayload& p) {
        Print(L"QueryPerformaceFrequency( %I64i )\n", p.Frequency);
      });
    case GlobalCmdFrameEnd: return DecodeCounter<FrameEndPayload>(streams, code);
    case GlobalCmdPresentBegin: return DecodeCounter<PresentBeginPayload>(streams, code);
    case GlobalCmdMarkerOn: return DecodeCounter<MarkerOnPayload>(streams, code);
    case GlobalCmdMarkerOff: return DecodeCounter<MarkerOffPayload>(streams, code);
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
      return E_FAIL;
  }
}

int32_t GlobalCommandDecoder::destroyObject(StreamFile** streams, uint16_t code) {
  DestroyObjectPayload p;
  if (!ReadPayload(streams, code, p)) return E_FAIL;
  // Id 0 is this decoder, which no capture ever destroys; a damaged record must not delete
  // the object that is running.
  if (p.ObjectId != id()) {
    // An id without an object is passed over, and the line below is printed all the same.
    if (ReplayObject* object = table()->getObject(p.ObjectId)) object->Release();
  }
  Print(L"Killed object %i\n", p.ObjectId);
  return 0;
}

int32_t GlobalCommandDecoder::createObject(StreamFile** streams, uint16_t code) {
  CreateObjectPayload p;
  if (!ReadPayload(streams, code, p)) return E_FAIL;
  // Must come before a decoder is made, while nextId() is still the id that this object will take.
  Print(L"Created Object %i (IID = ", table()->nextId());
  PrintInterfaceId(p.InterfaceId);
  PrintText(L")\n");
  DecoderSelection made = CreateDecoder8(p.InterfaceId, table());
  // The Direct3D 9 factory is asked only if the Direct3D 8 one does not know the interface; a
  // refusal or a lack of memory there is final.
  if (made == DecoderSelection::NoMatch) made = CreateDecoder9(p.InterfaceId, table());
  switch (made) {
    case DecoderSelection::Created: return 0;
    case DecoderSelection::NoMemory: return E_OUTOFMEMORY;
    case DecoderSelection::RefusedQuietly: return E_FAIL;
    // Both leave the switch for the shared message; RefusedQuietly returns the same E_FAIL without
    // it.
    case DecoderSelection::Refused:
    case DecoderSelection::NoMatch: break;
  }
  PrintText(L"Unknown IID\n");
  return E_FAIL;
}
