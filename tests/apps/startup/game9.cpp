// Direct3D 9 steps of the start-up test game.
#include <d3d9.h>
#include <cstring>
#include <string>
#include "game_common.h"
#include "startup_calls.h"

using namespace startup_calls;

namespace {

typedef IDirect3D9*(WINAPI* Create9Fn)(UINT);

// Filled in turn by load9=, create9 and the device steps. They are separate from the Direct3D 8
// variables of the same names, as both sets lie in unnamed namespaces, so one run can use both
// APIs.
HMODULE library = nullptr;
Create9Fn create = nullptr;
IDirect3D9* d3d = nullptr;
IDirect3DDevice9* device = nullptr;

// Every recorded top-level call, in the order the tests expect their records, with the
// result and out-data of each.
std::string TopLevelCalls(IDirect3D9* target) {
  std::string all;
  D3DADAPTER_IDENTIFIER9 identifier;
  D3DDISPLAYMODE mode;
  D3DCAPS9 caps;
  // Starts at 0 like the cleared structures, so that a call that writes no quality leaves the same
  // bytes for both objects.
  DWORD quality = 0;
  std::memset(&identifier, 0, sizeof(identifier));
  std::memset(&mode, 0, sizeof(mode));
  std::memset(&caps, 0, sizeof(caps));
  all += Bytes(target->GetAdapterCount());
  all += Bytes(target->GetAdapterIdentifier(0, NoWhqlLevel, &identifier)) + Bytes(identifier);
  // Direct3D 9 counts and lists modes per format, so the mode calls name X8R8G8B8.
  all += Bytes(target->GetAdapterModeCount(0, D3DFORMAT(FormatX8R8G8B8)));
  all += Bytes(target->EnumAdapterModes(0, D3DFORMAT(FormatX8R8G8B8), 0, &mode)) + Bytes(mode);
  all += Bytes(target->GetAdapterDisplayMode(0, &mode)) + Bytes(mode);
  all += Bytes(target->CheckDeviceType(0, D3DDEVTYPE(Hal), D3DFORMAT(FormatX8R8G8B8), D3DFORMAT(FormatX8R8G8B8), TRUE));
  all += Bytes(target->CheckDeviceType(0, D3DDEVTYPE(Ref), D3DFORMAT(FormatX8R8G8B8), D3DFORMAT(FormatA8R8G8B8), FALSE));
  all += Bytes(target->CheckDeviceFormat(0, D3DDEVTYPE(Hal), D3DFORMAT(FormatX8R8G8B8), UsageRenderTarget,
                                         D3DRESOURCETYPE(ResourceTexture), D3DFORMAT(FormatDxt1)));
  all += Bytes(target->CheckDeviceMultiSampleType(0, D3DDEVTYPE(Hal), D3DFORMAT(FormatX8R8G8B8), TRUE,
                                                  D3DMULTISAMPLE_TYPE(MultiSample2), &quality)) + Bytes(quality);
  all += Bytes(target->CheckDepthStencilMatch(0, D3DDEVTYPE(Hal), D3DFORMAT(FormatX8R8G8B8), D3DFORMAT(FormatX8R8G8B8),
                                              D3DFORMAT(FormatD24S8)));
  all += Bytes(target->CheckDeviceFormatConversion(0, D3DDEVTYPE(Hal), D3DFORMAT(FormatX8R8G8B8),
                                                   D3DFORMAT(FormatR5G6B5)));
  all += Bytes(target->GetDeviceCaps(0, D3DDEVTYPE(Hal), &caps)) + Bytes(caps);
  all += Bytes(target->GetAdapterMonitor(0));
  all += Bytes(target->GetAdapterModeCount(LargeAdapter, D3DFORMAT(FormatX8R8G8B8)));
  return all;
}

// Clears first, then copies each value across; hDeviceWindow comes from GameWindow, which makes
// the window when first called. Unlike Direct3D 8, the quality has a field here, so the 300 of
// BadQualityPresent reaches CreateDevice whole.
void Fill(D3DPRESENT_PARAMETERS* pp, const PresentValues& v) {
  std::memset(pp, 0, sizeof(*pp));
  pp->BackBufferWidth = v.width;
  pp->BackBufferHeight = v.height;
  pp->BackBufferFormat = D3DFORMAT(v.format);
  pp->BackBufferCount = v.count;
  pp->MultiSampleType = D3DMULTISAMPLE_TYPE(v.multiSample);
  pp->MultiSampleQuality = v.multiSampleQuality;
  pp->SwapEffect = D3DSWAPEFFECT(v.swapEffect);
  pp->hDeviceWindow = GameWindow();
  pp->Windowed = v.windowed;
  pp->EnableAutoDepthStencil = v.autoDepth;
  pp->AutoDepthStencilFormat = D3DFORMAT(v.autoDepthFormat);
  pp->Flags = v.flags;
  pp->FullScreen_RefreshRateInHz = v.refresh;
  pp->PresentationInterval = v.interval;
}

// d3d must come from a successful create9. pp is handed on as it is, null included, so whatever
// implements CreateDevice has to deal with the null pointer itself.
void CreateDeviceStep(const char* name, UINT adapter, D3DPRESENT_PARAMETERS* pp) {
  IDirect3DDevice9* made = reinterpret_cast<IDirect3DDevice9*>(1);  // must be overwritten
  HRESULT hr = d3d->CreateDevice(adapter, D3DDEVTYPE(Hal), GameWindow(), SoftwareVertexProcessing, pp, &made);
  Report("%s hr=0x%08lx null=%d wrapped=%d", name, hr, made == nullptr, LivesIn(made, "Tamsel.dll"));
  // A failed creation leaves device as it was, so an earlier step's device can still be released
  // by releasedevice9.
  if (SUCCEEDED(hr)) device = made;
}

}  // namespace

// Several threads may run this at once, sharing only create, which the loop does not change. A
// failed creation uses up one of the times and is not tried again.
void RaceLoop9(int times) {
  for (int i = 0; i < times && create; ++i) {
    IDirect3D9* object = create(SdkVersion9);
    if (!object) continue;
    for (int j = 0; j < RaceCallsPerObject; ++j) object->GetAdapterModeCount(0, D3DFORMAT(FormatX8R8G8B8));
    object->Release();
  }
}

// The steps act on what earlier ones left, so the command line has to name them in a working
// order: load9=, create9, then the steps that use d3d.
bool RunStep9(const std::string& step) {
  if (step.rfind("load9=", 0) == 0) {
    std::string dll = step.substr(6);
    library = LoadLibraryA(dll.c_str());
    create = ExportOf<Create9Fn>(library, "Direct3DCreate9");
    Report("load9 %s", create ? "ok" : "fail");
  } else if (step == "create9") {
    d3d = create ? create(SdkVersion9) : nullptr;
    Report("create9 null=%d wrapped=%d", d3d == nullptr, LivesIn(d3d, "Tamsel.dll"));
  } else if (step == "methods9") {
    IDirect3D9* real = CreateSystemObject<IDirect3D9>("d3d9.dll", "Direct3DCreate9", SdkVersion9);
    std::string viaIntercept = TopLevelCalls(d3d);
    std::string viaReal = real ? TopLevelCalls(real) : std::string();
    // Without a real object there is nothing to compare, and the step reports "differs" rather
    // than "same".
    Report("methods9 %s", real && viaIntercept == viaReal ? "same" : "differs");
    if (real) real->Release();
  } else if (step == "refs9") {
    ReportReferenceCalls("refs9", d3d, IID_IDirect3D9, IID_IDirect3DDevice9);
  } else if (step == "register9") {
    HRESULT hr = d3d->RegisterSoftwareDevice(nullptr);
    IDirect3D9* real = CreateSystemObject<IDirect3D9>("d3d9.dll", "Direct3DCreate9", SdkVersion9);
    HRESULT realHr = real ? real->RegisterSoftwareDevice(nullptr) : E_FAIL;
    if (real) real->Release();
    Report("register9 hr=0x%08lx same=%d", hr, hr == realHr);
  } else if (step == "device9") {
    D3DPRESENT_PARAMETERS pp;
    Fill(&pp, GoodPresent);
    CreateDeviceStep("device9", 0, &pp);
  } else if (step == "badquality9") {
    D3DPRESENT_PARAMETERS pp;
    // Against GoodPresent this asks for multisample type 2 with quality 300 and for no automatic
    // depth buffer. The swap effect stays 1, D3DSWAPEFFECT_DISCARD, which multisampling requires.
    Fill(&pp, BadQualityPresent);
    CreateDeviceStep("badquality9", 0, &pp);
  } else if (step == "nullpp9") {
    CreateDeviceStep("nullpp9", 0, nullptr);
  } else if (step == "releasedevice9") {
    // Release returns the references left; 999 means that no device was held.
    Report("releasedevice9 count=%lu", device ? device->Release() : 999ul);
    device = nullptr;
  } else if (step == "release9") {
    Report("release9 count=%lu", d3d ? d3d->Release() : 999ul);
    d3d = nullptr;
  } else {
    // main reports an unknown step when both this function and RunStep8 return false.
    return false;
  }
  return true;
}
