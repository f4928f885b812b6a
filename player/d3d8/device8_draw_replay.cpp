// Device8Replay: scenes, clears and draws.
#include "device8_replay.h"

namespace {
D3DPRIMITIVETYPE Primitive(uint32_t type) { return static_cast<D3DPRIMITIVETYPE>(type); }
}  // namespace

int32_t Device8Replay::beginScene(const BeginScenePayload&) { return real_->BeginScene(); }

int32_t Device8Replay::endScene(const EndScenePayload&) { return real_->EndScene(); }

// No rectangles recorded: the whole viewport, as at capture.
int32_t Device8Replay::clear(const ClearPayload& p) {
  return real_->Clear(p.Count, static_cast<const D3DRECT*>(p.Rects), p.Flags, p.Color, p.Z, p.Stencil);
}

int32_t Device8Replay::drawPrimitive(const DrawPrimitivePayload& p) {
  return real_->DrawPrimitive(Primitive(p.PrimitiveType), p.StartVertex, p.PrimitiveCount);
}

int32_t Device8Replay::drawIndexedPrimitive(const DrawIndexedPrimitivePayload8& p) {
  return real_->DrawIndexedPrimitive(Primitive(p.PrimitiveType), p.MinIndex, p.NumVertices, p.StartIndex,
                                     p.PrimitiveCount);
}

// The block holds the stream format's vertex count (more than Direct3D draws for strips and
// fans); the real call reads only what it draws.
int32_t Device8Replay::drawPrimitiveUP(const DrawPrimitiveUPPayload& p) {
  return real_->DrawPrimitiveUP(Primitive(p.PrimitiveType), p.PrimitiveCount, p.Vertices, p.VertexStreamZeroStride);
}
