// A Direct3D 8 game that imports Direct3DCreate8 statically, as most games do: the loader binds
// it to whatever d3d8.dll the game folder holds. Writes "report.txt" with what it received.
#include <d3d8.h>
#include <cstdio>

int main() {
  IDirect3D8* d3d = Direct3DCreate8(220);
  HMODULE tamsel = GetModuleHandleA("Tamsel.dll");
  HMODULE owner = nullptr;
  if (d3d)
    GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                       *reinterpret_cast<LPCSTR*>(d3d), &owner);
  FILE* report = std::fopen("report.txt", "a");
  if (report) {
    std::fprintf(report, "static8 null=%d wrapped=%d adapters=%u\n", d3d == nullptr, tamsel && owner == tamsel,
                 d3d ? d3d->GetAdapterCount() : 0u);
    std::fclose(report);
  }
  if (d3d) d3d->Release();
  return 0;
}
