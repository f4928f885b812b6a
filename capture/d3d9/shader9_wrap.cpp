#include "shader9_wrap.h"
#include <unordered_map>
#include "device9_intercept.h"
#include "shader9_intercept.h"
#include "state_block9_intercept.h"
#include "vertex_declaration9_intercept.h"

namespace {
struct LiveCounted {
  IUnknown* interfacePart;
  uint32_t id;
};

struct LiveIntercept {
  IUnknown* real;
  uint32_t id;
  const GUID* kind;
};

// Never destroyed: intercepts may still be released while the process winds down.
std::unordered_map<IUnknown*, LiveCounted>& LiveCounted9() {
  static auto* live = new std::unordered_map<IUnknown*, LiveCounted>();
  return *live;
}

// The same intercepts by the pointer the game holds: a game may pass one whose method table it
// has overwritten (the runtime never calls through it), so these are told without a call.
std::unordered_map<IUnknown*, LiveIntercept>& LiveByInterface9() {
  static auto* live = new std::unordered_map<IUnknown*, LiveIntercept>();
  return *live;
}

template <class T>
T* HandOutCounted(T* real) {
  IUnknown* part = FindCounted9(real);
  if (!part) return real;
  InterceptFromInterface(part)->internalAddRef();  // one more reference on the real object too
  real->Release();                                 // so the runtime's reference goes back
  return static_cast<T*>(part);
}

}  // namespace

IDirect3DVertexShader9* WrapVertexShader9(D3DDev9* device, IDirect3DVertexShader9* real) {
  return AdoptNew<VS9>(real, Wraps9::OwnerOf(device));
}

IDirect3DPixelShader9* WrapPixelShader9(D3DDev9* device, IDirect3DPixelShader9* real) {
  return AdoptNew<PS9>(real, Wraps9::OwnerOf(device));
}

IDirect3DVertexDeclaration9* WrapVertexDeclaration9(D3DDev9* device, IDirect3DVertexDeclaration9* real) {
  return AdoptNew<VDecl9>(real, Wraps9::OwnerOf(device));
}

IDirect3DStateBlock9* WrapStateBlock9(D3DDev9* device, IDirect3DStateBlock9* real) {
  return AdoptNew<SB9>(real, Wraps9::OwnerOf(device));
}

// VS9 and PS9 answer the same private identifier, so both kinds are tried.
bool Shader9Parts(IUnknown* intercept, uint32_t* id, IUnknown** real) {
  return CountedIntercept9Parts<IDirect3DVertexShader9>(intercept, id, real) ||
         CountedIntercept9Parts<IDirect3DPixelShader9>(intercept, id, real);
}

bool Declaration9Parts(IUnknown* intercept, uint32_t* id, IUnknown** real) {
  return CountedIntercept9Parts<IDirect3DVertexDeclaration9>(intercept, id, real);
}

void RememberCounted9(IUnknown* real, IUnknown* interfacePart, InterceptBase* intercept, const GUID& kind) {
  CaptureCallGuard lock;
  LiveCounted9()[real] = LiveCounted{interfacePart, intercept->objectId()};
  LiveByInterface9()[interfacePart] = LiveIntercept{real, intercept->objectId(), &kind};
}

void ForgetCounted9(IUnknown* real, IUnknown* interfacePart) {
  CaptureCallGuard lock;
  auto found = LiveCounted9().find(real);
  if (found != LiveCounted9().end() && found->second.interfacePart == interfacePart) LiveCounted9().erase(found);
  LiveByInterface9().erase(interfacePart);
}

bool UnwrapLiveCounted9(IUnknown** object, const GUID& kind, uint32_t* id) {
  CaptureCallGuard lock;
  auto found = LiveByInterface9().find(*object);
  if (found == LiveByInterface9().end() || *found->second.kind != kind) return false;
  *object = found->second.real;
  *id = found->second.id;
  return true;
}

IUnknown* FindCounted9(IUnknown* real) {
  if (!real) return nullptr;
  CaptureCallGuard lock;
  auto found = LiveCounted9().find(real);
  return found == LiveCounted9().end() ? nullptr : found->second.interfacePart;
}

IDirect3DVertexShader9* HandOutVertexShader9(IDirect3DVertexShader9* real) { return HandOutCounted(real); }

IDirect3DPixelShader9* HandOutPixelShader9(IDirect3DPixelShader9* real) { return HandOutCounted(real); }

IDirect3DVertexDeclaration9* HandOutVertexDeclaration9(IDirect3DVertexDeclaration9* real) {
  return HandOutCounted(real);
}
