#include "buffer_decoders.h"

#include "decoder_support.h"
#include "enum_names.h"
#include "records/resource_payloads.h"

namespace {

// Lock, Unlock and GetDesc print alike on both kinds of buffer; false for any other code.
bool DecodeBuffer(uint16_t code, StreamFile** streams, uint32_t version, int32_t* result) {
  switch (code) {
    case CmdLock8:
    case CmdLock16:
    case CmdLock32:
      *result = Decode<LockPayload>(streams, code, [version](const LockPayload& p) {
        Print(L"Lock(" L" %i" L", %i" L", &pbData" L", ", p.OffsetToLock, p.SizeToLock);
        if (version == 8)
          PrintLockFlags8(p.Flags);
        else
          PrintLockFlags9(p.Flags);
        PrintText(L" )\n");
      });
      return true;
    // The locked bytes lie in the buffer stream, which the dumper never opens.
    case CmdUnlock: *result = DecodeWhole<UnlockPayload>(streams, code, L"Unlock()\n"); return true;
    case CmdGetDesc: *result = DecodeWhole<GetDescPayload>(streams, code, L"GetDesc( &Desc )\n"); return true;
    default: return false;
  }
}

}  // namespace

int32_t VertexBufferDecoder::handleCommand(uint16_t code, StreamFile** streams) {
  Print(L"%3i: lpVertBuf%i_%i->", code, version_, id());
  int32_t result = 0;
  if (DecodeBuffer(code, streams, version_, &result)) return result;
  return ResourceDecoder::handleCommand(code, streams);
}

int32_t IndexBufferDecoder::handleCommand(uint16_t code, StreamFile** streams) {
  Print(L"%3i: lpIndexBuf%i_%i->", code, version_, id());
  int32_t result = 0;
  if (DecodeBuffer(code, streams, version_, &result)) return result;
  return ResourceDecoder::handleCommand(code, streams);
}
