// D3DDev9: scenes, clears, draws, patches and Present with its frame records.
#include "device9_intercept.h"
#include "../benchmark_marker.h"
#include "records/device9_payloads.h"

// Follows the pattern of the plain calls here: the guard is held until the return, the record goes
// out first, then the real call runs. A call that fails in the runtime therefore still has its
// record, and the game gets the failure code.
HRESULT D3DDev9::BeginScene() {
  CaptureCallGuard lock;
  recordPayload(BeginScenePayload{});
  return real_->BeginScene();
}

HRESULT D3DDev9::EndScene() {
  CaptureCallGuard lock;
  recordPayload(EndScenePayload{});
  return real_->EndScene();
}

// Direct3D clears the whole viewport for rectangles it was not given, so such a call is
// recorded with none; the replay then clears what the capture cleared.
HRESULT D3DDev9::Clear(DWORD Count, const D3DRECT* pRects, DWORD Flags, D3DCOLOR Color, float Z, DWORD Stencil) {
  CaptureCallGuard lock;
  // Only the recorded count is adjusted. With Count 3 and a null pRects the record says 0
  // rectangles, while the runtime still receives 3 and null as the game passed them.
  recordPayload(ClearPayload{pRects ? Count : 0, pRects, Flags, Color, Z, Stencil});
  return real_->Clear(Count, pRects, Flags, Color, Z, Stencil);
}

HRESULT D3DDev9::Present(const RECT* pSourceRect, const RECT* pDestRect, HWND hDestWindowOverride,
                         const RGNDATA* pDirtyRegion) {
  CaptureCallGuard lock;
  // The silent path must leave before RecordPresentBegin, so that neither frame record, payload
  // nor marker square is produced; the game's Present still happens.
  if (silent()) return real_->Present(pSourceRect, pDestRect, hDestWindowOverride, pDirtyRegion);
  RecordPresentBegin();
  recordPayload(PresentPayload{});
  // The square has to be drawn before the real Present, or it would miss the image about to be
  // shown.
  if (BenchmarkMarker::isOn()) clearMarkerSquare();
  // The result is held back so that RecordPresentEnd also runs after a failed Present; each begin
  // record here gets its end.
  HRESULT hr = real_->Present(pSourceRect, pDestRect, hDestWindowOverride, pDirtyRegion);
  RecordPresentEnd();
  return hr;
}

// Shows the user that a benchmark section is open; not part of the recording.
void D3DDev9::clearMarkerSquare() {
  // D3DRECT holds two corners, not a size. Because the first corner is 0, 0, SquareSize serves as
  // both the right and the bottom edge.
  const D3DRECT square = {0, 0, BenchmarkMarker::SquareSize, BenchmarkMarker::SquareSize};
  // Goes to real_ and not through Clear, which would write a ClearPayload. D3DCLEAR_TARGET alone
  // leaves depth and stencil untouched, so the 0.0f and 0 have no effect.
  real_->Clear(1, &square, D3DCLEAR_TARGET, BenchmarkMarker::SquareColor, 0.0f, 0);
}

HRESULT D3DDev9::DrawPrimitive(D3DPRIMITIVETYPE PrimitiveType, UINT StartVertex, UINT PrimitiveCount) {
  CaptureCallGuard lock;
  // The vertices come from the bound streams, so the range is enough: a triangle list with
  // StartVertex 6 and PrimitiveCount 2 reads vertices 6 to 11.
  recordPayload(DrawPrimitivePayload{U(PrimitiveType), StartVertex, PrimitiveCount});
  return real_->DrawPrimitive(PrimitiveType, StartVertex, PrimitiveCount);
}

HRESULT D3DDev9::DrawIndexedPrimitive(D3DPRIMITIVETYPE PrimitiveType, INT BaseVertexIndex, UINT MinVertexIndex,
                                      UINT NumVertices, UINT startIndex, UINT primCount) {
  CaptureCallGuard lock;
  recordPayload(DrawIndexedPrimitivePayload9{U(PrimitiveType), U(BaseVertexIndex), MinVertexIndex, NumVertices,
                                             startIndex, primCount});
  return real_->DrawIndexedPrimitive(PrimitiveType, BaseVertexIndex, MinVertexIndex, NumVertices, startIndex,
                                     primCount);
}

HRESULT D3DDev9::DrawPrimitiveUP(D3DPRIMITIVETYPE PrimitiveType, UINT PrimitiveCount,
                                 const void* pVertexStreamZeroData, UINT VertexStreamZeroStride) {
  CaptureCallGuard lock;
  // The vertices lie in the game's own memory, which it may reuse after the call, so the record is
  // given the pointer now. Type, count and stride determine the size: 2 triangles of a list at
  // stride 20 are 6 vertices, 120 bytes.
  recordPayload(
      DrawPrimitiveUPPayload{U(PrimitiveType), PrimitiveCount, VertexStreamZeroStride, pVertexStreamZeroData});
  return real_->DrawPrimitiveUP(PrimitiveType, PrimitiveCount, pVertexStreamZeroData, VertexStreamZeroStride);
}

HRESULT D3DDev9::DrawIndexedPrimitiveUP(D3DPRIMITIVETYPE PrimitiveType, UINT MinVertexIndex, UINT NumVertices,
                                        UINT PrimitiveCount, const void* pIndexData, D3DFORMAT IndexDataFormat,
                                        const void* pVertexStreamZeroData, UINT VertexStreamZeroStride) {
  CaptureCallGuard lock;
  recordPayload(DrawIndexedPrimitiveUPPayload{});
  logUnimplemented("D3DDev9::DrawIndexedPrimitiveUP: Unimplemented");
  return real_->DrawIndexedPrimitiveUP(PrimitiveType, MinVertexIndex, NumVertices, PrimitiveCount, pIndexData,
                                       IndexDataFormat, pVertexStreamZeroData, VertexStreamZeroStride);
}

HRESULT D3DDev9::DrawRectPatch(UINT Handle, const float* pNumSegs, const D3DRECTPATCH_INFO* pRectPatchInfo) {
  CaptureCallGuard lock;
  recordPayload(DrawRectPatchPayload{});
  logUnimplemented("D3DDev9::DrawRectPatch: Unimplemented");
  return real_->DrawRectPatch(Handle, pNumSegs, pRectPatchInfo);
}

HRESULT D3DDev9::DrawTriPatch(UINT Handle, const float* pNumSegs, const D3DTRIPATCH_INFO* pTriPatchInfo) {
  CaptureCallGuard lock;
  recordPayload(DrawTriPatchPayload{});
  logUnimplemented("D3DDev9::DeleteTriPatch: Unimplemented");
  return real_->DrawTriPatch(Handle, pNumSegs, pTriPatchInfo);
}

HRESULT D3DDev9::DeletePatch(UINT Handle) {
  CaptureCallGuard lock;
  recordPayload(DeletePatchPayload{});
  logUnimplemented("D3DDev9::DeletePatch: Unimplemented");
  return real_->DeletePatch(Handle);
}
