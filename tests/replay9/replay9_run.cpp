#include "replay9_run.h"

#include <d3d9.h>
#include <set>
#include "device9_replay.h"
#include "records/global_payloads.h"
#include "replay_factory.h"

namespace {
constexpr int32_t Failure = static_cast<int32_t>(0x80004005u);
constexpr uint32_t PlayerReadFlags = STREAM_READ | STREAM_COMPRESSED | STREAM_OVERLAPPED;

// One window for every run of the process: devices that the replay leaves alive stay on it,
// and destroying a window under a live device stalls.
HWND TestWindow() {
  static HWND window = nullptr;
  if (window) return window;
  WNDCLASSA windowClass = {};
  windowClass.lpfnWndProc = DefWindowProcA;
  windowClass.hInstance = GetModuleHandleA(nullptr);
  windowClass.lpszClassName = "replay9_test";
  RegisterClassA(&windowClass);
  window = CreateWindowExA(0, windowClass.lpszClassName, "replay9_test", WS_POPUP | WS_VISIBLE, 0, 0, 128, 128, nullptr,
                           nullptr, windowClass.hInstance, nullptr);
  return window;
}

template <class P>
int32_t Skip(StreamFile** streams, uint16_t code) {
  P payload;
  return ReadPayload(streams, code, payload) ? 0 : Failure;
}
}  // namespace

// Object 0: what the player's sessions do with the global records, without pacing or a log.
class TestSession9 final : public ReplayObject {
 public:
  TestSession9(ObjectTable* table, HWND window) : ReplayObject(table), window_(window) {}
  bool presentPending = false;
  std::set<uint32_t> destroyed;

  int32_t handleCommand(uint16_t code, StreamFile** streams) override {
    switch (code) {
      case GlobalCmdDestroyObject: {
        DestroyObjectPayload p;
        if (!ReadPayload(streams, code, p)) return Failure;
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
      case GlobalCmdDirect3DCreate9: {
        Direct3DCreate9Payload p;
        if (!ReadPayload(streams, code, p)) return Failure;
        IDirect3D9* real = Direct3DCreate9(p.SDKVersion);
        if (!real) return Failure;
        if (CreateDirect3D9Replay(real, table(), window_)) return 0;
        real->Release();
        return Failure;
      }
      default: return Failure;
    }
  }

 private:
  HWND window_;
};

Replay9Run::Replay9Run(const std::string& folder) : table_(new ObjectTable), window_(TestWindow()) {
  const char* names[3] = {"comstream.rbq", "bufstream.rbq", "texstream.rbq"};
  for (int i = 0; i < 3; ++i) streams_[i] = OpenStream((folder + "\\" + names[i]).c_str(), PlayerReadFlags);
  session_ = new TestSession9(table_, window_);
}

// Real objects still alive are left to the end of the process, as the player leaves them.
Replay9Run::~Replay9Run() {
  session_->Release();
  delete table_;
  for (StreamFile* s : streams_)
    if (s) CloseStream(s);
}

int32_t Replay9Run::step() {
  if (!opened()) return Failure;
  return table_->executeUntilYield(streams_);
}

int32_t Replay9Run::runToEnd(const std::function<void()>& onPresent) {
  for (;;) {
    int32_t r = step();
    if (r != 1) return r;
    if (session_->presentPending) {
      session_->presentPending = false;
      if (onPresent) onPresent();
    }
  }
}

bool Replay9Run::destroyedAtCapture(uint32_t id) const { return session_->destroyed.count(id) != 0; }

Device9Replay* Replay9Run::device() const {
  for (uint32_t id = 0; id < table_->nextId(); ++id)
    if (Device9Replay* device = object<Device9Replay>(id)) return device;
  return nullptr;
}

bool Replay9Run::consumed(int stream) const {
  uint8_t probe;
  uint32_t got = 0;
  if (!streams_[stream]) return false;
  ReadStream(streams_[stream], &probe, 1, &got);
  return got == 0;
}
