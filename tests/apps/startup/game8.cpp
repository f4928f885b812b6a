// Direct3D 8 steps of the start-up test game.
#include <d3d8.h>
#include <cstdlib>
#include <cstring>
#include <string>
#include "game_common.h"
#include "startup_calls.h"

using namespace startup_calls;

namespace {

typedef IDirect3D8*(WINAPI* Create8Fn)(UINT);

// The steps share these four: load8= sets library and create, create8 sets d3d through create, and
// the device steps set device through d3d. Steps that call through d3d need a successful create8
// before them.
HMODULE library = nullptr;
Create8Fn create = nullptr;
IDirect3D8* d3d = nullptr;
IDirect3DDevice8* device = nullptr;

// Every recorded top-level call, in the order the tests expect their records; the result and
// the out-data of each, so that an intercept and the real object can be compared.
std::string TopLevelCalls(IDirect3D8* target) {
  std::string all;
  D3DADAPTER_IDENTIFIER8 identifier;
  D3DDISPLAYMODE mode;
  D3DCAPS8 caps;
  // Zeroed because the structures are compared byte for byte: bytes that a call leaves alone,
  // padding included, are then 0 for both objects instead of stack leftovers.
  std::memset(&identifier, 0, sizeof(identifier));
  std::memset(&mode, 0, sizeof(mode));
  std::memset(&caps, 0, sizeof(caps));
  all += Bytes(target->GetAdapterCount());
  all += Bytes(target->GetAdapterIdentifier(0, NoWhqlLevel, &identifier)) + Bytes(identifier);
  all += Bytes(target->GetAdapterModeCount(0));
  all += Bytes(target->EnumAdapterModes(0, 0, &mode)) + Bytes(mode);
  all += Bytes(target->GetAdapterDisplayMode(0, &mode)) + Bytes(mode);
  all += Bytes(target->CheckDeviceType(0, D3DDEVTYPE(Hal), D3DFORMAT(FormatX8R8G8B8), D3DFORMAT(FormatX8R8G8B8), TRUE));
  all += Bytes(target->CheckDeviceType(0, D3DDEVTYPE(Ref), D3DFORMAT(FormatX8R8G8B8), D3DFORMAT(FormatA8R8G8B8), FALSE));
  all += Bytes(target->CheckDeviceFormat(0, D3DDEVTYPE(Hal), D3DFORMAT(FormatX8R8G8B8), UsageRenderTarget,
                                         D3DRESOURCETYPE(ResourceTexture), D3DFORMAT(FormatDxt1)));
  all += Bytes(target->CheckDeviceMultiSampleType(0, D3DDEVTYPE(Hal), D3DFORMAT(FormatX8R8G8B8), TRUE,
                                                  D3DMULTISAMPLE_TYPE(MultiSample2)));
  all += Bytes(target->CheckDepthStencilMatch(0, D3DDEVTYPE(Hal), D3DFORMAT(FormatX8R8G8B8), D3DFORMAT(FormatX8R8G8B8),
                                              D3DFORMAT(FormatD24S8)));
  all += Bytes(target->GetDeviceCaps(0, D3DDEVTYPE(Hal), &caps)) + Bytes(caps);
  all += Bytes(target->GetAdapterMonitor(0));
  all += Bytes(target->GetAdapterModeCount(LargeAdapter));
  return all;
}

// Clears the structure first, so whatever is not assigned below is 0. Direct3D 8 has no quality
// field, so v.multiSampleQuality is not passed on.
void Fill(D3DPRESENT_PARAMETERS* pp, const PresentValues& v) {
  std::memset(pp, 0, sizeof(*pp));
  pp->BackBufferWidth = v.width;
  pp->BackBufferHeight = v.height;
  pp->BackBufferFormat = D3DFORMAT(v.format);
  pp->BackBufferCount = v.count;
  pp->MultiSampleType = D3DMULTISAMPLE_TYPE(v.multiSample);
  pp->SwapEffect = D3DSWAPEFFECT(v.swapEffect);
  pp->hDeviceWindow = GameWindow();
  pp->Windowed = v.windowed;
  pp->EnableAutoDepthStencil = v.autoDepth;
  pp->AutoDepthStencilFormat = D3DFORMAT(v.autoDepthFormat);
  pp->Flags = v.flags;
  pp->FullScreen_RefreshRateInHz = v.refresh;
  pp->FullScreen_PresentationInterval = v.interval;
}

// Needs a d3d from create8; pp may be null, which is what nullpp8 tries. Because made starts as 1,
// null=1 in the report means that the call itself wrote null.
void CreateDeviceStep(const char* name, UINT adapter, D3DPRESENT_PARAMETERS* pp) {
  IDirect3DDevice8* made = reinterpret_cast<IDirect3DDevice8*>(1);  // must be overwritten
  HRESULT hr = d3d->CreateDevice(adapter, D3DDEVTYPE(Hal), GameWindow(), SoftwareVertexProcessing, pp, &made);
  Report("%s hr=0x%08lx null=%d wrapped=%d", name, hr, made == nullptr, LivesIn(made, "Tamsel.dll"));
  if (SUCCEEDED(hr)) device = made;
}

}  // namespace

// Each thread works on its own object and only reads create, so the load8= step has to finish
// before the race starts; without a creation function the loop ends at once. With times 4 and
// every creation succeeding, a thread makes 4 * 400 = 1600 calls.
void RaceLoop8(int times) {
  for (int i = 0; i < times && create; ++i) {
    IDirect3D8* object = create(SdkVersion8);
    if (!object) continue;
    for (int j = 0; j < RaceCallsPerObject; ++j) object->GetAdapterModeCount(0);
    object->Release();
  }
}

// Returning true means that the step's name was known, not that the step went well: the outcome is
// in the report line.
bool RunStep8(const std::string& step) {
  // rfind with position 0 can match only at the start, so this is a prefix test. The prefix has 6
  // characters: "load8=d3d8.dll" loads "d3d8.dll".
  if (step.rfind("load8=", 0) == 0) {
    std::string dll = step.substr(6);
    library = LoadLibraryA(dll.c_str());
    create = ExportOf<Create8Fn>(library, "Direct3DCreate8");
    Report("load8 %s", create ? "ok" : "fail");
  } else if (step == "create8") {
    d3d = create ? create(SdkVersion8) : nullptr;
    Report("create8 null=%d wrapped=%d", d3d == nullptr, LivesIn(d3d, "Tamsel.dll"));
  } else if (step == "methods8") {
    // The same calls on a real object straight from the system library must give the same
    // results and out-data: the capture never changes what the game sees.
    IDirect3D8* real = CreateSystemObject<IDirect3D8>("d3d8.dll", "Direct3DCreate8", SdkVersion8);
    std::string viaIntercept = TopLevelCalls(d3d);
    std::string viaReal = real ? TopLevelCalls(real) : std::string();
    Report("methods8 %s", real && viaIntercept == viaReal ? "same" : "differs");
    if (real) real->Release();
  } else if (step == "refs8") {
    ReportReferenceCalls("refs8", d3d, IID_IDirect3D8, IID_IDirect3DDevice8);
  } else if (step.rfind("repeat8=", 0) == 0) {
    // Many records: the command stream spans many blocks, the last one partial at exit.
    int times = std::atoi(step.c_str() + 8);
    // Only the calls matter here, so the results are dropped. One pass makes 13 calls, so
    // repeat8=100 makes 1300. Text that does not start with a number gives 0 passes.
    for (int i = 0; i < times; ++i) TopLevelCalls(d3d);
    Report("repeat8 %d", times);
  } else if (step == "register8") {
    HRESULT hr = d3d->RegisterSoftwareDevice(nullptr);
    IDirect3D8* real = CreateSystemObject<IDirect3D8>("d3d8.dll", "Direct3DCreate8", SdkVersion8);
    HRESULT realHr = real ? real->RegisterSoftwareDevice(nullptr) : E_FAIL;
    if (real) real->Release();
    Report("register8 hr=0x%08lx same=%d", hr, hr == realHr);
  } else if (step == "device8") {
    D3DPRESENT_PARAMETERS pp;
    Fill(&pp, GoodPresent);
    CreateDeviceStep("device8", 0, &pp);
  } else if (step == "baddevice8") {
    D3DPRESENT_PARAMETERS pp;
    Fill(&pp, GoodPresent);
    CreateDeviceStep("baddevice8", BadAdapter, &pp);
  } else if (step == "nullpp8") {
    CreateDeviceStep("nullpp8", 0, nullptr);
  } else if (step == "releasedevice8") {
    // 999 marks that there was no device to release. Clearing the pointer makes a second
    // releasedevice8 report 999 instead of releasing twice.
    Report("releasedevice8 count=%lu", device ? device->Release() : 999ul);
    device = nullptr;
  } else if (step == "release8") {
    Report("release8 count=%lu", d3d ? d3d->Release() : 999ul);
    d3d = nullptr;
  } else if (step == "freelib8") {
    // A game that frees its Direct3D library while holding objects: pinned libraries stay.
    FreeLibrary(library);
    // library still holds the handle's value after the free: GetModuleFileNameA returns 0 when
    // that value no longer names a loaded module. The adapter count then runs a method through
    // d3d, which works only while its code is mapped.
    char path[MAX_PATH];
    bool stillLoaded = GetModuleFileNameA(library, path, MAX_PATH) > 0;
    UINT count = d3d ? d3d->GetAdapterCount() : 0;
    Report("freelib8 loaded=%d tamsel=%d adapters=%u", stillLoaded, GetModuleHandleA("Tamsel.dll") != nullptr, count);
  } else {
    return false;
  }
  return true;
}
