// The two session objects on real command streams: the benchmark's figures against a clock of
// known ticks, the demo's pacing across clock frequencies, the global commands they share, and
// the creation of the top-level objects through the real Direct3D runtimes.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <memory>
#include "benchmark_session.h"
#include "csv_rows.h"
#include "demo_session.h"
#include "korvel_driver.h"
#include "player_shell.h"
#include "recording_factory.h"
#include "synthetic_capture.h"
#include "typed_io.h"

namespace {

// E_FAIL as the signed result that handleCommand and the command loop return.
const int32_t kFail = static_cast<int32_t>(0x80004005u);

// A playback counter that either plays back a script of values or advances by a fixed step
// on every read; it can also ask to stop after a number of looks at the queue.
class FakeClock : public PlaybackClock {
 public:
  explicit FakeClock(uint64_t frequency) : frequency_(frequency) {}
  // Hands out the script first and then moves on from its last value by step. The reading stays in
  // value, so a test can see what the session saw last.
  uint64_t counter() override {
    ++reads;
    if (next_ < script_.size()) return value = script_[next_++];
    return value += step;
  }
  uint64_t frequency() override { return frequency_; }
  // Says stop from look number stopAfter on, and at each look after it.
  bool stopRequested() override { return ++stopChecks >= stopAfter; }

  // Replaces the script and starts it from the front; value changes only with the next reading.
  void play(std::vector<uint64_t> values) { script_ = std::move(values), next_ = 0; }
  uint64_t value = 1000000;
  uint64_t step = 1;
  int reads = 0;
  int stopChecks = 0;
  // Large enough that a test which does not set it gets no stop request.
  int stopAfter = 1 << 30;

 private:
  uint64_t frequency_;
  std::vector<uint64_t> script_;
  size_t next_ = 0;
};

// A command stream written to disk, then opened as the player opens it, record by record.
class CommandStream {
 public:
  CommandStream(const wchar_t* name, const std::function<void(SyntheticCapture&)>& write)
      : folder_(FreshFolder(name)) {
    {
      // The inner scope ends the life of the capture before its files are opened for reading.
      SyntheticCapture capture(folder_);
      write(capture);
    }
    // The order matters: index 0 is the command stream, from which next reads the record headers,
    // and the whole array goes to the object that handles the record.
    streams_[0] = OpenStream((folder_ + L"\\comstream.rbq").c_str(), 30);
    streams_[1] = OpenStream((folder_ + L"\\bufstream.rbq").c_str(), 14);
    streams_[2] = OpenStream((folder_ + L"\\texstream.rbq").c_str(), 14);
  }
  ~CommandStream() {
    for (StreamFile* s : streams_)
      if (s) CloseStream(s);
  }
  StreamFile** streams() { return streams_; }
  const std::wstring& folder() const { return folder_; }

  // Reads one record header and hands the record to its object, as the command loop does.
  int32_t next(ObjectTable& table, bool* ended = nullptr) {
    // A record is a 32-bit object id, a 16-bit code and the payload, which the object reads
    // itself.
    uint32_t id = ReadU32(streams_[0]);
    if (ended) *ended = LastReadCount != 4;
    // LastReadCount belongs to the latest read, so it is checked before the code is read. A stream
    // that ends where an id is due has ended properly and gives 0; one that ends inside the code
    // fails below.
    if (LastReadCount != 4) return 0;
    uint16_t code = ReadU16(streams_[0]);
    ReplayObject* object = table.getObject(id);
    if (LastReadCount != 2 || !object) return kFail;
    return object->handleCommand(code, streams_);
  }

 private:
  std::wstring folder_;
  StreamFile* streams_[3] = {nullptr, nullptr, nullptr};
};

// Formats with the same six decimals that %f gives in the log. Text past 511 characters is cut.
std::string Row(const char* format, ...) {
  char text[512];
  va_list args;
  va_start(args, format);
  std::vsnprintf(text, sizeof(text), format, args);
  va_end(args);
  return text;
}

// ---------------------------------------------------------------- benchmark figures

const char kHeader[] = "Frame,Bench ID,Bench Frame,Time ms,Rec ms/frame,Rec FPS,Bench ms/frame,Bench FPS\r\n";

// Frame rates are whole numbers of 1/256, cut and not rounded. Frame 0 lasts 33 recorded ticks at
// 1000 Hz: 1000 * 256 / 33 = 7757, and 7757 / 256 = 30.300781. A delta of 0, as in frame 2, gives
// a rate of 0. The rows show the time since the bases and since the previous frame, and the totals
// divide all five frames by the whole time.
TEST(BenchmarkFigures, EveryColumnFollowsTheRecordedAndThePlaybackClock) {
  // Recorded on a 1 kHz clock, played on a 10 MHz one.
  CommandStream s(L"session_figures", [](SyntheticCapture& c) {
    c.timerFrequency(1000);
    c.frameEnd(100);      // bases
    c.presentBegin(110);  // read and ignored, takes no clock reading
    c.frameEnd(133);      // frame 0
    c.markerOn(150);      // frame 1, opens section 0
    c.frameEnd(150);      // frame 2, same recorded time
    c.markerOff(200);     // frame 3, closes section 0 with 3 frames
    c.frameEnd(1100);     // frame 4
  });
  FakeClock clock(10000000);
  // One value for each of the four frame ends and two markers; the first becomes the playback
  // base.
  clock.play({50000000, 50166667, 50300000, 50300000, 50500001, 60000000});
  ObjectTable table;
  std::wstring log = s.folder() + L"\\benchmark.csv";
  // Made with new so that the test can delete it before it reads the log back.
  auto* session = new BenchmarkSession(log.c_str(), &table, &clock);
  ASSERT_TRUE(session->logOpened());
  EXPECT_EQ(session->id(), 0u);
  EXPECT_EQ(table.executeUntilYield(s.streams()), 0);
  EXPECT_EQ(clock.reads, 6);
  delete session;

  // The divisions are done in integers first to keep the same cut. For the section, 2560000000 /
  // 200001 is 12799, or 49.996094 for its last frame, and three frames give 38399, or 149.996094,
  // where exact division would give 149.99925.
  std::string expected = std::string(kHeader) +
                         // 33 ms recorded; 166667 playback ticks = 16 ms, 10e6 * 256 / 166667 = 15359
                         "0,,,33,33,30.300781,16,59.996094\r\n"
                         // recorded 17 ticks since, playback 133333 ticks
                         "1,0,0,50,17,58.820312,13,75.000000,,Begin\r\n"
                         "2,0,1,50,0,0.000000,0,0.000000\r\n" +
                         // the section: 3 frames over 200001 playback ticks = 20 ms
                         Row("3,0,2,100,50,20.000000,20,%f,,End,Frames:,3,Total ms:,20,Avg FPS:,%f\r\n",
                             static_cast<double>(10000000ull * 256 / 200001) / 256,
                             static_cast<double>(3ull * 10000000 * 256 / 200001) / 256) +
                         Row("4,,,1000,900,1.109375,949,%f\r\n", static_cast<double>(10000000ull * 256 / 9499999) / 256) +
                         "\r\nTotals\r\n" +
                         Row("5,,,1000,1000,5.000000,1000,%f\r\n", static_cast<double>(5ull * 10000000 * 256 / 10000000) / 256);
  EXPECT_EQ(ReadWholeFile(log), expected);
}

TEST(BenchmarkFigures, EndWithoutBeginCountsNoFramesOverNoTime) {
  CommandStream s(L"session_end_alone", [](SyntheticCapture& c) {
    c.timerFrequency(1000);
    c.frameEnd(100);
    c.markerOff(300);
    c.markerOff(400);
    c.frameEnd(500);
  });
  FakeClock clock(1000);
  // The first reading is the base; each later one lies 10 ticks, here 10 ms, after the one before.
  clock.play({10, 20, 30, 40});
  ObjectTable table;
  std::wstring log = s.folder() + L"\\benchmark.csv";
  auto* session = new BenchmarkSession(log.c_str(), &table, &clock);
  EXPECT_EQ(table.executeUntilYield(s.streams()), 0);
  delete session;
  EXPECT_EQ(ReadWholeFile(log), std::string(kHeader) +
                                    "0,0,-1,200,200,5.000000,10,100.000000,,End,Frames:,0,Total ms:,0,Avg FPS:,0.000000\r\n"
                                    "1,1,-1,300,100,10.000000,10,100.000000,,End,Frames:,0,Total ms:,0,Avg FPS:,0.000000\r\n"
                                    "2,,,400,100,10.000000,10,100.000000\r\n"
                                    "\r\nTotals\r\n"
                                    "3,,,400,400,7.500000,30,100.000000\r\n");
}

TEST(BenchmarkFigures, ClocksWithoutAFrequencyGiveZeros) {
  // No timer record, and a playback machine without a counter frequency: every division
  // by a frequency is 0; the frame rates by the deltas are 0 as well.
  CommandStream s(L"session_no_frequency", [](SyntheticCapture& c) {
    c.frameEnd(100);
    c.frameEnd(200);
  });
  FakeClock clock(0);
  // The clocks do move, by 4 ticks here and by 100 in the recording, so the zeros in the row come
  // from the missing frequencies alone. The frame is still counted, as the 1 in the totals shows.
  clock.play({5, 9});
  ObjectTable table;
  std::wstring log = s.folder() + L"\\benchmark.csv";
  auto* session = new BenchmarkSession(log.c_str(), &table, &clock);
  EXPECT_EQ(table.executeUntilYield(s.streams()), 0);
  delete session;
  EXPECT_EQ(ReadWholeFile(log), std::string(kHeader) + "0,,,0,0,0.000000,0,0.000000\r\n\r\nTotals\r\n" +
                                    "1,,,0,0,0.000000,0,0.000000\r\n");
}

TEST(BenchmarkFigures, SessionWithoutALogWritesNothingAnywhere) {
  CommandStream s(L"session_no_log", [](SyntheticCapture& c) {
    c.timerFrequency(1000);
    c.frameEnd(100);
    c.markerOn(200);
    c.markerOff(300);
    c.frameEnd(400);
  });
  FakeClock clock(1000);
  ObjectTable table;
  std::wstring folderAsLog = s.folder();  // a folder cannot be opened as the log
  auto* session = new BenchmarkSession(folderAsLog.c_str(), &table, &clock);
  EXPECT_FALSE(session->logOpened());
  // The records are carried out and succeed without a log, so a caller learns of the missing log
  // from logOpened and not from playback.
  EXPECT_EQ(table.executeUntilYield(s.streams()), 0);
  delete session;
}

// ---------------------------------------------------------------- demo pacing

struct PacingCase {
  const char* what;
  // Ticks per second of both clocks, and the ticks the playback clock moves at each reading.
  uint64_t recordFrequency, playFrequency, step;
};

// Replays the same moments under different pairs of clocks. After each record the last reading
// must have reached the recorded time, and when the session waited, the reading before it must not
// have: a wait ends neither early nor late.
TEST(DemoPacing, EachTimestampWaitsUntilItsTimeHasPassedOnThePlaybackClock) {
  // In the last case the offset of 3 s is 9000000000 ticks. Multiplied by 4000000000 it makes
  // 3.6e19, more than the 1.8e19 that 64 bits hold.
  const PacingCase cases[] = {
      {"slower playback clock", 3579545, 1000, 1},
      {"faster playback clock", 1000, 10000000, 997},
      {"equal clocks", 10000000, 10000000, 333},
      {"clocks whose products pass 64 bits", 3000000000ull, 4000000000ull, 12345},
  };
  for (const PacingCase& c : cases) {
    SCOPED_TRACE(c.what);
    // A base far from 0 and beyond 32 bits, so that only differences from it can give the right
    // pace.
    const uint64_t base = 7000000000ull;
    // The first offset is that of the base record and is not checked. The second equals it and is
    // already due, and the last two steps test a single tick and a long wait.
    const uint64_t offsets[] = {0, 0, c.recordFrequency / 60, c.recordFrequency / 30, c.recordFrequency / 2,
                                c.recordFrequency / 2 + 1, 3 * c.recordFrequency};
    CommandStream s(L"session_pacing", [&](SyntheticCapture& w) {
      w.timerFrequency(c.recordFrequency);
      w.frameEnd(base + offsets[0]);
      w.presentBegin(base + offsets[1]);
      w.frameEnd(base + offsets[2]);
      w.markerOn(base + offsets[3]);
      w.markerOff(base + offsets[4]);
      w.frameEnd(base + offsets[5]);
      w.presentBegin(base + offsets[6]);
    });
    FakeClock clock(c.playFrequency);
    clock.step = c.step;
    ObjectTable table;
    DemoSession session(&table, &clock);
    ASSERT_EQ(s.next(table), 0);  // the frequencies
    ASSERT_EQ(s.next(table), 0);  // the bases
    // The latest reading is the one the session took as its playback base.
    uint64_t playBase = clock.value;
    int waits = 0;
    for (size_t i = 1; i < sizeof(offsets) / sizeof(offsets[0]); ++i) {
      int readsBefore = clock.reads;
      ASSERT_EQ(s.next(table), 0);
      // A timestamp that is already due costs one reading; more than one means that the session
      // had to wait.
      bool waited = clock.reads - readsBefore > 1;
      // With the slower clock, 3579545 / 60 = 59659 recorded ticks are 16.67 playback ticks, so
      // the wait ends at tick 17, while tick 16 was still too early.
      waits += waited;
      uint64_t now = clock.value;
      // Caught up at the last reading, and not at the one before when the session waited.
      EXPECT_TRUE(PlaybackCaughtUp(now - playBase, c.playFrequency, offsets[i], c.recordFrequency)) << i;
      // The same check in floating point, independent of the function that the session's rule is
      // tested with above.
      long double played = static_cast<long double>(now - playBase) / c.playFrequency;
      long double recorded = static_cast<long double>(offsets[i]) / c.recordFrequency;
      EXPECT_GE(played, recorded) << i;
      if (waited) {
        // Without a script the clock moves by step at each reading, so this is the reading just
        // before the last.
        EXPECT_FALSE(PlaybackCaughtUp(now - c.step - playBase, c.playFrequency, offsets[i], c.recordFrequency)) << i;
      }
    }
    EXPECT_GE(waits, 3) << "most timestamps lie ahead of the playback clock";
  }
}

// The time before the base is the delicate one: 4000 - 5000 in unsigned arithmetic is a huge
// number and would look like a wait almost without end. Any wait would show as additional
// readings.
TEST(DemoPacing, NoWaitWithoutFrequenciesOrForTimesBeforeTheBase) {
  CommandStream s(L"session_no_wait", [](SyntheticCapture& c) {
    c.frameEnd(5000);   // bases, before any frequency is known
    c.frameEnd(900000);  // no frequency yet: no wait
    c.timerFrequency(1000);
    c.frameEnd(4000);   // before the base: in the past
    c.frameEnd(5000);   // at the base
  });
  FakeClock clock(1000);
  ObjectTable table;
  DemoSession session(&table, &clock);
  EXPECT_EQ(table.executeUntilYield(s.streams()), 0);
  EXPECT_EQ(clock.reads, 4) << "one reading per timestamp, no waiting";
}

TEST(DemoPacing, LaterDevicesKeepTheFirstBases) {
  // A second device writes its own frequency and first timestamp; the pace still counts from
  // the first base, so its first frame waits 2 s of recorded time.
  CommandStream s(L"session_second_device", [](SyntheticCapture& c) {
    c.timerFrequency(1000);
    c.frameEnd(10000);
    c.timerFrequency(1000);
    c.frameEnd(12000);
  });
  FakeClock clock(100);
  ObjectTable table;
  DemoSession session(&table, &clock);
  ASSERT_EQ(s.next(table), 0);
  ASSERT_EQ(s.next(table), 0);
  uint64_t playBase = clock.value;
  ASSERT_EQ(s.next(table), 0);
  ASSERT_EQ(s.next(table), 0);
  // 2000 ticks at 1000 Hz are 2 s, or 200 ticks at 100 Hz, and the clock moves one tick per
  // reading. Had the second device set new bases, its frame would have been due at once.
  EXPECT_EQ(clock.value - playBase, 200u);
}

// The second frame end lies 2^64 - 2 ticks after the base, which no test could wait for. The stop
// ends that wait without an error, and the record after it, one tick from the base, is due and
// causes no further look at the queue.
TEST(DemoPacing, AStopRequestEndsAWaitThatWouldNeverEnd) {
  CommandStream s(L"session_endless", [](SyntheticCapture& c) {
    c.timerFrequency(1000);
    c.frameEnd(1);
    c.frameEnd(~0ull);
    c.frameEnd(2);
  });
  FakeClock clock(1000);
  clock.stopAfter = 3;
  ObjectTable table;
  DemoSession session(&table, &clock);
  EXPECT_EQ(table.executeUntilYield(s.streams()), 0);
  EXPECT_EQ(clock.stopChecks, 3);
  // The queue is looked at once per 10 ms of playback time.
  EXPECT_LE(clock.reads, 3 * 10 + 10);
}

// ---------------------------------------------------------------- global commands

TEST(GlobalCommands, UnknownCodesFailInBothModes) {
  // The next test uses the known codes with a payload, 0 to 6, 8 and 9. These lie in the gap
  // between them, just past the last, and at the limits of 8, 15 and 16 bits.
  const uint16_t codes[] = {7, 10, 11, 255, 0x8000, 0xFFFF};
  for (uint16_t code : codes) {
    for (int benchmark = 0; benchmark < 2; ++benchmark) {
      SCOPED_TRACE(std::to_string(code) + (benchmark ? " benchmark" : " demo"));
      CommandStream s(L"session_unknown", [&](SyntheticCapture& c) {
        c.timerFrequency(1000);
        // Only the id 0 and the code are written, so the record has no payload that could be at
        // fault.
        c.header(0, code);
        c.frameEnd(5);
      });
      FakeClock clock(1000);
      ObjectTable table;
      // Declared after the table, so the session is destroyed while the table still exists.
      std::unique_ptr<PlaybackSession> session;
      if (benchmark)
        session.reset(new BenchmarkSession((s.folder() + L"\\benchmark.csv").c_str(), &table, &clock));
      else
        session.reset(new DemoSession(&table, &clock));
      EXPECT_EQ(s.next(table), 0);
      EXPECT_EQ(s.next(table), kFail);
      // The frequency record takes no reading, so 0 shows that the frame end after the bad code
      // was not reached.
      EXPECT_EQ(clock.reads, 0) << "nothing after the code was acted on";
    }
  }
}

TEST(GlobalCommands, RecordCutInsideItsPayloadFails) {
  // Each payload of object 0, one byte short at the end of the stream.
  struct Cut {
    uint16_t code;
    uint32_t payloadBytes;
  };
  // The payload sizes in bytes of the commands sent to object 0.
  const Cut cuts[] = {{0, 4}, {1, 16}, {2, 8}, {3, 8}, {4, 8}, {5, 8}, {6, 8}, {8, 4}, {9, 4}};
  for (const Cut& cut : cuts) {
    // Runs exactly twice, with no payload at all and with one byte missing: for 16 bytes the
    // values are 0 and 15, and 30 ends the loop.
    for (uint32_t present = 0; present < cut.payloadBytes; present += cut.payloadBytes - 1) {
      SCOPED_TRACE(std::to_string(cut.code) + " with " + std::to_string(present) + " bytes");
      CommandStream s(L"session_cut", [&](SyntheticCapture& c) {
        c.timerFrequency(1000);
        c.frameEnd(10);
        c.frameEnd(20);
        c.header(0, cut.code);
        std::vector<uint8_t> part(present, 0x11);
        if (present) c.commandBytes(part.data(), present);
      });
      FakeClock clock(1000);
      ObjectTable table;
      std::wstring log = s.folder() + L"\\benchmark.csv";
      auto* session = new BenchmarkSession(log.c_str(), &table, &clock);
      EXPECT_EQ(table.executeUntilYield(s.streams()), kFail);
      delete session;
      // Only the one whole frame made a row.
      bool crlf = false;
      // The header, the row, an empty line, the Totals line and the sum. The first frame end only
      // sets the bases, so a sixth line would mean that the cut record had been acted on.
      EXPECT_EQ(SplitLines(ReadWholeFile(log), &crlf).size(), 5u);
    }
  }
}

// The frame end after them is the proof: it is read as a frame only if both records before it used
// up their payloads to the byte. Destroying an id that is not in the table is no error.
TEST(GlobalCommands, CreationAndDestructionRecordsKeepTheStreamInStep) {
  const uint8_t iid[16] = {0xA0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
  CommandStream s(L"session_bookkeeping", [&](SyntheticCapture& c) {
    c.createObject(iid);
    c.destroyObject(12345);
    c.timerFrequency(1000);
    c.frameEnd(1);
  });
  FakeClock clock(1000);
  ObjectTable table;
  DemoSession session(&table, &clock);
  EXPECT_EQ(table.executeUntilYield(s.streams()), 0);
  // The session itself has id 0, so 1 is still free.
  EXPECT_EQ(table.nextId(), 1u) << "no object is made for a creation record";
  EXPECT_EQ(clock.reads, 1);
}

// ---------------------------------------------------------------- top-level objects

struct CreationCase {
  const char* what;
  bool direct3D9;
  uint32_t sdkVersion;
};

TEST(Direct3DCreation, RealTopObjectGoesToTheReplayWithTableAndWindow) {
  const CreationCase cases[] = {{"Direct3D 8", false, 220}, {"Direct3D 9", true, 32}};
  for (const CreationCase& c : cases) {
    SCOPED_TRACE(c.what);
    RecordingFactory& factory = c.direct3D9 ? Factory9 : Factory8;
    // The factories are global and keep their calls from test to test, so each case starts from an
    // empty record.
    factory = RecordingFactory();
    const uint8_t iid[16] = {};
    CommandStream s(L"session_create", [&](SyntheticCapture& w) {
      if (c.direct3D9) w.direct3DCreate9(c.sdkVersion);
      if (!c.direct3D9) w.direct3DCreate8(c.sdkVersion);
      // This record takes no id, so the two top-level objects still get 1 and 2.
      w.createObject(iid);
      if (c.direct3D9) w.direct3DCreate9(c.sdkVersion);
      if (!c.direct3D9) w.direct3DCreate8(c.sdkVersion);
    });
    // A made-up value is enough, as the test only compares it. It has to be set before playback,
    // when the session passes it on.
    PlayerWindowHandle = reinterpret_cast<HWND>(0x1234);
    FakeClock clock(1000);
    ObjectTable table;
    {
      DemoSession session(&table, &clock);
      EXPECT_EQ(table.executeUntilYield(s.streams()), 0);
      ASSERT_EQ(factory.calls.size(), 2u);
      for (size_t i = 0; i < 2; ++i) {
        // The question was put to the real object through QueryInterface, so this shows that the
        // session created an object of the right API.
        EXPECT_TRUE(factory.calls[i].isTheApisTopObject);
        EXPECT_EQ(factory.calls[i].table, &table);
        EXPECT_EQ(factory.calls[i].window, PlayerWindowHandle);
        EXPECT_EQ(factory.calls[i].madeId, i + 1) << "the made objects take the next ids";
      }
      for (uint32_t id = 1; id <= 2; ++id) delete table.getObject(id);
    }
    // Put back so that later tests do not see the made-up handle.
    PlayerWindowHandle = nullptr;
  }
}

TEST(Direct3DCreation, ReplayThatMakesNothingEndsPlayback) {
  const CreationCase cases[] = {{"Direct3D 8", false, 220}, {"Direct3D 9", true, 32}};
  for (const CreationCase& c : cases) {
    SCOPED_TRACE(c.what);
    RecordingFactory& factory = c.direct3D9 ? Factory9 : Factory8;
    factory = RecordingFactory();
    // Comes after the reset above, which would turn it on again.
    factory.makeObjects = false;
    CommandStream s(L"session_create_fails", [&](SyntheticCapture& w) {
      if (c.direct3D9) w.direct3DCreate9(c.sdkVersion);
      if (!c.direct3D9) w.direct3DCreate8(c.sdkVersion);
    });
    FakeClock clock(1000);
    ObjectTable table;
    std::wstring log = s.folder() + L"\\benchmark.csv";
    BenchmarkSession session(log.c_str(), &table, &clock);
    // A null result from the factory becomes a failure of the record, and that ends the command
    // loop.
    EXPECT_EQ(table.executeUntilYield(s.streams()), kFail);
    EXPECT_EQ(factory.calls.size(), 1u);
    // The factory was called once, but nothing was registered, so the first id after the session's
    // is still free.
    EXPECT_EQ(table.nextId(), 1u);
  }
}

}  // namespace
