// Device9Replay: scenes, clears and draws.
#include "device9_replay.h"

namespace {
D3DPRIMITIVETYPE Primitive(uint32_t type) { return static_cast<D3DPRIMITIVETYPE>(type); }
}  // namespace

int32_t Device9Replay::beginScene(const BeginScenePayload&) { return realDevice_->BeginScene(); }

int32_t Device9Replay::endScene(const EndScenePayload&) { return realDevice_->EndScene(); }

// No rectangles recorded: a null pointer, the whole viewport, as at capture.
int32_t Device9Replay::clear(const ClearPayload& p) {
  const D3DRECT* rects = p.Count ? static_cast<const D3DRECT*>(p.Rects) : nullptr;
  return realDevice_->Clear(p.Count, rects, p.Flags, p.Color, p.Z, p.Stencil);
}

int32_t Device9Replay::drawPrimitive(const DrawPrimitivePayload& p) {
  return realDevice_->DrawPrimitive(Primitive(p.PrimitiveType), p.StartVertex, p.PrimitiveCount);
}

// BaseVertexIndex is signed; its u32 form carries the two's complement.
int32_t Device9Replay::drawIndexedPrimitive(const DrawIndexedPrimitivePayload9& p) {
  return realDevice_->DrawIndexedPrimitive(Primitive(p.PrimitiveType), static_cast<INT>(p.BaseVertexIndex),
                                           p.MinVertexIndex, p.NumVertices, p.StartIndex, p.PrimitiveCount);
}

// The block holds the stream format's vertex count (more than Direct3D draws for strips and
// fans); the real call reads only what it draws.
int32_t Device9Replay::drawPrimitiveUP(const DrawPrimitiveUPPayload& p) {
  return realDevice_->DrawPrimitiveUP(Primitive(p.PrimitiveType), p.PrimitiveCount, p.Vertices,
                                      p.VertexStreamZeroStride);
}
