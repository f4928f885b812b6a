/*
 * Replays a capture inside the test process and lets a test look at the state between turns. The
 * constructor opens the three streams and makes the session with the object table; step() refuses
 * to run unless all three streams opened, then hands them to the table, and runToEnd() repeats
 * step() for as long as it returns 1. The session handles the global records and leaves what it
 * saw in presentPending and destroyed, which the run reads after the turn.
 */
#include "replay_run_core.h"

#include <set>
#include <utility>
#include "records/global_payloads.h"

namespace {
constexpr int32_t Failure = static_cast<int32_t>(0x80004005u);
constexpr uint32_t PlayerReadFlags = STREAM_READ | STREAM_COMPRESSED | STREAM_OVERLAPPED;

// One window for every run of the process: devices that the replay leaves alive stay on it,
// and destroying a window under a live device stalls.
HWND TestWindow() {
  static HWND window = nullptr;
  // The static keeps the first window for later calls, so the class is registered once; a second
  // registration of the same name would fail.
  if (window) return window;
  WNDCLASSA windowClass = {};
  windowClass.lpfnWndProc = DefWindowProcA;
  windowClass.hInstance = GetModuleHandleA(nullptr);
  windowClass.lpszClassName = "replay_test";
  RegisterClassA(&windowClass);
  window = CreateWindowExA(0, windowClass.lpszClassName, "replay_test", WS_POPUP | WS_VISIBLE, 0, 0, 128, 128, nullptr,
                           nullptr, windowClass.hInstance, nullptr);
  return window;
}

template <class P>
int32_t Skip(StreamFile** streams, uint16_t code) {
  // The payload is read although nobody uses it: reading moves the streams past the record, so
  // that the next read starts at the following one.
  P payload;
  return ReadPayload(streams, code, payload) ? 0 : Failure;
}
}  // namespace

// Object 0: what the player's sessions do with the global records, without pacing or a log.
class TestSession final : public ReplayObject {
 public:
  TestSession(ObjectTable* table, HWND window, uint16_t createCode, ReplayRunCore::CreateRoot createRoot)
      : ReplayObject(table), window_(window), createCode_(createCode), createRoot_(std::move(createRoot)) {}
  bool presentPending = false;
  std::set<uint32_t> destroyed;

  int32_t handleCommand(uint16_t code, StreamFile** streams) override {
    // The creation code is chosen per run and so cannot be a case label; it is tested before the
    // fixed global codes.
    if (code == createCode_) return createRoot_(code, streams, table(), window_);
    switch (code) {
      case GlobalCmdDestroyObject: {
        DestroyObjectPayload p;
        if (!ReadPayload(streams, code, p)) return Failure;
        // Notes the id for destroyedAtCapture() and nothing more; no object is released here.
        destroyed.insert(p.ObjectId);
        return 0;
      }
      case GlobalCmdCreateObject: return Skip<CreateObjectPayload>(streams, code);
      case GlobalCmdTimerFrequency: return Skip<TimerFrequencyPayload>(streams, code);
      case GlobalCmdFrameEnd: return Skip<FrameEndPayload>(streams, code);
      case GlobalCmdPresentBegin:
        presentPending = true;
        return Skip<PresentBeginPayload>(streams, code);
      case GlobalCmdMarkerOn: return Skip<MarkerOnPayload>(streams, code);
      case GlobalCmdMarkerOff: return Skip<MarkerOffPayload>(streams, code);
      default: return Failure;
    }
  }

 private:
  HWND window_;
  uint16_t createCode_;
  ReplayRunCore::CreateRoot createRoot_;
};

ReplayRunCore::ReplayRunCore(const std::string& folder, uint16_t createCode, CreateRoot createRoot)
    : table_(new ObjectTable), window_(TestWindow()) {
  const char* names[3] = {"comstream.rbq", "bufstream.rbq", "texstream.rbq"};
  // A stream that does not open stays null, which makes opened() false and each step() a failure.
  for (int i = 0; i < 3; ++i) streams_[i] = OpenStream((folder + "\\" + names[i]).c_str(), PlayerReadFlags);
  session_ = new TestSession(table_, window_, createCode, std::move(createRoot));
}

// Real objects still alive are left to the end of the process, as the player leaves them.
ReplayRunCore::~ReplayRunCore() {
  session_->Release();
  delete table_;
  for (StreamFile* s : streams_)
    if (s) CloseStream(s);
}

int32_t ReplayRunCore::step() {
  if (!opened()) return Failure;
  return table_->executeUntilYield(streams_);
}

int32_t ReplayRunCore::runToEnd(const std::function<void()>& onPresent) {
  for (;;) {
    int32_t r = step();
    if (r != 1) return r;
    // A turn can end without a Present, and then no callback is due. The flag is cleared first, so
    // one Present is reported once.
    if (session_->presentPending) {
      session_->presentPending = false;
      if (onPresent) onPresent();
    }
  }
}

bool ReplayRunCore::destroyedAtCapture(uint32_t id) const { return session_->destroyed.count(id) != 0; }

bool ReplayRunCore::consumed(int stream) const {
  uint8_t probe;
  uint32_t got = 0;
  if (!streams_[stream]) return false;
  ReadStream(streams_[stream], &probe, 1, &got);
  return got == 0;
}
