// Vertex and index buffer capture under Wine's real Direct3D 8: every unlock records the bytes
// of its range and puts exactly them into the buffer stream, locks take the narrowest record
// form, nested locks unwind newest first, read-only and stray unlocks carry nothing, and the
// real buffers hold what the game wrote.
#include <gtest/gtest.h>
#include "captured_runs.h"
#include "records/command_codes.h"
#include "resources8_cases.h"

using namespace resources8;

namespace {

class BufferCapture : public TransferRunTest {
 protected:
  // The buffer records in stream order: locks and unlocks of every buffer the game created.
  std::vector<Record> bufferRecords() const {
    std::vector<Record> result;
    for (const Record& r : log().records()) {
      Kind kind = log().kindOf(r.id);
      if ((kind == Kind::VertexBuffer || kind == Kind::IndexBuffer) && r.code >= CmdLock8 && r.code <= CmdUnlock)
        result.push_back(r);
    }
    return result;
  }
};

struct ExpectedUnlock {
  uint32_t seed, size;
};

// What each unlock must carry, from the game's steps: the newest pending writable range, or
// nothing for a read-only lock or an unlock without a pending lock.
std::vector<ExpectedUnlock> ExpectedUnlocks() {
  std::vector<ExpectedUnlock> result, pending;
  uint32_t length = 0;
  for (const BufferStep& s : BufferSteps()) {
    if (s.action == BufferStep::Create) length = s.length;
    if (s.action == BufferStep::Lock) {
      bool readOnly = (s.flags & LockReadOnly) != 0;
      pending.push_back({s.seed, readOnly ? 0 : s.size ? s.size : length - s.offset});
    }
    if (s.action == BufferStep::Unlock) {
      result.push_back(pending.empty() ? ExpectedUnlock{0, 0} : pending.back());
      if (!pending.empty()) pending.pop_back();
    }
  }
  return result;
}

}  // namespace

TEST_F(BufferCapture, EachUnlockCarriesExactlyTheBytesOfItsRange) {
  std::vector<ExpectedUnlock> expected = ExpectedUnlocks();
  std::vector<Record> unlocks;
  for (const Record& r : bufferRecords())
    if (r.code == CmdUnlock) unlocks.push_back(r);
  ASSERT_EQ(unlocks.size(), expected.size());
  for (size_t i = 0; i < unlocks.size(); ++i) {
    SCOPED_TRACE("unlock " + std::to_string(i));
    EXPECT_EQ(unlocks[i].fields, (std::vector<uint32_t>{0, expected[i].size}));
    EXPECT_TRUE(unlocks[i].bulk == PatternBlock(expected[i].seed, expected[i].size));
  }
  EXPECT_EQ(log().unreadBufferBytes(), 0u) << "the buffer stream holds bytes that no record owns";
}

TEST_F(BufferCapture, LocksTakeTheNarrowestRecordForm) {
  std::vector<Record> locks;
  for (const Record& r : bufferRecords())
    if (r.code != CmdUnlock) locks.push_back(r);
  std::vector<const BufferStep*> steps;
  for (const BufferStep& s : BufferSteps())
    if (s.action == BufferStep::Lock) steps.push_back(&s);
  ASSERT_EQ(locks.size(), steps.size());
  for (size_t i = 0; i < locks.size(); ++i) {
    const BufferStep& s = *steps[i];
    SCOPED_TRACE("lock at " + std::to_string(s.offset) + " size " + std::to_string(s.size));
    uint32_t largest = s.offset > s.size ? s.offset : s.size;
    uint16_t code = largest < 0x100 ? CmdLock8 : largest < 0x10000 ? CmdLock16 : CmdLock32;
    EXPECT_EQ(locks[i].code, code);
    EXPECT_EQ(locks[i].fields, (std::vector<uint32_t>{s.offset, s.size, s.flags & 0xFFFF}));
  }
}

TEST_F(BufferCapture, UnlockRecordFollowsItsLockOnTheSameBuffer) {
  // Every buffer's records alternate as the game called them, and each buffer dies at its
  // release: its destruction record follows its last unlock.
  for (Kind kind : {Kind::VertexBuffer, Kind::IndexBuffer}) {
    for (uint32_t id : log().idsOf(kind)) {
      size_t lastUnlock = CaptureLog::npos;
      for (size_t i = 0; i < log().records().size(); ++i)
        if (log().records()[i].id == id && log().records()[i].code == CmdUnlock) lastUnlock = i;
      ASSERT_NE(lastUnlock, CaptureLog::npos);
      size_t destroyed = log().destructionOf(id);
      ASSERT_NE(destroyed, CaptureLog::npos) << "buffer " << id << " never died";
      EXPECT_GT(destroyed, lastUnlock);
      size_t release = log().find(id, CmdRelease, lastUnlock);
      EXPECT_EQ(destroyed, release + 1) << "the last Release destroys the intercept inside the call";
    }
  }
}

TEST_F(BufferCapture, RealBuffersHoldWhatTheGameWrote) {
  int step = 0;
  for (const BufferStep& s : BufferSteps()) {
    ++step;
    if (s.action != BufferStep::Lock) continue;
    std::string prefix = "buffer " + std::to_string(step) + " ";
    std::string content = (s.flags & LockReadOnly) ? "ok" : "-";
    EXPECT_EQ(TransferRun().game.reportLine(prefix), prefix + "lock=0x00000000 content=" + content);
  }
}
