// Emulated Direct3D 8 handles: both sides must hand out the same handles for the same calls.
#include <gtest/gtest.h>

#include <vector>
#include "handle_table.h"

namespace {

constexpr uint32_t kEnd = HandleTable::EndOfList;

HandleTable ShaderTable() { return HandleTable(ShaderHandleCount, ShaderHandleShift, ShaderHandleMask); }

TEST(HandleTable, ShaderHandlesAreOddAndFvfCodesPassThrough) {
  HandleTable shaders(ShaderHandleCount, ShaderHandleShift, ShaderHandleMask);
  EXPECT_EQ(shaders.allocHandle(0xA000), 1u);
  EXPECT_EQ(shaders.allocHandle(0xB000), 3u);
  EXPECT_EQ(shaders.allocHandle(0xC000), 5u);
  EXPECT_EQ(shaders.lookupHandle(1), 0xA000u);
  EXPECT_EQ(shaders.lookupHandle(3), 0xB000u);
  EXPECT_EQ(shaders.lookupHandle(5), 0xC000u);
  for (uint32_t fvf : {0x142u, 0x2u, 0x0u, 0x112u}) {
    EXPECT_EQ(shaders.lookupHandle(fvf), fvf);
    EXPECT_EQ(shaders.freeHandle(fvf), fvf);
  }
  EXPECT_EQ(shaders.lookupHandle(7), 0u);       // of the table's form, never handed out
  EXPECT_EQ(shaders.lookupHandle(131073), 0u);  // index 65536: beyond the table
  EXPECT_EQ(shaders.allocHandle(0xD000), 7u);   // foreign frees changed nothing
}

TEST(HandleTable, FindHandleIsTheReverseOfLookupForSlotsInUseOnly) {
  HandleTable shaders = ShaderTable();
  const uint32_t a = shaders.allocHandle(0xF0000001u), b = shaders.allocHandle(0xF0000002u);
  EXPECT_EQ(shaders.findHandle(0xF0000001u), a);
  EXPECT_EQ(shaders.findHandle(0xF0000002u), b);
  EXPECT_EQ(shaders.findHandle(0x142u), kEnd);  // a value no slot holds
  shaders.freeHandle(a);
  EXPECT_EQ(shaders.findHandle(0xF0000001u), kEnd);  // a freed slot is not searched
  const uint32_t c = shaders.allocHandle(0xF0000003u);
  EXPECT_EQ(shaders.findHandle(0xF0000003u), c);
  // Slots far into the table are found too.
  HandleTable blocks(StateBlockHandleCount, StateBlockHandleBase);
  uint32_t last = 0;
  for (uint32_t i = 0; i < 40000; ++i) last = blocks.allocHandle(i + 100);
  EXPECT_EQ(blocks.findHandle(40099), last);
  EXPECT_EQ(blocks.lookupHandle(blocks.findHandle(12345)), 12345u);
}

TEST(HandleTable, StateBlockHandlesStartAtOneAndZeroIsForeign) {
  HandleTable blocks(StateBlockHandleCount, StateBlockHandleBase);
  EXPECT_EQ(blocks.allocHandle(0x1234), 1u);
  EXPECT_EQ(blocks.lookupHandle(1), 0x1234u);
  EXPECT_EQ(blocks.lookupHandle(0), 0u);
  EXPECT_EQ(blocks.freeHandle(0), 0u);
  EXPECT_EQ(blocks.lookupHandle(65537), 0u);
  EXPECT_EQ(blocks.lookupHandle(65536), 0u);  // in range but free
  EXPECT_EQ(blocks.lookupHandle(0xFFFFFFFFu), 0u);
}

TEST(HandleTable, FreedHandleIsDeadAndFreeingItAgainChangesNothing) {
  HandleTable blocks(StateBlockHandleCount, StateBlockHandleBase);
  uint32_t a = blocks.allocHandle(0x11), b = blocks.allocHandle(0x22);
  EXPECT_EQ(blocks.freeHandle(a), 0x11u);
  EXPECT_EQ(blocks.lookupHandle(a), 0u);
  const uint32_t head = blocks.freeHead(), tail = blocks.freeTail();
  EXPECT_EQ(blocks.freeHandle(a), 0u);
  EXPECT_EQ(blocks.freeHead(), head);
  EXPECT_EQ(blocks.freeTail(), tail);
  EXPECT_EQ(blocks.lookupHandle(b), 0x22u);
}

// Reuse is first in, first out: a freed slot comes back only after every slot free before it.
TEST(HandleTable, ReuseIsFirstInFirstOut) {
  HandleTable blocks(StateBlockHandleCount, StateBlockHandleBase);
  const uint32_t a = blocks.allocHandle(0xA), b = blocks.allocHandle(0xB), c = blocks.allocHandle(0xC);
  EXPECT_EQ(blocks.freeHandle(b), 0xBu);
  const uint32_t d = blocks.allocHandle(0xD);
  EXPECT_EQ(std::vector<uint32_t>({a, b, c, d}), std::vector<uint32_t>({1, 2, 3, 4}));

  HandleTable small(3, 1);
  EXPECT_EQ(small.allocHandle(10), 1u);
  EXPECT_EQ(small.allocHandle(20), 2u);
  EXPECT_EQ(small.freeHandle(1), 10u);
  EXPECT_EQ(small.freeHandle(2), 20u);
  EXPECT_EQ(small.allocHandle(30), 3u);  // the slot never used comes first
  EXPECT_EQ(small.allocHandle(40), 1u);  // then in the order they were freed
  EXPECT_EQ(small.allocHandle(50), 2u);
  EXPECT_EQ(small.lookupHandle(1), 40u);
  EXPECT_EQ(small.lookupHandle(2), 50u);
  EXPECT_EQ(small.lookupHandle(3), 30u);
}

TEST(HandleTable, CountZeroMeans65536) {
  HandleTable blocks(0, 1);
  EXPECT_EQ(blocks.count(), 65536u);
  EXPECT_EQ(blocks.exhaustedHandle(), 65537u);
  HandleTable shaders(0, 1, 1);
  EXPECT_EQ(shaders.count(), 65536u);
  EXPECT_EQ(shaders.exhaustedHandle(), 131073u);
}

TEST(HandleTable, LastFreeSlotEmptiesTheListAndAFreedSlotRefillsIt) {
  HandleTable shaders = ShaderTable();
  for (uint32_t i = 0; i < 65535; ++i) ASSERT_EQ(shaders.allocHandle(i + 100), 2 * i + 1);
  EXPECT_EQ(shaders.freeHead(), 65535u);
  EXPECT_EQ(shaders.freeTail(), 65535u);
  EXPECT_FALSE(shaders.full());
  EXPECT_EQ(shaders.allocHandle(7), 131071u);
  EXPECT_EQ(shaders.freeHead(), kEnd);
  EXPECT_EQ(shaders.freeTail(), kEnd);
  EXPECT_TRUE(shaders.full());

  EXPECT_EQ(shaders.freeHandle(2 * 1234 + 1), 1334u);
  EXPECT_EQ(shaders.freeHead(), 1234u);
  EXPECT_EQ(shaders.freeTail(), 1234u);
  EXPECT_EQ(shaders.allocHandle(8), 2u * 1234 + 1);
  EXPECT_EQ(shaders.lookupHandle(2 * 1234 + 1), 8u);
}

// A full table stores nothing and answers with the handle one past its end, which no operation
// treats as in use; capture and replay meet the same state and so produce the same value.
TEST(HandleTable, FullTableAnswersWithAHandleThatIsNeverInUse) {
  struct Case {
    uint32_t count, base, shift, mask;
    bool withBase;
    uint32_t exhausted;
  };
  for (const Case& c : {Case{3, 1, 0, 0, true, 4}, Case{4, 0, 1, 1, false, 9}, Case{2, 0, 0, 0, true, 2}}) {
    HandleTable t = c.withBase ? HandleTable(c.count, c.base) : HandleTable(c.count, c.shift, c.mask);
    std::vector<uint32_t> handles;
    for (uint32_t i = 0; i < c.count; ++i) handles.push_back(t.allocHandle(100 + i));
    ASSERT_TRUE(t.full());
    EXPECT_EQ(t.allocHandle(999), c.exhausted);
    EXPECT_EQ(t.allocHandle(998), c.exhausted);
    EXPECT_EQ(t.lookupHandle(c.exhausted), 0u);
    EXPECT_EQ(t.freeHandle(c.exhausted), 0u);
    EXPECT_EQ(t.freeHead(), kEnd);
    EXPECT_EQ(t.freeTail(), kEnd);
    for (uint32_t i = 0; i < c.count; ++i) EXPECT_EQ(t.lookupHandle(handles[i]), 100 + i);
    EXPECT_EQ(t.freeHandle(handles[0]), 100u);
    EXPECT_EQ(t.allocHandle(555), handles[0]);
    EXPECT_EQ(t.lookupHandle(handles[0]), 555u);
  }
}

TEST(HandleTable, FullShaderTableOfADeviceGivesTheSameAnswerOnBothSides) {
  HandleTable capture = ShaderTable(), replay = ShaderTable();
  for (uint32_t i = 0; i < 65536; ++i) {
    capture.allocHandle(0x10000 + i);
    replay.allocHandle(0x20000 + i);
  }
  const uint32_t recorded = capture.allocHandle(0xDEAD);
  EXPECT_EQ(replay.allocHandle(0xBEEF), recorded);
  EXPECT_EQ(replay.lookupHandle(recorded), 0u);
  EXPECT_EQ(replay.lookupHandle(65535 * 2 + 1), 0x20000u + 65535);
}

}  // namespace
