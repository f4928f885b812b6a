#include "resources9_game.h"
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>

void Report(const char* format, ...) {
  FILE* report = std::fopen("report.txt", "a");
  if (!report) return;
  va_list args;
  va_start(args, format);
  std::vfprintf(report, format, args);
  va_end(args);
  std::fputc('\n', report);
  std::fclose(report);  // every line reaches the file even if a later step crashes
}

namespace {
typedef IDirect3D9*(WINAPI* Create9Fn)(UINT);

HMODULE LoadDirect3D9(const char* which) {
  if (std::strcmp(which, "system") != 0) return LoadLibraryA(which);
  char path[MAX_PATH];
  UINT length = GetSystemDirectoryA(path, MAX_PATH);
  // The appended name takes 9 characters plus a terminator, so the longest accepted length, 249,
  // fills 259 of the 260 bytes. A return of MAX_PATH or more means the directory did not fit.
  if (length == 0 || length >= MAX_PATH - 10) return nullptr;
  std::strcat(path, "\\d3d9.dll");
  return LoadLibraryA(path);
}

HWND MakeWindow() {
  WNDCLASSA windowClass = {};
  windowClass.lpfnWndProc = DefWindowProcA;
  windowClass.hInstance = GetModuleHandleA(nullptr);
  windowClass.lpszClassName = "Resources9Game";
  RegisterClassA(&windowClass);
  return CreateWindowA("Resources9Game", "resources9", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 96, 96, nullptr,
                       nullptr, windowClass.hInstance, nullptr);
}
}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return 2;
  HMODULE library = LoadDirect3D9(argv[1]);
  Create9Fn create = library ? reinterpret_cast<Create9Fn>(
                                   reinterpret_cast<void*>(GetProcAddress(library, "Direct3DCreate9")))
                             : nullptr;
  IDirect3D9* d3d = create ? create(D3D_SDK_VERSION) : nullptr;
  if (!d3d) {
    Report("create9 failed");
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
  pp.EnableAutoDepthStencil = TRUE;
  pp.AutoDepthStencilFormat = D3DFMT_D24S8;
  IDirect3DDevice9* device = nullptr;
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
    else if (scenario == "shaders") RunShaders(device);
    else if (scenario == "orphan") {
      RunOrphan(device);
      device = nullptr;
    } else if (scenario == "readback") RunReadback(device);
    else if (scenario == "vendorformats") RunVendorFormats(device);
    else if (scenario == "vendorprobe") RunVendorProbe(device);
    else if (scenario == "shutdown") {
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
