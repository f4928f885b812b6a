// The Direct3D 9 vertex and pixel shaders the game holds (VS9, PS9): counted intercepts whose
// one method of their own, GetFunction, is recorded and forwarded.
#pragma once
#include "counted_intercept9.h"

template <class Interface>
class Shader9Intercept : public CountedIntercept9<Interface> {
 public:
  // The function tokens are the game's to read; they are not recorded.
  HRESULT STDMETHODCALLTYPE GetFunction(void* pData, UINT* pSizeOfData) override {
    CaptureCallGuard lock;
    this->recordCall(CmdGetFunction);
    return this->real()->GetFunction(pData, pSizeOfData);
  }

 protected:
  Shader9Intercept(const GUID& publicInterfaceId, Interface* real, const Owner9& owner)
      : CountedIntercept9<Interface>(publicInterfaceId, IID_InterceptShader9, real, owner) {}
};

class VS9 final : public Shader9Intercept<IDirect3DVertexShader9> {
 public:
  // Takes over the reference that CreateVertexShader returned.
  VS9(IDirect3DVertexShader9* real, const Owner9& owner)
      : Shader9Intercept(IID_IDirect3DVertexShader9, real, owner) {}
};

class PS9 final : public Shader9Intercept<IDirect3DPixelShader9> {
 public:
  // Takes over the reference that CreatePixelShader returned.
  PS9(IDirect3DPixelShader9* real, const Owner9& owner) : Shader9Intercept(IID_IDirect3DPixelShader9, real, owner) {}
};
