// D3D8Dev: scenes, clears, draws and Present with its frame records.
#include "device8_intercept.h"
#include "../benchmark_marker.h"
#include "records/device8_payloads.h"

// The record comes before the real call, so a scene start that the runtime refuses is recorded
// too; the game gets the runtime's result unchanged.
HRESULT D3D8Dev::BeginScene() {
  CaptureCallGuard lock;
  recordPayload(BeginScenePayload{});
  return real_->BeginScene();
}

HRESULT D3D8Dev::EndScene() {
  CaptureCallGuard lock;
  recordPayload(EndScenePayload{});
  return real_->EndScene();
}

// Direct3D clears the whole viewport for rectangles it was not given, so such a call is
// recorded with none; the replay then clears what the capture cleared.
HRESULT D3D8Dev::Clear(DWORD Count, const D3DRECT* pRects, DWORD Flags, D3DCOLOR Color, float Z, DWORD Stencil) {
  CaptureCallGuard lock;
  // With pRects null, a Count of 3 is recorded as 0, while the real call below still receives the
  // 3.
  recordPayload(ClearPayload{pRects ? Count : 0, pRects, Flags, Color, Z, Stencil});
  return real_->Clear(Count, pRects, Flags, Color, Z, Stencil);
}

HRESULT D3D8Dev::Present(const RECT* pSourceRect, const RECT* pDestRect, HWND hDestWindowOverride,
                         const RGNDATA* pDirtyRegion) {
  CaptureCallGuard lock;
  // A silent device also skips the Scroll Lock test in RecordPresentEnd, so its Present can't
  // toggle the marker, and it draws no square even while the marker is on.
  if (silent()) return real_->Present(pSourceRect, pDestRect, hDestWindowOverride, pDirtyRegion);
  RecordPresentBegin();
  recordPayload(PresentPayload{});
  // The square has to be cleared before the real Present to be part of the image being shown. The
  // key is tested only after that call, so the marker state used here comes from an earlier
  // Present: a press that switches the marker on shows its square from the next Present, and the
  // frame whose end switches it off still carries one.
  if (BenchmarkMarker::isOn()) clearMarkerSquare();
  HRESULT hr = real_->Present(pSourceRect, pDestRect, hDestWindowOverride, pDirtyRegion);
  // hr is not tested first: a failed Present also ends its recorded frame, so the present-begin
  // counter written above is still followed by a frame end or marker record.
  RecordPresentEnd();
  return hr;
}

// Shows the user that a benchmark section is open; not part of the recording.
void D3D8Dev::clearMarkerSquare() {
  const D3DRECT square = {0, 0, BenchmarkMarker::SquareSize, BenchmarkMarker::SquareSize};
  // Calling real_ directly bypasses the recording Clear of this class, which keeps the square out
  // of the command stream. The rectangle's right and bottom edges are exclusive, so it covers
  // pixels 0 to 7 each way, as far as the current viewport and render target reach. Only the
  // target flag is given, so the depth and stencil values have no effect.
  real_->Clear(1, &square, D3DCLEAR_TARGET, BenchmarkMarker::SquareColor, 0.0f, 0);
}

HRESULT D3D8Dev::DrawPrimitive(D3DPRIMITIVETYPE PrimitiveType, UINT StartVertex, UINT PrimitiveCount) {
  CaptureCallGuard lock;
  recordPayload(DrawPrimitivePayload{U(PrimitiveType), StartVertex, PrimitiveCount});
  return real_->DrawPrimitive(PrimitiveType, StartVertex, PrimitiveCount);
}

HRESULT D3D8Dev::DrawIndexedPrimitive(D3DPRIMITIVETYPE PrimitiveType, UINT MinIndex, UINT NumVertices,
                                      UINT StartIndex, UINT PrimitiveCount) {
  CaptureCallGuard lock;
  recordPayload(DrawIndexedPrimitivePayload8{U(PrimitiveType), MinIndex, NumVertices, StartIndex, PrimitiveCount});
  return real_->DrawIndexedPrimitive(PrimitiveType, MinIndex, NumVertices, StartIndex, PrimitiveCount);
}

HRESULT D3D8Dev::DrawPrimitiveUP(D3DPRIMITIVETYPE PrimitiveType, UINT PrimitiveCount,
                                 const void* pVertexStreamZeroData, UINT VertexStreamZeroStride) {
  CaptureCallGuard lock;
  // The payload takes the stride before the data pointer, the reverse of the order in the real
  // call below; keep the two lists apart when changing either.
  recordPayload(
      DrawPrimitiveUPPayload{U(PrimitiveType), PrimitiveCount, VertexStreamZeroStride, pVertexStreamZeroData});
  return real_->DrawPrimitiveUP(PrimitiveType, PrimitiveCount, pVertexStreamZeroData, VertexStreamZeroStride);
}

HRESULT D3D8Dev::DrawIndexedPrimitiveUP(D3DPRIMITIVETYPE PrimitiveType, UINT MinVertexIndex, UINT NumVertexIndices,
                                        UINT PrimitiveCount, const void* pIndexData, D3DFORMAT IndexDataFormat,
                                        const void* pVertexStreamZeroData, UINT VertexStreamZeroStride) {
  CaptureCallGuard lock;
  recordPayload(DrawIndexedPrimitiveUPPayload{});
  logUnimplemented("D3D8Dev::DrawIndexedPrimitiveUP: Unimplemented");
  return real_->DrawIndexedPrimitiveUP(PrimitiveType, MinVertexIndex, NumVertexIndices, PrimitiveCount, pIndexData,
                                       IndexDataFormat, pVertexStreamZeroData, VertexStreamZeroStride);
}

HRESULT D3D8Dev::DrawRectPatch(UINT Handle, const float* pNumSegs, const D3DRECTPATCH_INFO* pRectPatchInfo) {
  CaptureCallGuard lock;
  recordPayload(DrawRectPatchPayload{});
  logUnimplemented("D3D8Dev::DrawRectPatch: Unimplemented");
  return real_->DrawRectPatch(Handle, pNumSegs, pRectPatchInfo);
}

HRESULT D3D8Dev::DrawTriPatch(UINT Handle, const float* pNumSegs, const D3DTRIPATCH_INFO* pTriPatchInfo) {
  CaptureCallGuard lock;
  recordPayload(DrawTriPatchPayload{});
  logUnimplemented("D3D8Dev::DeleteTriPatch: Unimplemented");
  return real_->DrawTriPatch(Handle, pNumSegs, pTriPatchInfo);
}

HRESULT D3D8Dev::DeletePatch(UINT Handle) {
  CaptureCallGuard lock;
  recordPayload(DeletePatchPayload{});
  logUnimplemented("D3D8Dev::DeletePatch: Unimplemented");
  return real_->DeletePatch(Handle);
}
