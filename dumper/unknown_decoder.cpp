/*
 * Last stop for a record: prints the three IUnknown calls and reports any other code as unknown.
 */
#include "unknown_decoder.h"

#include "decoder_support.h"
#include "records/top_level_payloads.h"

int32_t UnknownDecoder::handleCommand(uint16_t code, StreamFile** streams) {
  switch (code) {
    case CmdQueryInterface:
      return Decode<QueryInterfacePayload>(streams, code, [](const QueryInterfacePayload& p) {
        PrintText(L"QueryInterface(");
        // Prints the requested interface only; whether the call succeeded is not shown.
        PrintInterfaceId(p.Riid);
        PrintText(L" )\n");
      });
    // The dumper keeps no counts of its own: only destruction records end a decoder.
    case CmdAddRef: return DecodeWhole<AddRefPayload>(streams, code, L"AddRef()\n");
    case CmdRelease: return DecodeWhole<ReleasePayload>(streams, code, L"Release()\n");
    default:
      // The derived decoder has already printed the prefix, so this completes its line. The
      // payload stays unread.
      Print(L"Unknown command (filepos 0x%X)\n", RecordFilePos(streams));
      return E_FAIL;
  }
}
