/*
 * Runs the named scenarios in command-line order on one shared device, so state that one leaves
 * behind reaches the next. Exit code 2 means no DLL path, 3 no IDirect3D8 and 4 no device. Once
 * the loop is reached the code is 0, even after an unknown name, so results have to be read from
 * the report.
 */
#include "resources8_game.h"
#include <cstdio>
#include <cstring>
#include <string>

namespace {
typedef IDirect3D8*(WINAPI* Create8Fn)(UINT);

HWND MakeWindow() {
  WNDCLASSA windowClass = {};
  windowClass.lpfnWndProc = DefWindowProcA;
  windowClass.hInstance = GetModuleHandleA(nullptr);
  windowClass.lpszClassName = "Resources8Game";
  RegisterClassA(&windowClass);
  return CreateWindowA("Resources8Game", "resources8", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 96, 96, nullptr,
                       nullptr, windowClass.hInstance, nullptr);
}
}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return 2;
  HMODULE tamsel = LoadLibraryA(argv[1]);
  Create8Fn create =
      tamsel ? reinterpret_cast<Create8Fn>(reinterpret_cast<void*>(GetProcAddress(tamsel, "Direct3DCreate8"))) : nullptr;
  IDirect3D8* d3d = create ? create(D3D_SDK_VERSION) : nullptr;
  if (!d3d) {
    Report("create8 failed");
    return 3;
  }
  HWND window = MakeWindow();
  D3DPRESENT_PARAMETERS pp;
  std::memset(&pp, 0, sizeof(pp));
  pp.BackBufferWidth = 64;
  pp.BackBufferHeight = 64;
  pp.BackBufferFormat = D3DFMT_X8R8G8B8;
  pp.BackBufferCount = 1;
  pp.SwapEffect = D3DSWAPEFFECT_DISCARD;
  pp.hDeviceWindow = window;
  pp.Windowed = TRUE;
  // DeviceSurfaces fetches the depth stencil and calls Release on it unconditionally, so the
  // device needs one from the start.
  pp.EnableAutoDepthStencil = TRUE;
  pp.AutoDepthStencilFormat = D3DFMT_D24S8;
  IDirect3DDevice8* device = nullptr;
  HRESULT hr = d3d->CreateDevice(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, window, D3DCREATE_SOFTWARE_VERTEXPROCESSING, &pp,
                                 &device);
  if (FAILED(hr) || !device) {
    Report("device failed 0x%08lx", hr);
    return 4;
  }
  for (int i = 2; i < argc; ++i) {
    std::string scenario = argv[i];
    if (scenario == "texels") RunTexels(device);
    else if (scenario == "buffers") RunBuffers(device);
    else if (scenario == "objects") RunObjects(device);
    else if (scenario == "orphan") {
      RunOrphan(device);
      // RunOrphan has already dropped the game's device reference; null makes the release after
      // the loop skip it.
      device = nullptr;
    } else if (scenario == "readback") RunReadback(device);
    else if (scenario == "vendorformats") RunVendorFormats(device);
    else if (scenario == "vendorprobe") RunVendorProbe(device);
    else if (scenario == "shutdown") {
      // This call uses up the references to both device and d3d, so main returns before the
      // releases below, and names later on the command line are not run.
      RunShutdown(device, d3d);
      Report("done");
      return 0;
    } else Report("unknown scenario %s", scenario.c_str());
  }
  if (device) Report("device release %lu", device->Release());
  Report("d3d release %lu", d3d->Release());
  Report("done");
  return 0;
}
