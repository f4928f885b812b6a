// Vertex and index buffer capture under Wine's real Direct3D 9: the game writes the real locked
// memory, each unlock carries exactly the locked range (widened to the end for buffers
// under 32 bytes) into the buffer stream, and the real buffer holds what the game wrote.
#include <gtest/gtest.h>
#include "captured_runs.h"
#include "records/command_codes.h"
#include "resources9_cases.h"

using namespace resources9;

namespace {

struct ExpectedRecord {
  uint16_t code;
  std::vector<uint32_t> fields;
  std::vector<uint8_t> bulk;
};

// What every buffer of the steps must have recorded, from a model of its contents: zeros at
// first (Wine's new buffers are zeroed), the game's bytes where it wrote, each unlock taking the newest pending range.
std::vector<std::vector<ExpectedRecord>> ExpectedBufferRecords() {
  std::vector<std::vector<ExpectedRecord>> buffers;
  std::vector<uint8_t> shadow;
  struct Pending { uint32_t offset, size; };
  std::vector<Pending> pending;
  for (const BufferStep& step : BufferSteps()) {
    switch (step.action) {
      case BufferStep::Create:
        buffers.emplace_back();
        shadow.assign(step.length, 0);
        pending.clear();
        break;
      case BufferStep::Lock: {
        const uint32_t biggest = step.offset > step.captured ? step.offset : step.captured;
        const uint16_t code = biggest < 0x100 ? CmdLock8 : biggest < 0x10000 ? CmdLock16 : CmdLock32;
        buffers.back().push_back({code, {step.offset, step.captured, step.flags}, {}});
        const uint32_t rest = static_cast<uint32_t>(shadow.size()) - step.offset;
        if (step.flags & LockReadOnly) {
          pending.push_back({0, 0});
          break;
        }
        const uint32_t written = step.size ? step.size : rest;
        for (uint32_t i = 0; i < written; ++i) shadow[step.offset + i] = PatternByte(step.seed, i);
        pending.push_back({step.offset, step.captured ? step.captured : rest});
        break;
      }
      case BufferStep::Unlock: {
        Pending range = {0, 0};
        if (!pending.empty()) {
          range = pending.back();
          pending.pop_back();
        }
        std::vector<uint8_t> bytes(shadow.begin() + range.offset, shadow.begin() + range.offset + range.size);
        buffers.back().push_back({CmdUnlock, {0, range.size}, bytes});
        break;
      }
      case BufferStep::Release:
        break;
    }
  }
  return buffers;
}

class BufferCapture : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(Captured().exitCode, 0);
    ASSERT_TRUE(Captured().loaded) << Captured().loadError;
  }
  const CaptureLog& log() const { return Captured().log; }

  // The buffers of the steps, in creation order (they are the first buffers of the run).
  std::vector<uint32_t> stepBuffers(size_t count) const {
    std::vector<uint32_t> ids;
    for (uint32_t id : log().createdIds()) {
      Kind kind = log().kindOf(id);
      if ((kind == Kind::VertexBuffer || kind == Kind::IndexBuffer) && ids.size() < count) ids.push_back(id);
    }
    return ids;
  }
};

}  // namespace

TEST_F(BufferCapture, EachUnlockCarriesItsRangeAsTheShadowHeldItAndLocksTakeTheNarrowestForm) {
  const std::vector<std::vector<ExpectedRecord>> expected = ExpectedBufferRecords();
  const std::vector<uint32_t> ids = stepBuffers(expected.size());
  ASSERT_EQ(ids.size(), expected.size());
  for (size_t b = 0; b < ids.size(); ++b) {
    SCOPED_TRACE("buffer " + std::to_string(b));
    std::vector<Record> records;
    for (const Record& r : log().on(ids[b]))
      if (r.code >= CmdLock8 && r.code <= CmdUnlock) records.push_back(r);
    ASSERT_EQ(records.size(), expected[b].size());
    for (size_t i = 0; i < records.size(); ++i) {
      SCOPED_TRACE("record " + std::to_string(i));
      EXPECT_EQ(records[i].code, expected[b][i].code);
      EXPECT_EQ(records[i].fields, expected[b][i].fields);
      EXPECT_TRUE(records[i].bulk == expected[b][i].bulk) << "bulk of " << records[i].bulk.size() << " bytes, "
                                                          << expected[b][i].bulk.size() << " expected";
    }
  }
  EXPECT_EQ(log().unreadBufferBytes(), 0u);
}

TEST_F(BufferCapture, SmallBuffersAreLockedToTheirEnd) {
  // The oracle's rows for the widening, stated once more by hand: 20 bytes at 4+8 lock 16,
  // 0+4 lock 20, 12+8 stays 8; 32 bytes is not small; 31 bytes at 30+0 records its 1 byte.
  struct Row { uint32_t length, offset, size, captured; } rows[] = {
      {20, 4, 8, 16}, {20, 0, 4, 20}, {20, 12, 8, 8}, {32, 4, 8, 8}, {31, 30, 0, 1}, {31, 0, 2, 31}};
  for (const Row& row : rows) {
    bool found = false;
    uint32_t length = 0;
    for (const BufferStep& step : BufferSteps()) {
      if (step.action == BufferStep::Create) length = step.length;
      if (step.action == BufferStep::Lock && length == row.length && step.offset == row.offset &&
          step.size == row.size) {
        found = true;
        EXPECT_EQ(step.captured, row.captured) << row.length << " " << row.offset << " " << row.size;
      }
    }
    EXPECT_TRUE(found) << row.length << " " << row.offset << " " << row.size;
  }
}

TEST_F(BufferCapture, RealBuffersHoldWhatTheGameWrote) {
  int index = 0;
  for (const BufferStep& step : BufferSteps()) {
    ++index;
    if (step.action != BufferStep::Lock) continue;
    const std::string prefix = "buffer " + std::to_string(index) + " ";
    if (step.size > 0x10000000u) continue;  // the oversized probe: the runtime's answer is its own
    const bool readOnly = (step.flags & LockReadOnly) != 0;
    EXPECT_EQ(Captured().reportLine(prefix), prefix + "lock=0x00000000 " + (readOnly ? "same" : "written"));
  }
}
