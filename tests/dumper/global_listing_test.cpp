// The program and object 0: opening the stream, the global records, creation by interface
// identifier, destruction, and the text that reaches a pipe.
#include <windows.h>
#include <d3d8.h>
#include <gtest/gtest.h>
#include "listing_case.h"
#include "records/global_payloads.h"
#include "records/top_level_payloads.h"

namespace {

// Every digit pair differs, so a swapped byte or a wrong group order would show in the printed
// IID.
const GUID kForeignIid = {0x12345678, 0x9ABC, 0xDEF0, {0x01, 0x23, 0x45, 0x67, 0x89, 0xAB, 0xCD, 0xEF}};

// Builds the rows for the parameterized test. Each row pairs records with the exact text expected
// for them, and its name becomes part of the test name, so names must be unique and made of
// letters, digits or underscores. The exit code is left at 0 in all rows, including those that end
// in a playback error.
std::vector<ListingCase> GlobalCases() {
  std::vector<ListingCase> cases;
  cases.push_back(Listing().done("HeaderOnlyStreamPrintsNothing"));
  // The creation record holds no id, so the 1 in the expected text is the dumper's own numbering.
  // The AddRef record then addresses object 1 and prints under the name lpD3D8_1.
  cases.push_back(Listing()
                      .add(Rec(0, Direct3DCreate8Payload{0x78}), "  8: lpD3D8_1 = Direct3DCreate8( 0x78 );\n")
                      .add(Create(IID_IDirect3D8),
                           "  1: Created Object 1 (IID = {1DD9E8DA-1C77-4D40-B0CF-98FEFDFF9512})\n")
                      .add(Rec(1, AddRefPayload{}), " 17: lpD3D8_1->AddRef()\n")
                      .done("CreationAnnouncesTheNextId"));
  // 123456789012345 doesn't fit in 32 bits and 0x7FFFFFFFFFFFFFFF is the largest signed 64-bit
  // value, so a truncated counter would show. The version number 32 is expected in hex, as 0x20.
  cases.push_back(Listing()
                      .add(Rec(0, TimerFrequencyPayload{3579545}), "  2: QueryPerformaceFrequency( 3579545 )\n")
                      .add(Rec(0, FrameEndPayload{123456789012345ull}), "  3: QueryPerformanceCounter( 123456789012345 )\n")
                      .add(Rec(0, PresentBeginPayload{5}), "  4: QueryPerformanceCounter( 5 )\n")
                      .add(Rec(0, MarkerOnPayload{6}), "  5: QueryPerformanceCounter( 6 )\n")
                      .add(Rec(0, MarkerOffPayload{0x7FFFFFFFFFFFFFFFull}),
                           "  6: QueryPerformanceCounter( 9223372036854775807 )\n")
                      .add(Rec(0, Direct3DCreate9Payload{32}), "  9: lpD3D9_1 = Direct3DCreate9( 0x20 );\n")
                      .done("TimerValuesAndCreationsPrintTheirNumbers"));
  // Killing id 7, which was never created, still prints its line and playback goes on. A record
  // for object 1 after its destruction has no line of its own and stops playback with the error
  // text.
  cases.push_back(Listing()
                      .add(Rec(0, DestroyObjectPayload{7}), "  0: Killed object 7\n")
                      .add(Create(IID_IDirect3D8), CreatedLine(1, IID_IDirect3D8))
                      .add(Rec(1, ReleasePayload{}), " 18: lpD3D8_1->Release()\n")
                      .add(Rec(0, DestroyObjectPayload{1}), "  0: Killed object 1\n")
                      .add(Rec(1, AddRefPayload{}), "")
                      .text("Error during stream playback\n")
                      .done("DestructionEndsTheDecoderAndItsIdStaysDead"));
  // Object 0 takes the global records, so the timer record after its "destruction" must still
  // decode.
  cases.push_back(Listing()
                      .add(Rec(0, DestroyObjectPayload{0}), "  0: Killed object 0\n")
                      .add(Rec(0, TimerFrequencyPayload{1}), "  2: QueryPerformaceFrequency( 1 )\n")
                      .done("DestructionOfObjectZeroKeepsTheGlobalDecoder"));
  for (uint16_t code : {7, 10, 0xFFFF}) {
    Listing l;
    l.add(Rec(0, TimerFrequencyPayload{1}), "  2: QueryPerformaceFrequency( 1 )\n");
    // Must be read before the unknown record is added: it is the size of the records so far plus
    // the 4 bytes of the next object id.
    uint32_t at = l.nextCodePosition();
    // %3i pads 7 to "  7" but leaves 65535 at its full width.
    l.add(Raw(0, code, {1, 2, 3, 4}), Format("%3i: Unknown global command (filepos 0x%X)\n", code, at));
    l.text("Error during stream playback\n");
    static const char* const names[] = {"GlobalCode7IsUnknown", "GlobalCode10IsUnknown", "GlobalCode65535IsUnknown"};
    // Picks the name by code, so a code added to the loop needs its own name here; otherwise it
    // would repeat the last one.
    cases.push_back(l.done(names[code == 7 ? 0 : code == 10 ? 1 : 2]));
  }
  // The creation line comes first; only then does the unknown interface end playback.
  cases.push_back(Listing()
                      .add(Create(kForeignIid), "  1: Created Object 1 (IID = {12345678-9ABC-DEF0-0123-456789ABCDEF})\n")
                      .text("Unknown IID\nError during stream playback\n")
                      .done("ForeignInterfaceIsAnUnknownIid"));
  // Known Direct3D 8 interfaces that are refused in the same way as a foreign one. The loop holds
  // their addresses, so the name below is chosen by comparing pointers.
  for (const GUID* refused : {&IID_IDirect3DResource8, &IID_IDirect3DBaseTexture8, &IID_IDirect3DSwapChain8}) {
    cases.push_back(Listing()
                        .add(Create(*refused), CreatedLine(1, *refused))
                        .text("Unknown IID\nError during stream playback\n")
                        .done(refused == &IID_IDirect3DResource8      ? "Resource8GetsNoDecoder"
                              : refused == &IID_IDirect3DBaseTexture8 ? "BaseTexture8GetsNoDecoder"
                                                                      : "SwapChain8GetsNoDecoder"));
  }
  return cases;
}

class GlobalListing : public testing::TestWithParam<ListingCase> {};

TEST_P(GlobalListing, PrintsExactly) { ExpectListing(GetParam()); }

// The row's name replaces the numeric index, giving names such as
// Records/GlobalListing.PrintsExactly/HeaderOnlyStreamPrintsNothing.
INSTANTIATE_TEST_SUITE_P(Records, GlobalListing, testing::ValuesIn(GlobalCases()),
                         [](const testing::TestParamInfo<ListingCase>& info) { return std::string(info.param.name); });

// The folder is left empty. An exit code of -1 reads back through the DWORD as 0xFFFFFFFF, hence
// the cast.
TEST(DumperProgram, MissingCommandStreamExitsWithMinusOne) {
  TempFolder folder;
  DumpResult dump = RunDrimmon(folder.path());
  ASSERT_TRUE(dump.started);
  EXPECT_EQ("Unable to open comstream\r\n", dump.output);
  EXPECT_EQ(static_cast<DWORD>(-1), dump.exitCode);
}

TEST(DumperProgram, FileThatIsNoStreamCannotBeOpened) {
  TempFolder folder;
  HANDLE h = CreateFileW(folder.file(L"comstream.rbq").c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  ASSERT_NE(INVALID_HANDLE_VALUE, h);
  DWORD written = 0;
  WriteFile(h, "not a stream at all", 19, &written, nullptr);
  // The file was opened with no sharing, so the dumper could not open it while this handle is
  // held; the test would then pass for the wrong reason.
  CloseHandle(h);
  DumpResult dump = RunDrimmon(folder.path());
  EXPECT_EQ("Unable to open comstream\r\n", dump.output);
  EXPECT_EQ(static_cast<DWORD>(-1), dump.exitCode);
}

// Wide text must arrive as one byte per character, every byte of an unnamed format's
// four-character code intact, and nothing else in between.
TEST(DumperProgram, WideTextReachesThePipeByteForByte) {
  // The lowest byte is the first character, so the value is 0x32FF41E9, printed as 855589353 in
  // the parentheses.
  const uint32_t accented = 0xE9 | 0x41 << 8 | 0xFF << 16 | 0x32u << 24;  // é A ÿ 2
  TempFolder folder;
  ASSERT_TRUE(WriteCommandStream(folder.path(), {Create(IID_IDirect3D8),
                                                 Rec(1, GetAdapterModeCountPayload8{0}),
                                                 Rec(1, CheckDeviceFormatPayload{0, 1, 21, 0, 3, accented})}));
  DumpResult dump = RunDrimmon(folder.path());
  // The literal is split after each hex escape because "\xE9A" and "\xFF2" would be read as longer
  // escapes, A and 2 being hex digits.
  std::string expected = Crlf(CreatedLine(1, IID_IDirect3D8) + " 34: lpD3D8_1->GetAdapterModeCount( 0 )\n") +
                         " 38: lpD3D8_1->CheckDeviceFormat( 0, D3DDEVTYPE_HAL, D3D_A8R8G8B8, 0, 3, \xE9"
                         "A\xFF"
                         "2 (" + std::to_string(static_cast<int32_t>(accented)) + ") )\r\n";
  EXPECT_EQ(expected, dump.output);
  // UTF-16 text would put a zero byte after each ASCII character.
  EXPECT_EQ(std::string::npos, dump.output.find('\0'));
}

// Enough records that the output is written in many chunks.
TEST(DumperProgram, LongListingArrivesWhole) {
  // The lines add up to more than 700,000 bytes, well over one 65,536-byte read in RunDrimmon.
  // Consecutive numbers make a lost, repeated or reordered chunk visible in the comparison.
  std::vector<RecordWriter> records;
  std::string expected;
  for (uint32_t i = 0; i < 20000; ++i) {
    records.push_back(Rec(0, FrameEndPayload{i}));
    expected += "  3: QueryPerformanceCounter( " + std::to_string(i) + " )\n";
  }
  TempFolder folder;
  ASSERT_TRUE(WriteCommandStream(folder.path(), records));
  DumpResult dump = RunDrimmon(folder.path());
  EXPECT_EQ(Crlf(expected), dump.output);
  EXPECT_EQ(0u, dump.exitCode);
}

}  // namespace
