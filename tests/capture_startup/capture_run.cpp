/*
 * Runs a start-up game and gathers its results, and builds the records that the tests expect in
 * them. RunGame gives the actual side, while the other functions chain Expect fields in stream
 * order and width. CompareRecords matches by position, so the lists must keep the order of the
 * game's calls.
 */
#include "capture_run.h"
#include "startup_calls.h"

using namespace startup_calls;

CaptureRun RunGame(GameFolder& folder, const std::string& steps, const std::string& exe) {
  CaptureRun run;
  run.exitCode = folder.run(exe, steps);
  run.report = folder.report();
  run.errorLog = folder.readFile("rbq_errors.txt");
  std::vector<uint8_t> bytes;
  // A missing stream is not reported as a split error: the flag stays false and the records stay
  // empty.
  run.commandStreamRead = folder.isFile("comstream.rbq") && folder.readStream("comstream.rbq", &bytes);
  // An empty splitError means a clean split, so a failure without a reason gets a text here.
  if (run.commandStreamRead && !SplitRecords(bytes, &run.records, &run.splitError) && run.splitError.empty())
    run.splitError = "unreadable";
  return run;
}

namespace {

// Codes 37 to 43, alike in both versions except that 41 is added for Direct3D 9 only. The widths
// must add up to the splitter's sizes: 37 is 4 + 1 + 4 + 4 + 1 = 14 bytes.
std::vector<Expect> SharedChecks(uint32_t id, bool nine) {
  std::vector<Expect> r;
  r.push_back(Expect(id, 37).u32(0).u8(Hal).u32(FormatX8R8G8B8).u32(FormatX8R8G8B8).u8(1));
  r.push_back(Expect(id, 37).u32(0).u8(Ref).u32(FormatX8R8G8B8).u32(FormatA8R8G8B8).u8(0));
  r.push_back(Expect(id, 38).u32(0).u8(Hal).u32(FormatX8R8G8B8).u32(UsageRenderTarget).u8(ResourceTexture).u32(FormatDxt1));
  r.push_back(Expect(id, 39).u32(0).u8(Hal).u32(FormatX8R8G8B8).u8(1).u8(MultiSample2));
  r.push_back(Expect(id, 40).u32(0).u8(Hal).u32(FormatX8R8G8B8).u32(FormatX8R8G8B8).u32(FormatD24S8));
  if (nine) r.push_back(Expect(id, 41).u32(0).u8(Hal).u32(FormatX8R8G8B8).u32(FormatR5G6B5));
  r.push_back(Expect(id, 42).u32(0).u8(Hal));
  r.push_back(Expect(id, 43).u32(0));
  return r;
}

}  // namespace

std::vector<Expect> TopLevelCallRecords8(uint32_t id) {
  std::vector<Expect> r = {
      Expect(id, 32),
      Expect(id, 33).u32(0).u32(NoWhqlLevel),
      Expect(id, 34).u32(0),
      Expect(id, 35).u32(0).u32(0),
      Expect(id, 36).u32(0),
  };
  r = Concat(r, SharedChecks(id, false));
  r.push_back(Expect(id, 34).u32(LargeAdapter));
  return r;
}

std::vector<Expect> TopLevelCallRecords9(uint32_t id) {
  std::vector<Expect> r = {
      Expect(id, 32),
      Expect(id, 33).u32(0).u32(NoWhqlLevel),
      Expect(id, 34).u32(0).u32(FormatX8R8G8B8),
      Expect(id, 35).u32(0).u32(FormatX8R8G8B8).u32(0),
      Expect(id, 36).u32(0),
  };
  r = Concat(r, SharedChecks(id, true));
  r.push_back(Expect(id, 34).u32(LargeAdapter).u32(FormatX8R8G8B8));
  return r;
}

Expect CreateDeviceRecord(uint32_t id, bool direct3D9, uint32_t adapter, const void* presentValuesOrNull) {
  PresentValues v = {};
  if (presentValuesOrNull) v = *static_cast<const PresentValues*>(presentValuesOrNull);
  Expect e(id, 44);
  e.u32(adapter).u8(Hal).u32(SoftwareVertexProcessing);
  e.u32(v.width).u32(v.height).u32(v.format).u32(v.count).u8(v.multiSample);
  // The one field that differs between versions: the payload is 48 bytes for Direct3D 8 and 49
  // with this byte.
  if (direct3D9) e.u8(v.multiSampleQuality);
  e.u32(v.swapEffect).u8(v.windowed).u8(v.autoDepth).u32(v.autoDepthFormat).u32(v.flags).u32(v.refresh).u32(v.interval);
  return e;
}

std::vector<Expect> Concat(std::vector<Expect> a, const std::vector<Expect>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}
