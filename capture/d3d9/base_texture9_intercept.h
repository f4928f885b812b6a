// The methods that the three Direct3D 9 texture classes add to the generic base-texture layer:
// the automatic mipmap generation of IDirect3DBaseTexture9, which Direct3D 8 does not have.
#pragma once
#include "resource9_wrap.h"

template <class Interface>
class BaseTexture9Intercept : public BaseTextureIntercept<Interface, Api9> {
 public:
  HRESULT STDMETHODCALLTYPE SetAutoGenFilterType(D3DTEXTUREFILTERTYPE FilterType) override {
    CaptureCallGuard lock;
    SetAutoGenFilterTypePayload p;
    p.FilterType = FilterType;
    this->record(p);
    return this->real()->SetAutoGenFilterType(FilterType);
  }
  D3DTEXTUREFILTERTYPE STDMETHODCALLTYPE GetAutoGenFilterType() override {
    CaptureCallGuard lock;
    this->recordCall(CmdGetAutoGenFilterType);
    return this->real()->GetAutoGenFilterType();
  }
  void STDMETHODCALLTYPE GenerateMipSubLevels() override {
    CaptureCallGuard lock;
    this->recordCall(CmdGenerateMipSubLevels);
    this->real()->GenerateMipSubLevels();
  }

 protected:
  BaseTexture9Intercept(const GUID& publicInterfaceId, Interface* real, const Owner9& owner)
      : BaseTextureIntercept<Interface, Api9>(publicInterfaceId, real, owner) {}
};
