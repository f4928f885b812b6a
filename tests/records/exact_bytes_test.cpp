// The exact bytes that representative records of every family leave in the command and buffer
// streams, written through real compressed stream files.
#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include "record_files.h"
#include "records/all_payloads.h"

namespace {

// One record to write and the bytes it must add to each stream. The position in the list matters,
// since ExpectExactBytes finds a record by the sizes of those before it.
struct ExactCase {
  const char* name;
  std::function<void(StreamFile* const*)> write;
  Bytes command;
  Bytes buffer;
};

// The lambda keeps its own copy of the payload, so a builder can change its local and reuse it for
// the next case. Pointers inside the payload are copied as pointers, and the record is written
// only after the builder has returned, so the arrays they point to are static or at namespace
// scope. mutable lets WriteRecord receive a payload that is not const.
template <class P>
std::function<void(StreamFile* const*)> Record(uint32_t id, P payload) {
  return [id, payload](StreamFile* const* s) mutable { WriteRecord(s, id, payload); };
}

const uint8_t kRiid[16] = {0x1D, 0xD9, 0x1D, 0x81, 0x2D, 0xF9, 0x41, 0x4B,
                           0x87, 0x9D, 0x9E, 0x46, 0x6C, 0x59, 0xF7, 0x6E};

std::vector<ExactCase> GlobalAndTopLevelCases() {
  std::vector<ExactCase> cases;
  cases.push_back({"Direct3DCreate9", Record(0, Direct3DCreate9Payload{32}),
                   ByteList().header(0, 9).u32(32), {}});
  CreateObjectPayload create;
  create.InterfaceId = kRiid;
  cases.push_back({"CreateObject", Record(0, create), ByteList().header(0, 1).append(kRiid, 16), {}});
  cases.push_back({"DestroyObject", Record(0, DestroyObjectPayload{7}), ByteList().header(0, 0).u32(7), {}});
  TimerFrequencyPayload frequency;
  // The eight bytes all differ, so swapped halves or a value cut to 32 bits would change the
  // expected bytes.
  frequency.Frequency = 0x0123456789ABCDEFull;
  cases.push_back({"TimerFrequency", Record(0, frequency), ByteList().header(0, 2).u64(0x0123456789ABCDEFull), {}});
  FrameEndPayload frameEnd;
  frameEnd.Time = 0xFEDCBA9876543210ull;
  cases.push_back({"FrameEnd", Record(0, frameEnd), ByteList().header(0, 3).u64(0xFEDCBA9876543210ull), {}});

  QueryInterfacePayload query;
  query.Riid = kRiid;
  cases.push_back({"QueryInterface", Record(1, query), ByteList().header(1, 16).append(kRiid, 16), {}});
  cases.push_back({"Release", Record(3, ReleasePayload{}), ByteList().header(3, 18), {}});

  CheckDeviceTypePayload check;
  check.Adapter = 0;
  check.DeviceType = 2;
  check.AdapterFormat = 22;
  check.BackBufferFormat = 21;
  check.Windowed = 1;
  cases.push_back({"CheckDeviceType Windowed TRUE and REF as single bytes", Record(1, check),
                   ByteList().header(1, 37).u32(0).u8(2).u32(22).u32(21).u8(1), {}});

  CreateDevicePayload9 device9;
  device9.Adapter = 0;
  device9.DeviceType = 1;
  device9.BehaviorFlags = 0x20;
  device9.Present.BackBufferWidth = 640;
  device9.Present.BackBufferHeight = 480;
  device9.Present.BackBufferFormat = 22;
  device9.Present.BackBufferCount = 1;
  device9.Present.MultiSampleType = 0;
  // 300 is 0x12C, whose low byte is 0x2C, or 44. That is the second of the two u8 values after the
  // back buffer count below; the first is MultiSampleType.
  device9.Present.MultiSampleQuality = 300;
  device9.Present.SwapEffect = 1;
  device9.Present.Windowed = 1;
  device9.Present.EnableAutoDepthStencil = 1;
  device9.Present.AutoDepthStencilFormat = 80;
  device9.Present.Flags = 0;
  device9.Present.FullScreen_RefreshRateInHz = 0;
  device9.Present.PresentationInterval = 0x80000000u;
  cases.push_back({"CreateDevice 9 keeps only the low byte of MultiSampleQuality", Record(1, device9),
                   ByteList().header(1, 44).u32(0).u8(1).u32(0x20)
                       .u32(640).u32(480).u32(22).u32(1).u8(0).u8(44).u32(1).u8(1).u8(1).u32(80)
                       .u32(0).u32(0).u32(0x80000000u), {}});
  // Both versions use code 44, so the code alone does not tell whether the quality byte is there.
  // With the same presentation values, this record is one byte shorter than the version 9 one.
  CreateDevicePayload8 device8;
  device8.Present = device9.Present;
  device8.DeviceType = 1;
  cases.push_back({"CreateDevice 8 has no MultiSampleQuality", Record(1, device8),
                   ByteList().header(1, 44).u32(0).u8(1).u32(0)
                       .u32(640).u32(480).u32(22).u32(1).u8(0).u32(1).u8(1).u8(1).u32(80)
                       .u32(0).u32(0).u32(0x80000000u), {}});
  return cases;
}

std::vector<ExactCase> DeviceCases() {
  std::vector<ExactCase> cases;
  struct Draw { uint32_t start, count; uint16_t code; int width; };
  // StartVertex and PrimitiveCount share one width, set by the larger of the two. 255 and 255 fit
  // u8 (code 160), 255 and 256 need u16 (161), and 65536 pushes even a count of 1 to u32 (162).
  // The primitive type stays a single byte throughout.
  for (Draw d : {Draw{300, 10, 161, 2}, Draw{255, 255, 160, 1}, Draw{255, 256, 161, 2}, Draw{65535, 1, 161, 2},
                 Draw{65536, 1, 162, 4}, Draw{0xFFFFFFFFu, 1, 162, 4}}) {
    DrawPrimitivePayload p;
    p.PrimitiveType = 4;
    p.StartVertex = d.start;
    p.PrimitiveCount = d.count;
    ByteList expected;
    expected.header(2, d.code).u8(4);
    if (d.width == 1) expected.u8(d.start).u8(d.count);
    else if (d.width == 2) expected.u16(d.start).u16(d.count);
    else expected.u32(d.start).u32(d.count);
    cases.push_back({"DrawPrimitive width boundaries", Record(2, p), expected, {}});
  }

  DrawIndexedPrimitivePayload8 indexed8;
  indexed8.PrimitiveType = 4;
  // 300 does not fit a byte, so all four values are written as u16, including the two zeros and
  // the 100.
  indexed8.NumVertices = 300;
  indexed8.PrimitiveCount = 100;
  cases.push_back({"DrawIndexedPrimitive 8 with four u16 values", Record(2, indexed8),
                   ByteList().header(2, 164).u8(4).u16(0).u16(300).u16(0).u16(100), {}});
  DrawIndexedPrimitivePayload9 indexed9;
  indexed9.PrimitiveType = 4;
  // As an unsigned value -1 is 0xFFFFFFFF, so the width rule picks the u32 form for all five
  // values although the other four would fit a byte.
  indexed9.BaseVertexIndex = static_cast<uint32_t>(-1);
  indexed9.NumVertices = 3;
  indexed9.PrimitiveCount = 1;
  cases.push_back({"DrawIndexedPrimitive 9 with a negative base takes u32", Record(2, indexed9),
                   ByteList().header(2, 165).u8(4).u32(0xFFFFFFFFu).u32(0).u32(3).u32(0).u32(1), {}});

  ProcessVerticesPayload process;
  process.SrcStartIndex = 1;
  process.DestIndex = 2;
  process.VertexCount = 3;
  process.DestBuffer = 9;
  process.Flags = 1;
  cases.push_back({"ProcessVertices small values still u16", Record(2, process),
                   ByteList().header(2, 169).u16(1).u16(2).u16(3).u32(9).u32(1), {}});
  // 65536 is one more than u16 can hold, so the three index and count values widen together.
  // DestBuffer and Flags are u32 in both forms. The case pushed before keeps its count of 3,
  // because Record copied the payload.
  process.VertexCount = 65536;
  cases.push_back({"ProcessVertices wide", Record(2, process),
                   ByteList().header(2, 170).u32(1).u32(2).u32(65536).u32(9).u32(1), {}});

  static const Bytes matrix = Pattern(64, 1);
  SetTransformPayload view;
  view.State = 2;
  view.Matrix = matrix.data();
  cases.push_back({"SetTransform view", Record(2, view), ByteList().header(2, 112).u8(2).append(matrix), {}});
  SetTransformPayload world1 = view;
  // World matrices start at state 256, which does not fit the state byte. They have their own
  // code, 113, and the byte holds the index instead: 257 - 256 = 1.
  world1.State = 257;
  cases.push_back({"SetTransform world matrix 1", Record(2, world1), ByteList().header(2, 113).u8(1).append(matrix), {}});

  ClearPayload clearAll;
  // Each bit of Flags announces one value: 1 for Color, 2 for Z and 4 for Stencil, so 7 writes all
  // three, in that order. A reader needs Flags before it can tell how many bytes follow.
  clearAll.Flags = 7;
  clearAll.Color = 0xFF00FF00u;
  clearAll.Z = 1.0f;
  clearAll.Stencil = 5;
  cases.push_back({"Clear with all three values", Record(2, clearAll),
                   ByteList().header(2, 104).u32(0).u8(7).u32(0xFF00FF00u).f32(1.0f).u32(5), {}});
  ClearPayload clearNone;
  clearNone.Color = 0x12345678;  // not announced by Flags, so not written
  cases.push_back({"Clear with Flags 0", Record(2, clearNone), ByteList().header(2, 104).u32(0).u8(0), {}});
  static const Bytes rects = Pattern(32, 2);
  ClearPayload clearRects;
  clearRects.Count = 2;
  clearRects.Rects = rects.data();
  clearRects.Flags = 2;
  clearRects.Z = 0.5f;
  cases.push_back({"Clear with rectangles and Z only", Record(2, clearRects),
                   ByteList().header(2, 104).u32(2).append(rects).u8(2).f32(0.5f), {}});
  ClearPayload clearNullRects;
  // The array pointer is left null while Count is 1, so 16 zero bytes take the rectangle's place.
  // A reader can then step over Count x 16 bytes without a separate null mark.
  clearNullRects.Count = 1;
  cases.push_back({"Clear with a null rectangle array keeps the count's size", Record(2, clearNullRects),
                   ByteList().header(2, 104).u32(1).fill(16, 0).u8(0), {}});

  cases.push_back({"GetBackBuffer 8 is 11 bytes", Record(2, GetBackBufferPayload8{0, 0}),
                   ByteList().header(2, 96).u32(0).u8(0), {}});
  // Code 96 is shared with version 8, but this payload has one more u32, so reading it as the
  // other version's payload would leave the stream 4 bytes out of step.
  cases.push_back({"GetBackBuffer 9 is 15 bytes", Record(2, GetBackBufferPayload9{0, 0, 0}),
                   ByteList().header(2, 96).u32(0).u32(0).u8(0), {}});

  // The array holds all 21 vertices of 20 bytes although a strip of 10 lines uses only 10 + 1 =
  // 11. A writer that copied too much would put pattern bytes where the 200 filler zeros are
  // expected.
  static const Bytes vertices = Pattern(21 * 20, 3);
  DrawPrimitiveUPPayload strip;
  strip.PrimitiveType = 3;
  strip.PrimitiveCount = 10;
  strip.VertexStreamZeroStride = 20;
  strip.Vertices = vertices.data();
  cases.push_back({"DrawPrimitiveUP line strip: 21 vertices recorded, 11 from the game", Record(2, strip),
                   ByteList().header(2, 166).u8(3).u32(10).u16(20),
                   ByteList().append(vertices.data(), 11 * 20).fill(10 * 20, 0)});
  DrawPrimitiveUPPayload points = strip;
  // A point uses one vertex, so the record holds 10 x 20 = 200 bytes, all from the array, and no
  // filler.
  points.PrimitiveType = 1;
  cases.push_back({"DrawPrimitiveUP points", Record(2, points), ByteList().header(2, 166).u8(1).u32(10).u16(20),
                   ByteList().append(vertices.data(), 200)});
  DrawPrimitiveUPPayload unknown = strip;
  // The type does not say how many vertices the game's array has, so nothing is copied from it
  // even though Vertices is set. The block is 3 x 10 x 20 = 600 zero bytes.
  unknown.PrimitiveType = 0;
  cases.push_back({"DrawPrimitiveUP unknown type: 3n vertices of filler", Record(2, unknown),
                   ByteList().header(2, 166).u8(0).u32(10).u16(20), ByteList().fill(600, 0)});
  DrawPrimitiveUPPayload fan = strip;
  fan.PrimitiveType = 6;
  // Two triangles of a fan use 2 + 2 = 4 vertices. At stride 32 that is 128 bytes from the array,
  // followed by 128 zero bytes to fill the 8 recorded vertices.
  fan.PrimitiveCount = 2;
  fan.VertexStreamZeroStride = 32;
  cases.push_back({"DrawPrimitiveUP fan of 2: 8 vertices, 4 from the game", Record(2, fan),
                   ByteList().header(2, 166).u8(6).u32(2).u16(32),
                   ByteList().append(vertices.data(), 4 * 32).fill(4 * 32, 0)});

  // The game's array has 3 x 4 = 12 bytes and the record 3 x 16 = 48. The three values stay side
  // by side and the 36 zero bytes come after the last one, not between them.
  static const Bytes bools = Pattern(12, 4);
  SetVertexShaderConstantBPayload boolConstants;
  boolConstants.StartRegister = 4;
  boolConstants.Count = 3;
  boolConstants.ConstantData = bools.data();
  cases.push_back({"SetVertexShaderConstantB pads each BOOL to 16 bytes", Record(2, boolConstants),
                   ByteList().header(2, 188).u32(4).u32(3).append(bools).fill(36, 0), {}});
  SetPixelShaderConstantFPayload noConstants;
  // Count and ConstantData keep their defaults. The record ends after the two u32 values, since a
  // count of zero leaves no block to write.
  noConstants.StartRegister = 3;
  cases.push_back({"SetPixelShaderConstantF with no registers", Record(2, noConstants),
                   ByteList().header(2, 234).u32(3).u32(0), {}});
  static const Bytes constants = Pattern(32, 5);
  SetVertexShaderConstantPayload constants8;
  // 255 is the last register number that fits the u8 form. At 256, below, both values go straight
  // to u32 under code 183, although u16 would hold them.
  constants8.Register = 255;
  constants8.ConstantCount = 2;
  constants8.ConstantData = constants.data();
  cases.push_back({"SetVertexShaderConstant u8 form", Record(2, constants8),
                   ByteList().header(2, 182).u8(255).u8(2).append(constants), {}});
  constants8.Register = 256;
  cases.push_back({"SetVertexShaderConstant u32 form", Record(2, constants8),
                   ByteList().header(2, 183).u32(256).u32(2).append(constants), {}});

  static const Bytes declaration = Pattern(300 * 4, 6), function = Pattern(50 * 4, 7);
  CreateVertexShaderPayload8 shader8;
  // 300 needs u16 and takes the function count of 50 along with it, while Usage stays one byte.
  // Tokens have 4 bytes, so the buffer stream gets 1200 bytes of declaration and then 200 of
  // function.
  shader8.DeclarationTokenCount = 300;
  shader8.FunctionTokenCount = 50;
  shader8.Usage = 1;
  shader8.Declaration = declaration.data();
  shader8.Function = function.data();
  cases.push_back({"CreateVertexShader 8: u16 counts, declaration then function", Record(2, shader8),
                   ByteList().header(2, 177).u16(300).u16(50).u8(1), ByteList().append(declaration).append(function)});
  CreateVertexShaderPayload8 fixedFunction = shader8;
  // Both counts now fit a byte, which gives code 176. Only the first 5 x 4 = 20 bytes of the
  // declaration are recorded, and the zero function count adds nothing.
  fixedFunction.DeclarationTokenCount = 5;
  fixedFunction.FunctionTokenCount = 0;
  fixedFunction.Function = nullptr;
  cases.push_back({"CreateVertexShader 8 without a function", Record(2, fixedFunction),
                   ByteList().header(2, 176).u8(5).u8(0).u8(1), ByteList().append(declaration.data(), 20)});

  struct Tokens { uint32_t count; uint16_t code; int width; };
  static const Bytes manyTokens = Pattern(63356 * 4, 8);
  // The u16 form ends at 63355, not at 65535: a count of 63356 already takes u32 and code 226.
  // Code that used the usual u16 limit would pick 225 there and fail this case.
  for (Tokens t : {Tokens{255, 224, 1}, Tokens{256, 225, 2}, Tokens{63355, 225, 2}, Tokens{63356, 226, 4}}) {
    CreatePixelShaderPayload pixel;
    pixel.FunctionTokenCount = t.count;
    pixel.Function = manyTokens.data();
    ByteList expected;
    expected.header(2, t.code);
    if (t.width == 1) expected.u8(t.count); else if (t.width == 2) expected.u16(t.count); else expected.u32(t.count);
    cases.push_back({"CreatePixelShader token-count boundaries", Record(2, pixel), expected,
                     ByteList().append(manyTokens.data(), t.count * 4)});
    CreateVertexShaderPayload9 vertex9;
    vertex9.FunctionTokenCount = t.count;
    vertex9.Function = manyTokens.data();
    ByteList expected9;
    // The vertex shader codes lie 48 below the pixel shader ones: 224, 225 and 226 become 176, 177
    // and 178. Version 8 uses the same codes with a second count and a usage byte, so a reader
    // must know the version.
    expected9.header(2, t.code - 48);
    if (t.width == 1) expected9.u8(t.count); else if (t.width == 2) expected9.u16(t.count); else expected9.u32(t.count);
    cases.push_back({"CreateVertexShader 9 token-count boundaries", Record(2, vertex9), expected9,
                     ByteList().append(manyTokens.data(), t.count * 4)});
  }

  static const Bytes elements = Pattern(32, 9);
  CreateVertexDeclarationPayload decl;
  // Elements have 8 bytes, so 4 of them make the 32-byte block. Only the count goes into the
  // command stream.
  decl.ElementCount = 4;
  decl.Elements = elements.data();
  cases.push_back({"CreateVertexDeclaration", Record(2, decl), ByteList().header(2, 193).u32(4), elements});

  SetStreamSourcePayload9 stream9;
  stream9.StreamNumber = 1;
  stream9.StreamData = 5;
  // The offset needs u32, and the stride of 32 is widened with it. The stream number stays u8 and
  // the buffer id u32 in every form.
  stream9.OffsetInBytes = 65536;
  stream9.Stride = 32;
  cases.push_back({"SetStreamSource 9 offset 65536", Record(2, stream9),
                   ByteList().header(2, 210).u8(1).u32(5).u32(65536).u32(32), {}});
  stream9.OffsetInBytes = 0;
  cases.push_back({"SetStreamSource 9 small", Record(2, stream9), ByteList().header(2, 208).u8(1).u32(5).u8(0).u8(32), {}});
  SetStreamSourcePayload9 nullStream9;
  nullStream9.Stride = 16;
  // The null flag forces the widest form: offset 0 and stride 16 would otherwise fit the u8 form
  // of code 208.
  nullStream9.StreamDataIsNull = true;
  cases.push_back({"SetStreamSource 9 null buffer always 210", Record(2, nullStream9),
                   ByteList().header(2, 210).u8(0).u32(0).u32(0).u32(16), {}});
  SetStreamSourcePayload8 stream8;
  stream8.StreamData = 5;
  // Version 8 has no offset, so the stride alone sets the width, and 256 is the first value to
  // need u16. With a null buffer, below, the same stride is written as u32 under code 210.
  stream8.Stride = 256;
  cases.push_back({"SetStreamSource 8 stride 256", Record(2, stream8), ByteList().header(2, 209).u8(0).u32(5).u16(256), {}});
  stream8.StreamData = 0;
  stream8.StreamDataIsNull = true;
  cases.push_back({"SetStreamSource 8 null buffer", Record(2, stream8), ByteList().header(2, 210).u8(0).u32(0).u32(256), {}});

  SetIndicesPayload8 indices8;
  // Unlike SetStreamSource, a zero buffer id does not force the wide form here: the base of 0 is
  // still one byte under code 214.
  indices8.IndexData = 0;
  indices8.BaseVertexIndex = 0;
  cases.push_back({"SetIndices 8 null buffer", Record(2, indices8), ByteList().header(2, 214).u32(0).u8(0), {}});
  indices8.IndexData = 6;
  indices8.BaseVertexIndex = 70000;
  cases.push_back({"SetIndices 8 wide base", Record(2, indices8), ByteList().header(2, 216).u32(6).u32(70000), {}});
  // Code 214 again, but version 9 has no base index, so the payload is 4 bytes where version 8 has
  // 5.
  cases.push_back({"SetIndices 9 id only", Record(2, SetIndicesPayload9{6}), ByteList().header(2, 214).u32(6), {}});

  StretchRectPayload stretch;
  stretch.SourceSurface = 3;
  // An absent rectangle still takes its 16 bytes, filled with 0xFF, so the fields after it stay at
  // fixed offsets. An absent point, in the next record, takes 8 bytes in the same way.
  stretch.SourceRect = RectOrNullRecord(nullptr);
  stretch.DestSurface = 4;
  stretch.DestRect = RectOrNullRecord(nullptr);
  stretch.Filter = 2;
  cases.push_back({"StretchRect null rectangles as 0xFF", Record(2, stretch),
                   ByteList().header(2, 73).u32(3).fill(16, 0xFF).u32(4).fill(16, 0xFF).u8(2), {}});
  UpdateSurfacePayload update;
  update.SourceSurface = 3;
  update.SourceRect = RectOrNullRecord(nullptr);
  update.DestinationSurface = 4;
  update.DestPoint = PointOrNullRecord(nullptr);
  cases.push_back({"UpdateSurface null rectangle and point", Record(2, update),
                   ByteList().header(2, 75).u32(3).fill(16, 0xFF).u32(4).fill(8, 0xFF), {}});

  static const int32_t copyRects[8] = {1, 2, 3, 4, 10, 20, 30, 40};
  static const int32_t copyPoints[4] = {7, 8, 9, 11};
  CopyRectsPayload copy;
  copy.SourceSurface = 3;
  copy.DestinationSurface = 4;
  copy.RectCount = 2;
  copy.SourceRects = copyRects;
  copy.DestPoints = copyPoints;
  cases.push_back({"CopyRects rectangles then points", Record(2, copy),
                   ByteList().header(2, 72).u32(3).u32(4).u32(2).append(copyRects, 32).append(copyPoints, 16), {}});
  // Without points the writer uses the left and top of each rectangle as its destination: (1, 2)
  // and (10, 20). The point block keeps its 2 x 8 bytes, so the record has the same layout either
  // way.
  copy.DestPoints = nullptr;
  cases.push_back({"CopyRects without points keeps every rectangle in place", Record(2, copy),
                   ByteList().header(2, 72).u32(3).u32(4).u32(2).append(copyRects, 32).u32(1).u32(2).u32(10).u32(20), {}});

  SetTransformPayload nullMatrix;
  // Matrix is left null, and the 64 bytes are zeros, not the 0xFF that marks an optional rectangle
  // as absent.
  nullMatrix.State = 3;
  cases.push_back({"A required structure passed as null is recorded as zeros", Record(2, nullMatrix),
                   ByteList().header(2, 112).u8(3).fill(64, 0), {}});
  return cases;
}

std::vector<ExactCase> ResourceCases() {
  std::vector<ExactCase> cases;
  cases.push_back({"SetPriority 255", Record(5, SetPriorityPayload{255}), ByteList().header(5, 260).u8(255), {}});
  // Priorities have no u16 form: 256 goes from one byte straight to u32.
  cases.push_back({"SetPriority 256", Record(5, SetPriorityPayload{256}), ByteList().header(5, 261).u32(256), {}});
  struct Lock { uint32_t offset, size; uint16_t code; int width; };
  // The larger of offset and size sets the width of both, so 256 with 64 and 255 with 256 both
  // give the u16 form. Flags follow as u16 whatever that width is.
  for (Lock l : {Lock{255, 255, 265, 1}, Lock{255, 256, 266, 2}, Lock{256, 64, 266, 2}, Lock{0, 65535, 266, 2},
                 Lock{0, 65536, 267, 4}}) {
    LockPayload lock;
    lock.OffsetToLock = l.offset;
    lock.SizeToLock = l.size;
    lock.Flags = 0x2010;
    ByteList expected;
    expected.header(5, l.code);
    if (l.width == 1) expected.u8(l.offset).u8(l.size);
    else if (l.width == 2) expected.u16(l.offset).u16(l.size);
    else expected.u32(l.offset).u32(l.size);
    cases.push_back({"Lock width boundaries", Record(5, lock), expected.u16(0x2010), {}});
  }
  static const Bytes locked = Pattern(5, 10);
  // The block goes out at its exact size, 5 bytes with no padding, and the size in the command
  // stream is what tells a reader how much to take.
  UnlockPayload unlock;
  unlock.Size = 5;
  unlock.Data = locked.data();
  cases.push_back({"Unlock carries its bytes in the buffer stream", Record(5, unlock),
                   ByteList().header(5, 268).u32(0).u32(5), locked});
  cases.push_back({"Read-only Unlock", Record(5, UnlockPayload{}), ByteList().header(5, 268).u32(0).u32(0), {}});

  // Code 267 is also the widest form of Lock above, with a different layout. The kind of object,
  // and not just the code, has to decide which payload is read.
  TextureLockRectPayload texLock;
  texLock.Level = 2;
  texLock.Rect = RectOrNullRecord(nullptr);
  texLock.Flags = 0x800;
  cases.push_back({"Texture LockRect null rectangle", Record(6, texLock),
                   ByteList().header(6, 267).u8(2).fill(16, 0xFF).u32(0x800), {}});
  static const int32_t minusOnes[4] = {-1, -1, -1, -1};
  // Four values of -1 are 16 bytes of 0xFF, the same as the null mark, so a reader cannot tell the
  // two calls apart.
  texLock.Rect = RectOrNullRecord(minusOnes);
  cases.push_back({"Texture LockRect of four -1 is the same record", Record(6, texLock),
                   ByteList().header(6, 267).u8(2).fill(16, 0xFF).u32(0x800), {}});
  static const int32_t rect[4] = {0, 0, 16, 8};
  CubeTextureLockRectPayload cubeLock;
  cubeLock.FaceType = 3;
  cubeLock.Level = 1;
  cubeLock.Rect = rect;
  cases.push_back({"CubeTexture LockRect", Record(6, cubeLock),
                   ByteList().header(6, 267).u8(3).u8(1).append(rect, 16).u32(0), {}});
  VolumeTextureLockBoxPayload boxLock;
  // A box has six 32-bit values, so its null mark is 24 bytes long.
  boxLock.Box = BoxOrNullRecord(nullptr);
  cases.push_back({"VolumeTexture LockBox null box", Record(6, boxLock),
                   ByteList().header(6, 267).u8(0).fill(24, 0xFF).u32(0), {}});
  cases.push_back({"CubeTexture UnlockRect is 8 bytes", Record(6, CubeTextureUnlockRectPayload{5, 1}),
                   ByteList().header(6, 268).u8(5).u8(1), {}});
  // Code 268 has three layouts in these cases: two u32 values and a block for Unlock, two bytes
  // for a cube texture, and nothing at all for a surface.
  cases.push_back({"Surface UnlockRect is the header alone", Record(7, SurfaceUnlockRectPayload{}),
                   ByteList().header(7, 268), {}});
  cases.push_back({"GetCubeMapSurface", Record(6, GetCubeMapSurfacePayload{2, 0}), ByteList().header(6, 278).u8(2).u8(0), {}});
  GetContainerPayload container;
  container.Riid = kRiid;
  cases.push_back({"GetContainer", Record(7, container), ByteList().header(7, 280).append(kRiid, 16), {}});
  return cases;
}

// Writes all the cases into one set of streams, closes them so that the files are complete, and
// then walks both byte lists with separate offsets. The offsets advance by the expected sizes, so
// a record of the wrong length also shifts those after it; the first failure names the case to
// look at.
void ExpectExactBytes(const std::vector<ExactCase>& cases) {
  RecordFiles files;
  StreamFile* const* streams = files.openForWriting();
  ASSERT_NE(streams, nullptr);
  for (const ExactCase& c : cases) c.write(streams);
  files.close();
  Bytes command = files.commandBytes(), buffer = files.bufferBytes();
  size_t commandAt = 0, bufferAt = 0;
  for (const ExactCase& c : cases) {
    // These two checks are fatal because the slices below would otherwise run past the end of the
    // data.
    ASSERT_LE(commandAt + c.command.size(), command.size()) << c.name;
    ASSERT_LE(bufferAt + c.buffer.size(), buffer.size()) << c.name;
    EXPECT_EQ(Bytes(command.begin() + commandAt, command.begin() + commandAt + c.command.size()), c.command) << c.name;
    EXPECT_EQ(Bytes(buffer.begin() + bufferAt, buffer.begin() + bufferAt + c.buffer.size()), c.buffer) << c.name;
    commandAt += c.command.size();
    bufferAt += c.buffer.size();
  }
  // Extra bytes after the last record would pass every comparison above, so the final offsets must
  // meet the stream sizes.
  EXPECT_EQ(commandAt, command.size()) << "the command stream holds more than the records";
  EXPECT_EQ(bufferAt, buffer.size()) << "the buffer stream holds more than the records' bulk data";
}

TEST(RecordBytes, GlobalAndTopLevelRecords) { ExpectExactBytes(GlobalAndTopLevelCases()); }
TEST(RecordBytes, DeviceRecords) { ExpectExactBytes(DeviceCases()); }
TEST(RecordBytes, ResourceRecords) { ExpectExactBytes(ResourceCases()); }

TEST(RecordBytes, DumperReadSkipsBulkButStaysInStep) {
  // The dumper has no buffer stream: bulk blocks come back null and the next record still reads.
  RecordFiles files;
  StreamFile* const* streams = files.openForWriting();
  ASSERT_NE(streams, nullptr);
  static const Bytes tokens = Pattern(40, 11);
  CreatePixelShaderPayload shader;
  shader.FunctionTokenCount = 10;
  shader.Function = tokens.data();
  WriteRecord(streams, 2, shader);
  SetRenderStatePayload renderState{7, 1};
  WriteRecord(streams, 2, renderState);
  files.close();
  // Passing false opens the files without the buffer stream, as the dumper does.
  streams = files.openForReading(false);
  ASSERT_NE(streams, nullptr);
  EXPECT_EQ(ReadU32(streams[0]), 2u);
  CreatePixelShaderPayload readShader;
  // ReadU16 runs as an argument, so the code has been taken from the stream before ReadPayload
  // starts on the payload.
  ASSERT_TRUE(ReadPayload(streams, ReadU16(streams[0]), readShader));
  EXPECT_EQ(readShader.FunctionTokenCount, 10u);
  EXPECT_EQ(readShader.Function, nullptr);
  // The second id is found here only if the shader read took exactly its one-byte count from the
  // command stream. Its 10 x 4 = 40 bytes of tokens lie in the buffer stream and must not be
  // skipped in this one.
  EXPECT_EQ(ReadU32(streams[0]), 2u);
  SetRenderStatePayload state;
  ASSERT_TRUE(ReadPayload(streams, ReadU16(streams[0]), state));
  EXPECT_EQ(state.State, 7u);
  EXPECT_EQ(state.Value, 1u);
}

}  // namespace
