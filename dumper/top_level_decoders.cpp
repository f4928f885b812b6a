/*
 * Prints the calls recorded on the two top-level Direct3D objects, mostly questions about adapters
 * and formats, and device creation. Each decoder prints its prefix and first handles the codes
 * whose records or meaning belong to its own API. DecodeCommon takes the rest, with a flag for the
 * few places where the output still differs, and UnknownDecoder gets what remains. Nothing is
 * created here: CreateDevice only prints the id that the table will give out next.
 */
#include "top_level_decoders.h"

#include "decoder_support.h"
#include "enum_names.h"
#include "records/top_level_payloads.h"

namespace {

// The present parameters as indented lines inside braces; Direct3D 9 adds the quality line.
void PrintPresentParameters(const PresentParameterFields& pp, bool direct3D9) {
  // The text before a PrintFormat call ends without a separator and the text after it starts with
  // one. Keep to this when adding fields, here and in the calls below.
  Print(L"\t\t%u" L", %u", pp.BackBufferWidth, pp.BackBufferHeight);
  PrintFormat(pp.BackBufferFormat);
  Print(L", %u" L",\n\t\t%u", pp.BackBufferCount, pp.MultiSampleType);
  // Both APIs come through the same PresentParameterFields, so the flag, not the type, keeps this
  // line out of Direct3D 8 listings.
  if (direct3D9) Print(L",\n\t\t%u", pp.MultiSampleQuality);
  // The window is shown as a name instead of its recorded handle. The two switches that follow the
  // swap effect are printed as numbers, so a windowed device shows 1.
  Print(L",\n\t\t%u" L", hDeviceWindow" L", %u" L", %u", pp.SwapEffect, pp.Windowed,
        pp.EnableAutoDepthStencil);
  PrintFormat(pp.AutoDepthStencilFormat);
  // Leaves the line open for the caller, which closes the brace. Flags are padded and the interval
  // is not: 2 and 1 print as 0x00000002 and 0x1.
  Print(L", 0x%08X" L",\n\t\t%u" L", 0x%X", pp.Flags, pp.FullScreen_RefreshRateInHz, pp.PresentationInterval);
}

template <class P>
int32_t DecodeCreateDevice(StreamFile** streams, uint16_t code, uint32_t nextId, bool direct3D9) {
  // The lambda refers to this function's own parameters, so it must not be kept beyond the call.
  return Decode<P>(streams, code, [&](const P& p) {
    Print(L"CreateDevice(" L" %u", p.Adapter);
    PrintDeviceType(p.DeviceType);
    // Opens the brace that is closed after the present parameters. Behaviour flags stay a
    // hexadecimal number: 0x40 prints as 0x00000040.
    Print(L", hFocusWindow" L", 0x%08X" L",\n\t{\n", p.BehaviorFlags);
    PrintPresentParameters(p.Present, direct3D9);
    PrintText(L"\n\t}");
    // The device's creation record follows and takes this id.
    Print(direct3D9 ? L",\n\t&lpD3DDev9_%i )\n" : L",\n\t&lpD3DDev8_%i )\n", nextId);
  });
}

// The codes that both APIs' objects share; false for a code that is not among them.
bool DecodeCommon(uint16_t code, StreamFile** streams, bool direct3D9, uint32_t nextId, int32_t* result) {
  // The two API-dependent inputs, direct3D9 and nextId, matter only to the multisample check and
  // to CreateDevice; the other cases ignore them.
  switch (code) {
    case CmdGetAdapterCount:
      *result = DecodeWhole<GetAdapterCountPayload>(streams, code, L"GetAdapterCount()\n");
      return true;
    case CmdGetAdapterIdentifier:
      *result = Decode<GetAdapterIdentifierPayload>(streams, code, [](const GetAdapterIdentifierPayload& p) {
        // Adapter 0 with flags 2 gives "GetAdapterIdentifier( 0, 0x00000002, &Identifier )".
        Print(L"GetAdapterIdentifier(" L" %u" L", 0x%08X" L", &Identifier" L" )\n", p.Adapter, p.Flags);
      });
      return true;
    case CmdGetAdapterDisplayMode:
      *result = Decode<GetAdapterDisplayModePayload>(streams, code, [](const GetAdapterDisplayModePayload& p) {
        Print(L"GetAdapterDisplayMode(" L" %u" L", &Mode" L" )\n", p.Adapter);
      });
      return true;
    case CmdCheckDeviceType:
      *result = Decode<CheckDeviceTypePayload>(streams, code, [](const CheckDeviceTypePayload& p) {
        Print(L"CheckDeviceType(" L" %u", p.Adapter);
        PrintDeviceType(p.DeviceType);
        PrintFormat(p.AdapterFormat);
        PrintFormat(p.BackBufferFormat);
        Print(L", %u" L" )\n", p.Windowed);
      });
      return true;
    case CmdCheckDeviceFormat:
      *result = Decode<CheckDeviceFormatPayload>(streams, code, [](const CheckDeviceFormatPayload& p) {
        Print(L"CheckDeviceFormat(" L" %u", p.Adapter);
        PrintDeviceType(p.DeviceType);
        PrintFormat(p.AdapterFormat);
        // Usage and resource type have no name printer here and appear as decimal numbers, so
        // usage 1 and type 3 add ", 1, 3".
        Print(L", %u" L", %u", p.Usage, p.RType);
        PrintFormat(p.CheckFormat);
        PrintText(L" )\n");
      });
      return true;
    case CmdCheckDeviceMultiSampleType:
      *result = Decode<CheckDeviceMultiSampleTypePayload>(streams, code, [&](const CheckDeviceMultiSampleTypePayload& p) {
        Print(L"CheckDeviceMultiSampleType(" L" %u", p.Adapter);
        PrintDeviceType(p.DeviceType);
        PrintFormat(p.SurfaceFormat);
        Print(L", %u" L", %u", p.Windowed, p.MultiSampleType);
        // Only the Direct3D 9 method returns quality levels through a last pointer argument; the
        // Direct3D 8 call ends at the multisample type.
        if (direct3D9) PrintText(L", &QualityLevels");
        PrintText(L" )\n");
      });
      return true;
    case CmdCheckDepthStencilMatch:
      *result = Decode<CheckDepthStencilMatchPayload>(streams, code, [](const CheckDepthStencilMatchPayload& p) {
        Print(L"CheckDepthStencilMatch(" L" %u", p.Adapter);
        PrintDeviceType(p.DeviceType);
        // The three formats follow the order of the method's arguments: adapter, render target,
        // depth stencil. Swapped lines would still look plausible in the listing.
        PrintFormat(p.AdapterFormat);
        PrintFormat(p.RenderTargetFormat);
        PrintFormat(p.DepthStencilFormat);
        PrintText(L" )\n");
      });
      return true;
    case CmdDirect3DGetDeviceCaps:
      *result = Decode<Direct3DGetDeviceCapsPayload>(streams, code, [](const Direct3DGetDeviceCapsPayload& p) {
        Print(L"GetDeviceCaps(" L" %u", p.Adapter);
        PrintDeviceType(p.DeviceType);
        PrintText(L", &Caps" L" )\n");
      });
      return true;
    case CmdGetAdapterMonitor:
      *result = Decode<GetAdapterMonitorPayload>(streams, code, [](const GetAdapterMonitorPayload& p) {
        Print(L"GetAdapterMonitor(" L" %u" L" )\n", p.Adapter);
      });
      return true;
    // The payload type and the flag must be chosen together: the type fixes how the record is
    // read, the flag fixes the quality line and the device's name.
    case CmdCreateDevice:
      *result = direct3D9 ? DecodeCreateDevice<CreateDevicePayload9>(streams, code, nextId, true)
                          : DecodeCreateDevice<CreateDevicePayload8>(streams, code, nextId, false);
      return true;
    default:
      // Nothing has been read at this point, so the caller can still pass the record to its base
      // class.
      return false;
  }
}

}  // namespace

int32_t Direct3D8Decoder::handleCommand(uint16_t code, StreamFile** streams) {
  Print(L"%3i: lpD3D8_%i->", code, id());
  int32_t result = 0;
  switch (code) {
    // Kept out of DecodeCommon because the two APIs record different arguments: the Direct3D 8
    // call has no format.
    case CmdGetAdapterModeCount:
      return Decode<GetAdapterModeCountPayload8>(streams, code, [](const GetAdapterModeCountPayload8& p) {
        Print(L"GetAdapterModeCount(" L" %u" L" )\n", p.Adapter);
      });
    case CmdEnumAdapterModes:
      return Decode<EnumAdapterModesPayload8>(streams, code, [](const EnumAdapterModesPayload8& p) {
        // Adapter 0 and mode 5 give "EnumAdapterModes( 0, 5, &Mode )".
        Print(L"EnumAdapterModes(" L" %u" L", %u" L", &Mode" L" )\n", p.Adapter, p.Mode);
      });
    default:
      // CheckDeviceFormatConversion is no Direct3D 8 method and falls to the base.
      if (DecodeCommon(code, streams, false, table()->nextId(), &result)) return result;
      return UnknownDecoder::handleCommand(code, streams);
  }
}

int32_t Direct3D9Decoder::handleCommand(uint16_t code, StreamFile** streams) {
  Print(L"%3i: lpD3D9_%i->", code, id());
  int32_t result = 0;
  switch (code) {
    // Direct3D 9 counts the modes of one display format, so its payload carries that format too.
    case CmdGetAdapterModeCount:
      return Decode<GetAdapterModeCountPayload9>(streams, code, [](const GetAdapterModeCountPayload9& p) {
        Print(L"GetAdapterModeCount(" L" %u", p.Adapter);
        PrintFormat(p.Format);
        PrintText(L" )\n");
      });
    case CmdEnumAdapterModes:
      return Decode<EnumAdapterModesPayload9>(streams, code, [](const EnumAdapterModesPayload9& p) {
        // The format stands between adapter and mode, as in the method's signature, which is why
        // the line is printed in three pieces.
        Print(L"EnumAdapterModes(" L" %u", p.Adapter);
        PrintFormat(p.Format);
        Print(L", %u" L", &Mode" L" )\n", p.Mode);
      });
    case CmdCheckDeviceFormatConversion:
      return Decode<CheckDeviceFormatConversionPayload>(streams, code, [](const CheckDeviceFormatConversionPayload& p) {
        Print(L"CheckDeviceFormatConversion(" L" %u", p.Adapter);
        PrintDeviceType(p.DeviceType);
        PrintFormat(p.SourceFormat);
        PrintFormat(p.TargetFormat);
        PrintText(L" )\n");
      });
    default:
      // nextId() is fetched for every code that gets here, but only CreateDevice prints it.
      if (DecodeCommon(code, streams, true, table()->nextId(), &result)) return result;
      return UnknownDecoder::handleCommand(code, streams);
  }
}
