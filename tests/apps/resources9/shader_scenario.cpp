// Vertex and pixel shaders, vertex declarations and state blocks: counts, queries, their own
// methods, GetDevice, and a shader the device keeps bound after the game let it go.
#include <d3dx9.h>
#include "resources9_game.h"

namespace {

// Compares addresses only and dereferences nothing, so it also works on a pointer whose reference
// has been given up. The int result suits the %d fields of the report.
int Same(const void* a, const void* b) { return a == b ? 1 : 0; }

// The caller owns the returned buffer and must release it; null means assembly failed. The message
// buffer is dropped unread, and it is checked apart from the result because warnings can come with
// a success.
ID3DXBuffer* Assemble(const char* source) {
  ID3DXBuffer* tokens = nullptr;
  ID3DXBuffer* errors = nullptr;
  HRESULT hr = D3DXAssembleShader(source, static_cast<UINT>(strlen(source)), nullptr, nullptr, 0, &tokens, &errors);
  if (errors) errors->Release();
  return SUCCEEDED(hr) ? tokens : nullptr;
}

const char* const VertexSource = "vs_1_1\ndcl_position v0\nmov oPos, v0\n";
// Writes the constant (1, 0, 0, 1), opaque red, to the first render target, so the shader needs no
// inputs or textures.
const char* const PixelSource = "ps_2_0\ndef c0, 1.0, 0.0, 0.0, 1.0\nmov oC0, c0\n";

// The colour starts at byte 12 because the three floats before it take 3 * 4 bytes. The array has
// three entries counting the end marker, which CreateVertexDeclaration needs to find its length.
const D3DVERTEXELEMENT9 Elements[] = {
    {0, 0, D3DDECLTYPE_FLOAT3, D3DDECLMETHOD_DEFAULT, D3DDECLUSAGE_POSITION, 0},
    {0, 12, D3DDECLTYPE_D3DCOLOR, D3DDECLMETHOD_DEFAULT, D3DDECLUSAGE_COLOR, 0},
    D3DDECL_END()};

// The methods of IUnknown and GetDevice, alike on all four kinds.
template <class T>
void Common(IDirect3DDevice9* device, const char* name, T* object, REFIID own, REFIID other) {
  IUnknown* answer = nullptr;
  HRESULT ownHr = object->QueryInterface(own, reinterpret_cast<void**>(&answer));
  // Compared before the release below; a successful query added a reference that has to be given
  // back to keep the object's count unchanged.
  int ownSame = Same(answer, object);
  if (answer) answer->Release();
  // Cleared so that a failed second query that leaves the pointer alone cannot make the first
  // answer be released twice.
  answer = nullptr;
  HRESULT otherHr = object->QueryInterface(other, reinterpret_cast<void**>(&answer));
  if (answer) answer->Release();
  IDirect3DDevice9* owner = nullptr;
  HRESULT deviceHr = object->GetDevice(&owner);
  int deviceSame = Same(owner, device);
  if (owner) owner->Release();
  // The references taken above are already returned, so this pair shows the count the object came
  // in with: one held reference should read addref=2 release=1.
  ULONG added = object->AddRef();
  ULONG released = object->Release();
  Report("shaders %s query=0x%08lx,%d other=0x%08lx device=0x%08lx,%d addref=%lu release=%lu", name, ownHr, ownSame,
         otherHr, deviceHr, deviceSame, added, released);
}

void Shaders(IDirect3DDevice9* device) {
  ID3DXBuffer* vertexTokens = Assemble(VertexSource);
  ID3DXBuffer* pixelTokens = Assemble(PixelSource);
  if (!vertexTokens || !pixelTokens) return Report("shaders assemble failed");
  IDirect3DVertexShader9* vs = nullptr;
  IDirect3DPixelShader9* ps = nullptr;
  HRESULT vsHr = device->CreateVertexShader(static_cast<const DWORD*>(vertexTokens->GetBufferPointer()), &vs);
  HRESULT psHr = device->CreatePixelShader(static_cast<const DWORD*>(pixelTokens->GetBufferPointer()), &ps);
  Report("shaders create vs=0x%08lx ps=0x%08lx", vsHr, psHr);
  if (!vs || !ps) return;
  Common(device, "vs", vs, IID_IDirect3DVertexShader9, IID_IDirect3DPixelShader9);
  Common(device, "ps", ps, IID_IDirect3DPixelShader9, IID_IDirect3DVertexShader9);
  UINT vsSize = 0, psSize = 0;
  // A null destination asks for the size alone. The report then compares lengths with the
  // assembled token buffers, not the bytes themselves.
  vs->GetFunction(nullptr, &vsSize);
  ps->GetFunction(nullptr, &psSize);
  Report("shaders function vs=%d ps=%d", vsSize == vertexTokens->GetBufferSize() ? 1 : 0,
         psSize == pixelTokens->GetBufferSize() ? 1 : 0);

  // Bound, then released by the game: the device hands the same shader back.
  device->SetVertexShader(vs);
  // Gives up the creation reference while the shader is bound, so from here the device's binding
  // is what keeps it alive. The vs pointer is used below only as an address to compare.
  vs->Release();
  IDirect3DVertexShader9* bound = nullptr;
  HRESULT getHr = device->GetVertexShader(&bound);
  Report("shaders bound get=0x%08lx same=%d", getHr, Same(bound, vs));
  // Unbinding comes first, so the reference returned by GetVertexShader is the last one and its
  // release ends the shader.
  device->SetVertexShader(nullptr);
  if (bound) bound->Release();
  // The pixel shader was never bound and Common balances its references, so this gives back the
  // creation reference and the count should be 0.
  Report("shaders ps release=%lu", ps->Release());
  vertexTokens->Release();
  pixelTokens->Release();
}

void Declarations(IDirect3DDevice9* device) {
  IDirect3DVertexDeclaration9* decl = nullptr;
  HRESULT hr = device->CreateVertexDeclaration(Elements, &decl);
  Report("shaders decl create=0x%08lx", hr);
  if (!decl) return;
  Common(device, "decl", decl, IID_IDirect3DVertexDeclaration9, IID_IDirect3DVertexShader9);
  UINT count = 0;
  // With a null array the call only fills in the number of elements, end marker included.
  HRESULT countHr = decl->GetDeclaration(nullptr, &count);
  ULONG left = decl->Release();
  Report("shaders decl elements=0x%08lx,%u release=%lu", countHr, count, left);
}

void StateBlocks(IDirect3DDevice9* device) {
  IDirect3DStateBlock9* all = nullptr;
  HRESULT created = device->CreateStateBlock(D3DSBT_ALL, &all);
  // Between begin and end, state calls are recorded into the new block instead of being applied to
  // the device, so lighting does not change until Apply below.
  HRESULT begun = device->BeginStateBlock();
  device->SetRenderState(D3DRS_LIGHTING, FALSE);
  IDirect3DStateBlock9* recorded = nullptr;
  HRESULT ended = device->EndStateBlock(&recorded);
  Report("shaders stateblock create=0x%08lx begin=0x%08lx end=0x%08lx", created, begun, ended);
  if (!all || !recorded) return;
  Common(device, "stateblock", all, IID_IDirect3DStateBlock9, IID_IDirect3DVertexDeclaration9);
  // Capture refreshes the full block from the device's current state, before Apply switches
  // lighting off. Nothing restores lighting, so it stays off for whatever runs next on this
  // device.
  HRESULT captured = all->Capture();
  HRESULT applied = recorded->Apply();
  ULONG allLeft = all->Release();
  ULONG recordedLeft = recorded->Release();
  Report("shaders stateblock capture=0x%08lx apply=0x%08lx release=%lu,%lu", captured, applied, allLeft, recordedLeft);
}

// A second device straight from the system runtime, never seen by the capture.
IDirect3DDevice9* OwnDevice(IDirect3DDevice9* device, IDirect3D9** d3d) {
  char path[MAX_PATH];
  UINT length = GetSystemDirectoryA(path, MAX_PATH);
  // Leaves *d3d untouched on this path, so the caller must have set it to null beforehand. On
  // later failures *d3d may hold an interface that the caller still has to release.
  if (length == 0 || length >= MAX_PATH - 10) return nullptr;
  strcat(path, "\\d3d9.dll");
  HMODULE system = LoadLibraryA(path);
  typedef IDirect3D9*(WINAPI * Create9Fn)(UINT);
  Create9Fn create =
      system ? reinterpret_cast<Create9Fn>(reinterpret_cast<void*>(GetProcAddress(system, "Direct3DCreate9"))) : nullptr;
  *d3d = create ? create(D3D_SDK_VERSION) : nullptr;
  if (!*d3d) return nullptr;
  D3DDEVICE_CREATION_PARAMETERS creation = {};
  device->GetCreationParameters(&creation);
  D3DPRESENT_PARAMETERS pp = {};
  pp.BackBufferWidth = 16;
  pp.BackBufferHeight = 16;
  pp.BackBufferFormat = D3DFMT_X8R8G8B8;
  pp.SwapEffect = D3DSWAPEFFECT_DISCARD;
  // Borrows the focus window of the game's device, so no second window is needed; this device is
  // only there to create objects and never presents.
  pp.hDeviceWindow = creation.hFocusWindow;
  pp.Windowed = TRUE;
  IDirect3DDevice9* own = nullptr;
  (*d3d)->CreateDevice(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, creation.hFocusWindow, D3DCREATE_SOFTWARE_VERTEXPROCESSING,
                       &pp, &own);
  return own;
}

// Shaders and a declaration of that other device, set on the game's device: the capture cannot
// name them, but the runtime gets them and the getters hand them back.
void ForeignObjects(IDirect3DDevice9* device) {
  IDirect3D9* d3d = nullptr;
  IDirect3DDevice9* own = OwnDevice(device, &d3d);
  ID3DXBuffer* vertexTokens = Assemble(VertexSource);
  ID3DXBuffer* pixelTokens = Assemble(PixelSource);
  IDirect3DVertexShader9* vs = nullptr;
  IDirect3DPixelShader9* ps = nullptr;
  IDirect3DVertexDeclaration9* decl = nullptr;
  // If anything needed is missing, the three pointers stay null and every such failure ends in the
  // single check below.
  if (own && vertexTokens && pixelTokens) {
    own->CreateVertexShader(static_cast<const DWORD*>(vertexTokens->GetBufferPointer()), &vs);
    own->CreatePixelShader(static_cast<const DWORD*>(pixelTokens->GetBufferPointer()), &ps);
    own->CreateVertexDeclaration(Elements, &decl);
  }
  if (!vs || !ps || !decl) {
    Report("shaders foreign create failed");
  } else {
    HRESULT setVs = device->SetVertexShader(vs);
    HRESULT setPs = device->SetPixelShader(ps);
    HRESULT setDecl = device->SetVertexDeclaration(decl);
    // Starting from null makes a getter that fails without writing its output show up as 0 in the
    // back= fields.
    IDirect3DVertexShader9* gotVs = nullptr;
    IDirect3DPixelShader9* gotPs = nullptr;
    IDirect3DVertexDeclaration9* gotDecl = nullptr;
    device->GetVertexShader(&gotVs);
    device->GetPixelShader(&gotPs);
    device->GetVertexDeclaration(&gotDecl);
    Report("shaders foreign set=0x%08lx,0x%08lx,0x%08lx back=%d,%d,%d", setVs, setPs, setDecl, Same(gotVs, vs),
           Same(gotPs, ps), Same(gotDecl, decl));
    if (gotVs) gotVs->Release();
    if (gotPs) gotPs->Release();
    if (gotDecl) gotDecl->Release();
    // Clears the bindings before the objects and their device are released, so the game's device
    // keeps no reference to them.
    device->SetVertexShader(nullptr);
    device->SetPixelShader(nullptr);
    device->SetVertexDeclaration(nullptr);
  }
  // Reached on success and failure alike, hence the null checks. Objects go before the device that
  // made them, and that device before its IDirect3D9.
  if (vs) vs->Release();
  if (ps) ps->Release();
  if (decl) decl->Release();
  if (vertexTokens) vertexTokens->Release();
  if (pixelTokens) pixelTokens->Release();
  if (own) own->Release();
  if (d3d) d3d->Release();
}

}  // namespace

void RunShaders(IDirect3DDevice9* device) {
  Shaders(device);
  Declarations(device);
  StateBlocks(device);
  ForeignObjects(device);
}
