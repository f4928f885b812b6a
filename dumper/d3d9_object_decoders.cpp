/*
 * Turns recorded calls on Direct3D 9 shaders, vertex declarations and state blocks into lines of
 * the listing. Each handler first prints the code and the object's id, then has DecodeWhole read
 * the payload and finish the line with a fixed text. Codes without a case go to UnknownDecoder
 * with the prefix already printed.
 */
#include "d3d9_object_decoders.h"

#include "decoder_support.h"
#include "records/resource_payloads.h"

int32_t ShaderDecl9Decoder::handleCommand(uint16_t code, StreamFile** streams) {
  static const wchar_t* const kPrefixes[] = {
      L"%3i: lpVertexShader9_%i->", L"%3i: lpPixelShader9_%i->", L"%3i: lpVertDecl9_%i->"};
  // A kind above 2 would index past the array, so it takes the last prefix.
  Print(kPrefixes[kind_ <= VertexDeclarationKind ? kind_ : VertexDeclarationKind], code, id());
  bool declaration = kind_ == VertexDeclarationKind;
  switch (code) {
    case CmdGetDevice: return DecodeWhole<GetDevicePayload>(streams, code, L"GetDevice()\n");
    // A shader has no declaration and a declaration no function: such a record ends the dump.
    case CmdGetFunction:
      // The prefix is already out here, so the listing stops in the middle of this line.
      if (declaration) return E_FAIL;
      return DecodeWhole<GetFunctionPayload>(streams, code, L"GetFunction()\n");
    case CmdGetDeclaration:
      if (!declaration) return E_FAIL;
      return DecodeWhole<GetDeclarationPayload>(streams, code, L"GetDeclaration()\n");
    default: return UnknownDecoder::handleCommand(code, streams);
  }
}

int32_t StateBlock9Decoder::handleCommand(uint16_t code, StreamFile** streams) {
  Print(L"%3i: lpSB_%i->", code, id());
  switch (code) {
    case CmdGetDevice: return DecodeWhole<GetDevicePayload>(streams, code, L"GetDevice()\n");
    case CmdCapture: return DecodeWhole<CapturePayload>(streams, code, L"Capture()\n");
    case CmdApply: return DecodeWhole<ApplyPayload>(streams, code, L"Apply()\n");
    default: return UnknownDecoder::handleCommand(code, streams);
  }
}
