// Damaged command streams: cut anywhere, a flipped object id, impossible counts, garbage and
// a damaged file all end the listing cleanly with the error line, never with a crash or hang.
#include <windows.h>
#include <d3d8.h>
#include <gtest/gtest.h>
#include <random>
#include "listing_case.h"
#include "records/device8_payloads.h"
#include "records/device_payloads.h"
#include "records/global_payloads.h"
#include "records/resource_payloads.h"

namespace {

const uint8_t kBlock[64] = {};
const char kError[] = "Error during stream playback\n";

// One record with the text it prints whole, and the text printed before its payload is read.
struct KnownRecord {
  RecordWriter write;
  std::string line;
  std::string prefix;
};

std::vector<KnownRecord> SampleStream() {
  return {
      {Rec(0, Direct3DCreate8Payload{0x78}), "  8: lpD3D8_1 = Direct3DCreate8( 0x78 );\n", "  8: "},
      {Create(IID_IDirect3DDevice8), CreatedLine(1, IID_IDirect3DDevice8), "  1: "},
      {Rec(0, TimerFrequencyPayload{1000}), "  2: QueryPerformaceFrequency( 1000 )\n", "  2: "},
      {Rec(1, CreateVertexBufferPayload{96, 8, 0x42, 1}),
       " 83: lpD3DDev8_1->CreateVertexBuffer( 96, D3DUSAGE_WRITEONLY, D3DFVF_XYZ|D3DFVF_DIFFUSE|D3DFVF_TEX0, D3DPOOL_MANAGED, &lpVertBuf8_2 )\n",
       " 83: lpD3DDev8_1->"},
      {Create(IID_IDirect3DVertexBuffer8), CreatedLine(2, IID_IDirect3DVertexBuffer8), "  1: "},
      {Rec(2, LockPayload{0, 96, 0}), "265: lpVertBuf8_2->Lock( 0, 96, &pbData, 0 )\n", "265: lpVertBuf8_2->"},
      {Rec(2, UnlockPayload{0, 96, kBlock}), "268: lpVertBuf8_2->Unlock()\n", "268: lpVertBuf8_2->"},
      {Rec(1, ClearPayload{1, kBlock, 3, 255, 1.0f}),
       "104: lpD3DDev8_1->Clear( 1, pRects, D3DCLEAR_TARGET|D3DCLEAR_ZBUFFER, 0x000000FF, 1.000000, 0x0 )\n",
       "104: lpD3DDev8_1->"},
      {Rec(1, DrawPrimitivePayload{4, 300, 10}), "161: lpD3DDev8_1->DrawPrimitive( D3DPT_TRIANGLELIST, 300, 10 )\n",
       "161: lpD3DDev8_1->"},
      {Rec(1, PresentPayload{}), " 63: lpD3DDev8_1->Present( 0, 0, 0, 0 )\n", " 63: lpD3DDev8_1->"},
      {Rec(0, FrameEndPayload{77}), "  3: QueryPerformanceCounter( 77 )\n", "  3: "},
  };
}

std::vector<RecordWriter> Writers(const std::vector<KnownRecord>& records) {
  std::vector<RecordWriter> writers;
  for (const KnownRecord& r : records) writers.push_back(r.write);
  return writers;
}

// What the listing of the first `length` bytes shows: whole records, then for a cut record
// its prefix once its header was read, then the error line.
std::string ExpectedForCut(const std::vector<KnownRecord>& records, const std::vector<size_t>& starts, size_t length) {
  std::string text;
  for (size_t i = 0; i < records.size(); ++i) {
    size_t end = starts[i + 1];
    if (length >= end) {
      text += records[i].line;
      continue;
    }
    if (length > starts[i]) {
      if (length - starts[i] >= 6) text += records[i].prefix;
      text += kError;
    }
    break;
  }
  return text;
}

TEST(DamagedStream, CutAtEveryByteEndsWithTheErrorLine) {
  std::vector<KnownRecord> records = SampleStream();
  std::vector<RecordWriter> writers = Writers(records);
  std::vector<size_t> starts = {0};
  for (size_t i = 0; i < records.size(); ++i)
    starts.push_back(RecordBytes(std::vector<RecordWriter>(writers.begin(), writers.begin() + i + 1)).size());
  std::vector<uint8_t> whole = RecordBytes(writers);
  ASSERT_EQ(starts.back(), whole.size());
  TempFolder folder;
  for (size_t length = 0; length <= whole.size(); ++length) {
    ASSERT_TRUE(WriteCommandStreamBytes(folder.path(), std::vector<uint8_t>(whole.begin(), whole.begin() + length)));
    InProcessDump dump = DumpInProcess(folder.path());
    EXPECT_EQ(Crlf(ExpectedForCut(records, starts, length)), dump.output) << "cut after " << length << " bytes";
    EXPECT_EQ(0, dump.exitCode);
  }
}

TEST(DamagedStream, CutInsideAPayloadThroughTheProgram) {
  std::vector<uint8_t> whole = RecordBytes({Create(IID_IDirect3DDevice8), Rec(1, CreateTexturePayload{64, 64, 1, 0, 21, 1})});
  TempFolder folder;
  ASSERT_TRUE(WriteCommandStreamBytes(folder.path(), std::vector<uint8_t>(whole.begin(), whole.end() - 3)));
  DumpResult dump = RunDrimmon(folder.path());
  EXPECT_EQ(Crlf(CreatedLine(1, IID_IDirect3DDevice8) + " 80: lpD3DDev8_1->" + kError), dump.output);
  EXPECT_EQ(0u, dump.exitCode);
}

TEST(DamagedStream, FlippedObjectIdEndsAtThatRecord) {
  std::vector<KnownRecord> records = SampleStream();
  std::vector<RecordWriter> writers = Writers(records);
  size_t lockRecord = RecordBytes(std::vector<RecordWriter>(writers.begin(), writers.begin() + 5)).size();
  std::vector<uint8_t> bytes = RecordBytes(writers);
  bytes[lockRecord + 3] ^= 0x40;  // id 2 becomes 0x40000002
  TempFolder folder;
  ASSERT_TRUE(WriteCommandStreamBytes(folder.path(), bytes));
  DumpResult dump = RunDrimmon(folder.path());
  std::string expected;
  for (size_t i = 0; i < 5; ++i) expected += records[i].line;
  EXPECT_EQ(Crlf(expected + kError), dump.output);
  EXPECT_EQ(0u, dump.exitCode);
}

// Counts that ask for more than a record can carry, or more than the stream holds, stop at
// their record without reading into memory that is not there.
TEST(DamagedStream, ImpossibleCountsEndTheListing) {
  struct CountCase {
    const char* what;
    uint16_t code;
    std::vector<uint8_t> payload;
  };
  const CountCase cases[] = {
      {"clear with 2^31 rectangles", CmdClear, {0xFF, 0xFF, 0xFF, 0x7F, 1}},
      {"clear with 2^28 rectangles", CmdClear, {0x00, 0x00, 0x00, 0x10, 1}},
      {"clear with a million rectangles", CmdClear, {0x40, 0x42, 0x0F, 0x00, 0}},
      {"copy of 2^28 rectangles", CmdCopyRects, {3, 0, 0, 0, 4, 0, 0, 0, 0x00, 0x00, 0x00, 0x10}},
      {"shader constants beyond the stream", CmdSetVertexShaderConstant32, {0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0x00}},
      {"pixel constants of 2^30 registers", CmdSetPixelShaderConstant32, {0, 0, 0, 0, 0x00, 0x00, 0x00, 0x40}},
  };
  for (const CountCase& c : cases) {
    TempFolder folder;
    ASSERT_TRUE(WriteCommandStream(folder.path(), {Create(IID_IDirect3DDevice8), Raw(1, c.code, c.payload)}));
    DumpResult dump = RunDrimmon(folder.path());
    EXPECT_EQ(Crlf(CreatedLine(1, IID_IDirect3DDevice8) + Format("%3i: lpD3DDev8_1->", c.code) + kError), dump.output)
        << c.what;
    EXPECT_EQ(0u, dump.exitCode) << c.what;
  }
}

TEST(DamagedStream, GarbageEndsTheListing) {
  std::vector<uint8_t> preamble = RecordBytes({Create(IID_IDirect3DDevice8)});
  TempFolder folder;
  std::mt19937 random(20061);
  for (int round = 0; round < 150; ++round) {
    std::vector<uint8_t> bytes = round % 2 ? preamble : std::vector<uint8_t>();
    size_t n = 1 + random() % 400;
    for (size_t i = 0; i < n; ++i) bytes.push_back(static_cast<uint8_t>(random()));
    ASSERT_TRUE(WriteCommandStreamBytes(folder.path(), bytes));
    InProcessDump dump = DumpInProcess(folder.path());
    EXPECT_EQ(0, dump.exitCode);
    std::string end = Crlf(kError);
    ASSERT_GE(dump.output.size(), end.size()) << "round " << round;
    EXPECT_EQ(end, dump.output.substr(dump.output.size() - end.size())) << "round " << round;
  }
}

// Every code on every kind of decoder, with a payload of zeros cut short: decoded or not, the
// listing ends with the error line. The device sees every code; the other objects the ranges
// of their own and the interface codes.
TEST(DamagedStream, EveryCodeOnEveryDecoderStopsCleanly) {
  const GUID* kinds[] = {&IID_IDirect3DDevice8,       &IID_IDirect3D8,           &IID_IDirect3DTexture8,
                         &IID_IDirect3DCubeTexture8,  &IID_IDirect3DVolumeTexture8, &IID_IDirect3DVertexBuffer8,
                         &IID_IDirect3DIndexBuffer8,  &IID_IDirect3DSurface8,    &IID_IDirect3DVolume8};
  TempFolder folder;
  std::string end = Crlf(kError);
  for (const GUID* kind : kinds) {
    for (uint32_t code = 0; code < 320; ++code) {
      bool device = kind == &IID_IDirect3DDevice8;
      if (!device && code >= 50 && code < 250) continue;
      // 17 and 18 have no payload and a record without one would end cleanly.
      if (code == CmdAddRef || code == CmdRelease) continue;
      ASSERT_TRUE(WriteCommandStream(folder.path(), {Create(*kind), Raw(1, static_cast<uint16_t>(code))}));
      InProcessDump dump = DumpInProcess(folder.path());
      EXPECT_EQ(0, dump.exitCode);
      bool endsWithError = dump.output.size() >= end.size() && dump.output.substr(dump.output.size() - end.size()) == end;
      bool decodedEmptyPayload = dump.output.find(end) == std::string::npos;
      EXPECT_TRUE(endsWithError || decodedEmptyPayload) << "code " << code;
    }
  }
}

// Bytes of the file itself damaged: the stream layer may refuse it or deliver less, but the
// dumper ends normally either way.
TEST(DamagedStream, DamagedFileNeverCrashesTheDumper) {
  std::vector<RecordWriter> records;
  for (uint32_t i = 0; i < 3000; ++i) records.push_back(Rec(0, FrameEndPayload{i * 7919u}));
  TempFolder folder;
  ASSERT_TRUE(WriteCommandStream(folder.path(), records));
  std::wstring path = folder.file(L"comstream.rbq");
  HANDLE h = CreateFileW(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(INVALID_HANDLE_VALUE, h);
  std::vector<uint8_t> file(GetFileSize(h, nullptr));
  DWORD got = 0;
  ReadFile(h, file.data(), static_cast<DWORD>(file.size()), &got, nullptr);
  CloseHandle(h);
  for (size_t at : {size_t(0), size_t(7), size_t(16), size_t(20), file.size() / 2, file.size() - 1}) {
    std::vector<uint8_t> damaged = file;
    damaged[at] ^= 0xA5;
    h = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    DWORD written = 0;
    WriteFile(h, damaged.data(), static_cast<DWORD>(damaged.size()), &written, nullptr);
    CloseHandle(h);
    DumpResult dump = RunDrimmon(folder.path());
    ASSERT_TRUE(dump.started);
    EXPECT_TRUE(dump.exitCode == 0 || dump.exitCode == static_cast<DWORD>(-1)) << "byte " << at << " exit " << dump.exitCode;
    EXPECT_TRUE(dump.output.empty() || dump.output.back() == '\n') << "byte " << at;
  }
}

}  // namespace
