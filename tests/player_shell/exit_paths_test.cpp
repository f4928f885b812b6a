// Every way a Korvel process ends: the boxes it shows, answered as a user would, and its exit
// code. Cases of one table run as processes side by side.
#include <gtest/gtest.h>

#include <memory>
#include <vector>
#include "csv_rows.h"
#include "korvel_driver.h"
#include "synthetic_capture.h"

namespace {

const DWORD kMinusOne = static_cast<DWORD>(-1);

struct KorvelRun {
  std::wstring folder;
  KorvelProcess korvel;
};

std::wstring PathArgument(const std::wstring& folder) { return L"-path \"" + folder + L"\""; }

// --- Streams that cannot be opened: the box names the stream, the exit code is -1.

enum class Damage { NoStreams, OnlyComStream, NoTexStream, ComStreamNotRbq, BufStreamNotRbq };

struct OpenFailure {
  const wchar_t* name;
  Damage damage;
  const wchar_t* text;
};

void WriteBytesTo(const std::wstring& path, const std::string& bytes) {
  HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  DWORD written = 0;
  WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
  CloseHandle(file);
}

void Prepare(const std::wstring& folder, Damage damage) {
  if (damage == Damage::NoStreams) return;
  {
    SyntheticCapture capture(folder);
    capture.timerFrequency(1000);
  }
  if (damage == Damage::OnlyComStream) {
    DeleteFileW((folder + L"\\bufstream.rbq").c_str());
    DeleteFileW((folder + L"\\texstream.rbq").c_str());
  }
  if (damage == Damage::NoTexStream) DeleteFileW((folder + L"\\texstream.rbq").c_str());
  if (damage == Damage::ComStreamNotRbq) WriteBytesTo(folder + L"\\comstream.rbq", "this is no stream file at all");
  if (damage == Damage::BufStreamNotRbq) WriteBytesTo(folder + L"\\bufstream.rbq", std::string(64, '\xff'));
}

TEST(ExitPaths, StreamThatDoesNotOpenShowsItsBoxAndEndsWithMinusOne) {
  const OpenFailure cases[] = {
      {L"open_none", Damage::NoStreams, L"Unable to open comstream"},
      {L"open_com_only", Damage::OnlyComStream, L"Unable to open bufstream"},
      {L"open_no_tex", Damage::NoTexStream, L"Unable to open texstream"},
      {L"open_com_damaged", Damage::ComStreamNotRbq, L"Unable to open comstream"},
      {L"open_buf_damaged", Damage::BufStreamNotRbq, L"Unable to open bufstream"},
  };
  std::vector<std::unique_ptr<KorvelRun>> runs;
  for (const OpenFailure& c : cases) {
    runs.emplace_back(new KorvelRun);
    runs.back()->folder = FreshFolder(c.name);
    Prepare(runs.back()->folder, c.damage);
    // The benchmark option changes nothing here: no confirmation comes before the streams.
    ASSERT_TRUE(runs.back()->korvel.start(L"-benchmark " + PathArgument(runs.back()->folder),
                                          runs.back()->folder + L"\\stdout.txt"));
  }
  for (size_t i = 0; i < runs.size(); ++i) {
    SCOPED_TRACE(cases[i].name);
    HWND box = runs[i]->korvel.waitForBox();
    ASSERT_NE(box, nullptr);
    MessageBoxContent content = KorvelProcess::readBox(box);
    EXPECT_EQ(content.title, L"Korvel");
    EXPECT_EQ(content.text, cases[i].text);
    EXPECT_TRUE(content.hasErrorIcon);
    EXPECT_TRUE(content.hasOk);
    EXPECT_FALSE(content.hasCancel);
    EXPECT_NE(GetWindow(box, GW_OWNER), nullptr) << "the box is owned by the player window";
    KorvelProcess::pressButton(box, IDOK);
  }
  for (size_t i = 0; i < runs.size(); ++i) {
    EXPECT_EQ(runs[i]->korvel.waitForExit(), kMinusOne) << cases[i].name;
    EXPECT_FALSE(FileExists(runs[i]->folder + L"\\benchmark.csv")) << cases[i].name;
  }
}

// --- Playback that fails: "Error During Stream Playback" after the window has gone, exit 0.

struct PlaybackFailure {
  const wchar_t* name;
  bool benchmark;
  void (*write)(SyntheticCapture&);
  const char* output;  // standard output of the run, a text-mode stream
};

void UnknownCode7(SyntheticCapture& c) {
  c.timerFrequency(1000);
  c.frameEnd(5);
  c.header(0, 7);  // at offset 28: the code field is at 0x20
}
void UnknownCode10(SyntheticCapture& c) {
  c.timerFrequency(1000);
  c.header(0, 10);  // at offset 14: the code field is at 0x12
  c.frameEnd(5);
}
void RecordOnMissingObject(SyntheticCapture& c) {
  c.timerFrequency(1000);
  c.header(5, 16);
}
void RecordCutInsideItsCode(SyntheticCapture& c) {
  c.timerFrequency(1000);
  const uint8_t cut[5] = {0, 0, 0, 0, 3};
  c.commandBytes(cut, 5);
}
void TimestampCutShort(SyntheticCapture& c) {
  c.timerFrequency(1000);
  c.frameEnd(100);
  c.frameEnd(600);
  c.header(0, 3);
  const uint8_t part[3] = {1, 2, 3};
  c.commandBytes(part, 3);
}
void FrequencyCutShort(SyntheticCapture& c) {
  c.header(0, 2);
  const uint8_t part[7] = {1, 2, 3, 4, 5, 6, 7};
  c.commandBytes(part, 7);
}

TEST(ExitPaths, FailedPlaybackShowsTheErrorBoxAndEndsWithZero) {
  const PlaybackFailure cases[] = {
      {L"fail_code7", false, UnknownCode7, "Unknown global command (filepos 0x20)\r\n"},
      {L"fail_code10_benchmark", true, UnknownCode10, "Unknown global command (filepos 0x12)\r\n"},
      {L"fail_missing_object", false, RecordOnMissingObject, ""},
      {L"fail_cut_code", false, RecordCutInsideItsCode, ""},
      {L"fail_cut_timestamp_benchmark", true, TimestampCutShort, ""},
      {L"fail_cut_frequency", false, FrequencyCutShort, ""},
  };
  std::vector<std::unique_ptr<KorvelRun>> runs;
  for (const PlaybackFailure& c : cases) {
    runs.emplace_back(new KorvelRun);
    KorvelRun& run = *runs.back();
    run.folder = FreshFolder(c.name);
    {
      SyntheticCapture capture(run.folder);
      ASSERT_TRUE(capture.opened());
      c.write(capture);
    }
    ASSERT_TRUE(run.korvel.start((c.benchmark ? L"-benchmark " : L"") + PathArgument(run.folder),
                                 run.folder + L"\\stdout.txt"));
  }
  for (size_t i = 0; i < runs.size(); ++i) {
    SCOPED_TRACE(cases[i].name);
    if (cases[i].benchmark) {
      HWND confirm = runs[i]->korvel.waitForBox(L"Finished loading");
      ASSERT_NE(confirm, nullptr);
      KorvelProcess::pressButton(confirm, IDOK);
    }
    HWND box = runs[i]->korvel.waitForBox(L"Korvel");
    ASSERT_NE(box, nullptr);
    MessageBoxContent content = KorvelProcess::readBox(box);
    EXPECT_EQ(content.text, L"Error During Stream Playback");
    EXPECT_TRUE(content.hasErrorIcon);
    EXPECT_FALSE(content.hasCancel);
    // Shown after playback, when the player window is gone: the box has no owner.
    EXPECT_EQ(GetWindow(box, GW_OWNER), nullptr);
    KorvelProcess::pressButton(box, IDOK);
  }
  for (size_t i = 0; i < runs.size(); ++i) {
    SCOPED_TRACE(cases[i].name);
    EXPECT_EQ(runs[i]->korvel.waitForExit(), 0u);
    EXPECT_EQ(ReadWholeFile(runs[i]->folder + L"\\stdout.txt"), cases[i].output);
  }
  // The cut timestamp wrote no row of its own: one frame row, then the totals of one frame.
  bool crlf = false;
  std::vector<std::string> lines = SplitLines(ReadWholeFile(runs[4]->folder + L"\\benchmark.csv"), &crlf);
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_EQ(lines[1].substr(0, 21), "0,,,500,500,2.000000,");
  EXPECT_EQ(lines[2], "");
  EXPECT_EQ(lines[3], "Totals");
  EXPECT_EQ(lines[4].substr(0, 21), "1,,,500,500,2.000000,");
}

// --- Playback that ends cleanly: no box at all, exit 0.

struct CleanEnd {
  const wchar_t* name;
  void (*write)(SyntheticCapture&);
};

void NoRecords(SyntheticCapture&) {}
void PacedFrames(SyntheticCapture& c) {
  // A 1 kHz recording clock, frames 20 ms apart, with every kind of global record.
  const uint8_t anyInterface[16] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
  c.createObject(anyInterface);
  c.timerFrequency(1000);
  c.frameEnd(1000);
  for (uint64_t t = 1000; t < 1100; t += 20) {
    c.presentBegin(t + 19);
    if (t == 1040) c.markerOn(t + 20);
    if (t == 1060) c.markerOff(t + 20);
    if (t != 1040 && t != 1060) c.frameEnd(t + 20);
  }
  c.destroyObject(1);
}
void CutInsideAnId(SyntheticCapture& c) {
  c.timerFrequency(1000);
  const uint8_t cut[3] = {0, 0, 0};
  c.commandBytes(cut, 3);
}

TEST(ExitPaths, PlaybackToTheEndOfTheStreamEndsWithZeroAndNoBox) {
  const CleanEnd cases[] = {
      {L"clean_empty", NoRecords},
      {L"clean_paced", PacedFrames},
      {L"clean_cut_id", CutInsideAnId},
  };
  std::vector<std::unique_ptr<KorvelRun>> runs;
  for (const CleanEnd& c : cases) {
    runs.emplace_back(new KorvelRun);
    KorvelRun& run = *runs.back();
    run.folder = FreshFolder(c.name);
    {
      SyntheticCapture capture(run.folder);
      ASSERT_TRUE(capture.opened());
      c.write(capture);
    }
    // Every stream precached, the limit written in hexadecimal.
    ASSERT_TRUE(run.korvel.start(PathArgument(run.folder) + L" -cache bufstream=true -cache TEXSTREAM=True"
                                                             L" -maxcachesize 0x1000000",
                                 run.folder + L"\\stdout.txt"));
  }
  for (size_t i = 0; i < runs.size(); ++i) {
    SCOPED_TRACE(cases[i].name);
    EXPECT_EQ(runs[i]->korvel.waitForExit(30000), 0u) << "a box, or no end";
    EXPECT_EQ(ReadWholeFile(runs[i]->folder + L"\\stdout.txt"), "");
    EXPECT_FALSE(FileExists(runs[i]->folder + L"\\benchmark.csv")) << "demo mode writes no log";
  }
}

TEST(ExitPaths, EscEndsADemoWaitThatWouldNeverEnd) {
  std::wstring folder = FreshFolder(L"demo_endless_wait");
  {
    SyntheticCapture capture(folder);
    ASSERT_TRUE(capture.opened());
    capture.timerFrequency(1000);
    capture.frameEnd(1);
    capture.frameEnd(1000000000000000ull);  // thirty thousand years on a 1 kHz clock
  }
  KorvelProcess korvel;
  ASSERT_TRUE(korvel.start(PathArgument(folder), folder + L"\\stdout.txt"));
  HWND window = korvel.waitForPlayerWindow(800, 600);
  ExpectPlayerWindow(window, 800, 600);
  // Korvel is busy waiting by now (the wait lets no message through); the key ends it either
  // way, before or during the wait.
  Sleep(300);
  KorvelProcess::postKey(window, VK_ESCAPE);
  EXPECT_EQ(korvel.waitForExit(30000), 0u);
}

}  // namespace
