// "benchmark.csv" as a real Korvel process writes it for a synthetic capture.
#include <gtest/gtest.h>

#include <cstdlib>
#include "csv_rows.h"
#include "korvel_driver.h"
#include "synthetic_capture.h"

namespace {

const uint64_t kRecordFrequency = 3000000;  // unlike any playback clock
// Far from zero, so Time ms is right only when it counts from the first frame and not from the raw
// timestamp.
const uint64_t kBase = 5000000000ull;

enum Event { Frame = 3, Present = 4, Begin = 5, End = 6 };
struct Timed {
  Event event;
  uint64_t t;
};

// Three plain frames (two of them with the same timestamp), a section of three frames, an End
// without a Begin, a section of two frames and a last plain frame.
const Timed kRecording[] = {
    {Frame, kBase},           {Present, kBase + 10},   {Frame, kBase + 100000}, {Frame, kBase + 100000},
    {Frame, kBase + 170001},  {Begin, kBase + 250000}, {Frame, kBase + 300000}, {End, kBase + 390000},
    {End, kBase + 400000},    {Begin, kBase + 500000}, {End, kBase + 600000},   {Frame, kBase + 3100000},
};

void WriteRecording(const std::wstring& folder) {
  SyntheticCapture capture(folder);
  ASSERT_TRUE(capture.opened());
  capture.timerFrequency(kRecordFrequency);
  for (const Timed& e : kRecording) {
    if (e.event == Frame) capture.frameEnd(e.t);
    if (e.event == Present) capture.presentBegin(e.t);
    if (e.event == Begin) capture.markerOn(e.t);
    if (e.event == End) capture.markerOff(e.t);
  }
}

// Runs Korvel in benchmark mode, says OK to the confirmation and waits for the end.
DWORD RunBenchmark(const std::wstring& arguments, const std::wstring& folder) {
  KorvelProcess korvel;
  if (!korvel.start(arguments, folder + L"\\stdout.txt")) return KorvelProcess::StillRunning;
  HWND box = korvel.waitForBox();
  if (!box) return korvel.waitForExit(0);
  MessageBoxContent content = KorvelProcess::readBox(box);
  EXPECT_EQ(content.title, L"Finished loading");
  EXPECT_EQ(content.text, L"Press OK to start benchmark.");
  EXPECT_TRUE(content.hasOk);
  EXPECT_TRUE(content.hasCancel);
  EXPECT_FALSE(content.hasErrorIcon);
  // The box belongs to the loading window, still at its loading size.
  ExpectPlayerWindow(GetWindow(box, GW_OWNER), 192, 64);
  KorvelProcess::pressButton(box, IDOK);
  return korvel.waitForExit();
}

// Text that holds no number gives 0 here and in Real, so the tests check a column's form with
// IsInteger or IsFixed6 as well.
int64_t Number(const std::string& column) { return std::strtoll(column.c_str(), nullptr, 10); }
double Real(const std::string& column) { return std::strtod(column.c_str(), nullptr); }

// Bench ms/frame is whole milliseconds of the frame's ticks and Bench FPS frequency/ticks, so
// ms x FPS can never exceed 1000.
void ExpectPlaybackFigures(const std::vector<std::string>& row, const std::string& where) {
  ASSERT_GE(row.size(), 8u) << where;
  EXPECT_TRUE(IsInteger(row[6])) << where << ": " << row[6];
  EXPECT_TRUE(IsFixed6(row[7])) << where << ": " << row[7];
  EXPECT_GE(Number(row[6]), 0) << where;
  // A frame of 16.9 ms shows 16 ms and about 59.17 FPS, product 947; one of exactly 20 ms shows 20
  // and 50, product 1000. The small factor allows for FPS being rounded to six decimals.
  EXPECT_LE(Number(row[6]) * Real(row[7]), 1000.0 * 1.000001) << where;
}

TEST(BenchmarkLog, RowsSectionsAndTotalsFollowTheRecording) {
  std::wstring folder = FreshFolder(L"benchmark_log");
  WriteRecording(folder);
  ASSERT_EQ(RunBenchmark(L"-benchmark -path \"" + folder + L"\"", folder), 0u);
  EXPECT_EQ(ReadWholeFile(folder + L"\\stdout.txt"), "");

  bool crlf = false;
  std::vector<std::string> lines = SplitLines(ReadWholeFile(folder + L"\\benchmark.csv"), &crlf);
  EXPECT_TRUE(crlf) << "every line ends in a carriage return and a line feed";
  // The header, ten rows, a blank line, Totals and the totals row. Of the twelve recorded events,
  // the first frame and the Present write no row.
  ASSERT_EQ(lines.size(), 14u);
  EXPECT_EQ(lines[0], "Frame,Bench ID,Bench Frame,Time ms,Rec ms/frame,Rec FPS,Bench ms/frame,Bench FPS");

  // The model: the recorded columns exactly, the playback columns by form and consistency.
  int frame = 0, benchId = 0, benchFrame = -1;
  uint64_t previous = kBase;
  int64_t benchMsSum = 0, sectionMsSum = 0;
  size_t line = 1;
  // Starts at 1 because the first frame only sets the time base: there is no earlier event to
  // measure it from.
  for (size_t i = 1; i < sizeof(kRecording) / sizeof(kRecording[0]); ++i) {
    const Timed& e = kRecording[i];
    // A Present also leaves `previous` alone: the frame after it is measured from kBase, 100000
    // ticks, and shows 33 ms and 30.000000 FPS.
    if (e.event == Present) continue;
    // `line` indexes from 0, so one more is the number an editor shows; it must be taken before
    // `line` moves on.
    std::string where = "line " + std::to_string(line + 1);
    std::vector<std::string> row = SplitColumns(lines[line++]);
    RecordedFigures rec = RecordedRow(kBase, previous, e.t, kRecordFrequency);
    ASSERT_GE(row.size(), 8u) << where;
    EXPECT_EQ(row[0], std::to_string(frame)) << where;
    EXPECT_EQ(row[3], rec.timeMs) << where;
    EXPECT_EQ(row[4], rec.msPerFrame) << where;
    EXPECT_EQ(row[5], rec.fps) << where;
    ExpectPlaybackFigures(row, where);
    int64_t benchMs = Number(row[6]);
    benchMsSum += benchMs;
    if (e.event == Frame && benchFrame == -1) {
      EXPECT_EQ(row.size(), 8u) << where;
      EXPECT_EQ(row[1], "") << where;
      EXPECT_EQ(row[2], "") << where;
    } else if (e.event == Frame) {
      EXPECT_EQ(row.size(), 8u) << where;
      EXPECT_EQ(row[1], std::to_string(benchId)) << where;
      EXPECT_EQ(row[2], std::to_string(benchFrame)) << where;
      ++benchFrame;
      sectionMsSum += benchMs;
    } else if (e.event == Begin) {
      ASSERT_EQ(row.size(), 10u) << where;
      EXPECT_EQ(row[1], std::to_string(benchId)) << where;
      EXPECT_EQ(row[2], "0") << where;
      EXPECT_EQ(row[8], "") << where;
      EXPECT_EQ(row[9], "Begin") << where;
      // The Begin row is number 0 of its section, so the next is 1. The time it shows passed
      // before the section opened, so the sum starts at 0 without it.
      benchFrame = 1;
      sectionMsSum = 0;
    } else {
      ASSERT_EQ(row.size(), 16u) << where;
      EXPECT_EQ(row[1], std::to_string(benchId)) << where;
      // The End row is itself a frame of the section: it shows its number before the increment and
      // the count after it. The first section has rows 0, 1 and 2 and says Frames: 3. The End
      // without a Begin shows -1 and Frames: 0.
      EXPECT_EQ(row[2], std::to_string(benchFrame)) << where;
      EXPECT_EQ(row[8], "") << where;
      EXPECT_EQ(row[9], "End") << where;
      EXPECT_EQ(row[10], "Frames:") << where;
      EXPECT_EQ(row[12], "Total ms:") << where;
      EXPECT_EQ(row[14], "Avg FPS:") << where;
      // Read before the increment, which turns the -1 of an End without a Begin into 0.
      bool open = benchFrame != -1;
      ++benchFrame;
      EXPECT_EQ(row[11], std::to_string(benchFrame)) << where;
      EXPECT_TRUE(IsInteger(row[13])) << where;
      EXPECT_TRUE(IsFixed6(row[15])) << where;
      int64_t totalMs = Number(row[13]);
      if (open) {
        sectionMsSum += benchMs;
        // The section's time is the sum of its frames' ticks; each row loses less than 1 ms.
        EXPECT_GE(totalMs, sectionMsSum) << where;
        // `benchFrame` also counts the Begin row, whose time is not in the sum, so the bound has
        // one millisecond to spare.
        EXPECT_LE(totalMs, sectionMsSum + benchFrame) << where;
        if (totalMs > 0) {
          // The total in the log is rounded down, so dividing by it can only give a rate as high
          // as the true one or higher. A total of 0 ms is left out, as it would divide by zero.
          EXPECT_LE(Real(row[15]), benchFrame * 1000.0 / totalMs * 1.000001) << where;
        }
      } else {
        EXPECT_EQ(totalMs, 0) << where << ": a section that never began lasted no time";
        EXPECT_EQ(row[15], "0.000000") << where;
      }
      // An End without a Begin uses up an id too: the two real sections get 0 and 2, and the stray
      // End gets 1.
      ++benchId;
      benchFrame = -1;
    }
    ++frame;
    previous = e.t;
  }

  EXPECT_EQ(lines[line++], "");
  EXPECT_EQ(lines[line++], "Totals");
  std::vector<std::string> totals = SplitColumns(lines[line]);
  ASSERT_EQ(totals.size(), 8u);
  // `previous` now holds the last event, 3100000 ticks after the first, which makes 1033 ms.
  uint64_t recordTotal = previous - kBase;
  EXPECT_EQ(totals[0], std::to_string(frame));
  EXPECT_EQ(totals[1], "");
  EXPECT_EQ(totals[2], "");
  EXPECT_EQ(totals[3], std::to_string(recordTotal * 1000 / kRecordFrequency));
  EXPECT_EQ(totals[4], totals[3]);
  // The division is done in integers and cut to steps of 1/256 before it becomes a double: 10
  // frames give 2477 / 256, written 9.675781. Dividing in floating point would give other digits.
  EXPECT_EQ(totals[5], Fixed6(static_cast<double>(frame * kRecordFrequency * 256 / recordTotal) / 256.0));
  EXPECT_TRUE(IsInteger(totals[6]));
  EXPECT_TRUE(IsFixed6(totals[7]));
  // Each row drops its own fraction of a millisecond while the total drops one only once, so the
  // total may exceed the sum by less than 1 ms per row.
  EXPECT_GE(Number(totals[6]), benchMsSum);
  EXPECT_LE(Number(totals[6]), benchMsSum + frame);
  if (Number(totals[6]) > 0) {
    EXPECT_LE(Real(totals[7]), frame * 1000.0 / Number(totals[6]) * 1.000001);
  }
}

// The run also writes its option names in another letter case, which must make no difference.
TEST(BenchmarkLog, ExistingLogIsReplacedAndTrailingBackslashInPathWorks) {
  std::wstring folder = FreshFolder(L"benchmark_replace");
  {
    SyntheticCapture capture(folder);
    ASSERT_TRUE(capture.opened());
    capture.timerFrequency(kRecordFrequency);
    capture.frameEnd(kBase);
    // Half a second of the recording clock, 1500000 ticks, so the only row must show 500 ms and
    // 2.000000 FPS.
    capture.frameEnd(kBase + kRecordFrequency / 2);
  }
  std::wstring oldLog = folder + L"\\benchmark.csv";
  HANDLE file = CreateFileW(oldLog.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  // Longer than the new log, so if the file were overwritten without being emptied, the rest of
  // the x's would follow the totals and make a sixth line.
  std::string old(5000, 'x');
  DWORD written = 0;
  WriteFile(file, old.data(), static_cast<DWORD>(old.size()), &written, nullptr);
  CloseHandle(file);

  // The folder with a backslash at its end: the paths then hold two in a row.
  ASSERT_EQ(RunBenchmark(L"-BENCHMARK -Path \"" + folder + L"\\\\\"", folder), 0u);
  bool crlf = false;
  std::vector<std::string> lines = SplitLines(ReadWholeFile(oldLog), &crlf);
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_EQ(lines[0].substr(0, 6), "Frame,");
  EXPECT_EQ(SplitColumns(lines[1])[3], "500");
  EXPECT_EQ(SplitColumns(lines[1])[5], "2.000000");
  EXPECT_EQ(lines[3], "Totals");
}

TEST(BenchmarkLog, EscBeforeAnyDeviceWritesHeaderAndZeroTotals) {
  std::wstring folder = FreshFolder(L"benchmark_escape");
  {
    SyntheticCapture capture(folder);
    ASSERT_TRUE(capture.opened());
    capture.timerFrequency(kRecordFrequency);
    // Never reached when Esc ends playback first; reached, it would show the error box.
    capture.header(0, 7);
  }
  KorvelProcess korvel;
  // Started here and not through RunBenchmark, because the key has to be posted between the click
  // and the wait for the end.
  ASSERT_TRUE(korvel.start(L"-benchmark -path \"" + folder + L"\"", folder + L"\\stdout.txt"));
  HWND box = korvel.waitForBox();
  ASSERT_NE(box, nullptr);
  // The owner is looked up while the box still exists; after the click there may be no box to ask.
  HWND window = GetWindow(box, GW_OWNER);
  ASSERT_NE(window, nullptr);
  // Queued behind the click: the key is the first thing the playback loop sees.
  KorvelProcess::pressButton(box, IDOK);
  KorvelProcess::postKey(window, VK_ESCAPE);
  ASSERT_EQ(korvel.waitForExit(), 0u);
  // Had playback reached the record with code 7, its "Unknown global command" line would stand
  // here.
  EXPECT_EQ(ReadWholeFile(folder + L"\\stdout.txt"), "");
  // With no frame recorded or played, the totals still have all eight columns, and the rates are
  // 0.000000 where a division by a time of zero would have no result.
  EXPECT_EQ(ReadWholeFile(folder + L"\\benchmark.csv"),
            "Frame,Bench ID,Bench Frame,Time ms,Rec ms/frame,Rec FPS,Bench ms/frame,Bench FPS\r\n"
            "\r\n"
            "Totals\r\n"
            "0,,,0,0,0.000000,0,0.000000\r\n");
}

TEST(BenchmarkLog, CancelInTheConfirmationEndsWithMinusOneAndKeepsTheOldLog) {
  std::wstring folder = FreshFolder(L"benchmark_cancel");
  {
    SyntheticCapture capture(folder);
    ASSERT_TRUE(capture.opened());
    capture.timerFrequency(kRecordFrequency);
  }
  std::wstring log = folder + L"\\benchmark.csv";
  HANDLE file = CreateFileW(log.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  DWORD written = 0;
  WriteFile(file, "earlier run", 11, &written, nullptr);
  CloseHandle(file);

  KorvelProcess korvel;
  ASSERT_TRUE(korvel.start(L"-benchmark -path \"" + folder + L"\"", folder + L"\\stdout.txt"));
  HWND box = korvel.waitForBox();
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(KorvelProcess::readBox(box).title, L"Finished loading");
  KorvelProcess::pressButton(box, IDCANCEL);
  EXPECT_EQ(korvel.waitForExit(), static_cast<DWORD>(-1));
  // The old text survives only if the log is not created until the confirmation has been answered
  // with OK.
  EXPECT_EQ(ReadWholeFile(log), "earlier run");
}

TEST(BenchmarkLog, LogThatCannotBeCreatedStopsTheBenchmarkWithABox) {
  std::wstring folder = FreshFolder(L"benchmark_unwritable");
  {
    SyntheticCapture capture(folder);
    ASSERT_TRUE(capture.opened());
    capture.timerFrequency(kRecordFrequency);
    capture.frameEnd(kBase);
  }
  // A folder of that name: the log file cannot be created.
  ASSERT_TRUE(CreateDirectoryW((folder + L"\\benchmark.csv").c_str(), nullptr));
  KorvelProcess korvel;
  ASSERT_TRUE(korvel.start(L"-benchmark -path \"" + folder + L"\"", folder + L"\\stdout.txt"));
  HWND box = korvel.waitForBox();
  ASSERT_NE(box, nullptr);
  ASSERT_EQ(KorvelProcess::readBox(box).title, L"Finished loading");
  KorvelProcess::pressButton(box, IDOK);
  // The confirmation closes; the next box says why nothing runs.
  HWND failure = korvel.waitForBox(L"Korvel");
  // The title tells the new box from the confirmation, which may still be closing.
  ASSERT_NE(failure, nullptr);
  MessageBoxContent content = KorvelProcess::readBox(failure);
  EXPECT_EQ(content.title, L"Korvel");
  EXPECT_EQ(content.text, L"Unable to create benchmark.csv");
  EXPECT_TRUE(content.hasErrorIcon);
  KorvelProcess::pressButton(failure, IDOK);
  EXPECT_EQ(korvel.waitForExit(), static_cast<DWORD>(-1));
}

}  // namespace
