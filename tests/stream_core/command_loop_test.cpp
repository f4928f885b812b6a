// The object table, the command loop over a real compressed command stream, the scratch buffer
// and the link object on its own.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>
#include "object_table.h"
#include "private_data_link.h"
#include "temp_stream.h"
#include "typed_io.h"

namespace {

// E_FAIL, the result of the loop for a stream or record that it cannot follow.
constexpr int32_t kFail = static_cast<int32_t>(0x80004005u);
constexpr int32_t kInvalidCall = static_cast<int32_t>(0x8876086Cu);  // a Direct3D failure

// Codes the scripted objects understand; every one carries a u32 value.
enum : uint16_t {
  CodeReturnValue = 10,  // returns the value as the handler's result
  CodeSpawn = 11,        // registers a new object under the next id
  CodeReleaseSelf = 12,  // drops the object's only reference
  CodeBlock = 13,        // the value is a byte count; that many bytes follow in the record
  CodeLookAhead = 14,    // asks twice whether a creation record follows, then returns the value
  CodeCreation = 1,      // on object 0: a creation record (the value stands for its payload)
  CodeSkimStream = 15,   // reads value & 0xFFFFFF bytes of stream value >> 24, ignoring how many came
  CodeUnknown = 99,      // not handled: E_FAIL without reading the payload
};

// Collects one "id:code:value;" entry for each record that reached a handler. It is global because
// the loop offers no way to pass it in, so a test clears it before it runs the loop.
std::string handledLog;

// A replay object whose behaviour is set by the codes in the stream, so a test can make a handler
// yield, fail, create, release or read short at a chosen record.
class ScriptedObject : public ReplayObject {
 public:
  // The base class enters the object into the table, which is why the tests can write new without
  // keeping the pointer. It starts with one reference.
  explicit ScriptedObject(ObjectTable* table) : ReplayObject(table) {}

  int32_t handleCommand(uint16_t code, StreamFile** streams) override {
    // Returns before anything is read or logged, so the record leaves no trace in handledLog.
    if (code == CodeUnknown) return kFail;
    uint32_t value = ReadU32(streams[COMMAND_STREAM]);
    // LastReadCount holds the number of bytes that the last read got. A value cut short fails
    // here, before it can be logged.
    if (LastReadCount != 4) return kFail;
    handledLog += std::to_string(id()) + ":" + std::to_string(code) + ":" + std::to_string(value) + ";";
    switch (code) {
      // The loop acts on this number: a negative one stops it, 1 yields to the caller, and other
      // values such as 0, 2 or 7 let it go on to the next record.
      case CodeReturnValue: return static_cast<int32_t>(value);
      case CodeCreation: return 0;
      case CodeLookAhead: {
        // The first question makes the table read the next header ahead of time. The second must
        // be answered from that same header; reading another one would lose a record.
        const bool first = table()->nextRecordCreatesObject(), second = table()->nextRecordCreatesObject();
        handledLog += std::string(first ? "new" : "none") + (second ? ",new;" : ",none;");
        return static_cast<int32_t>(value);
      }
      // The constructor registers the new object under the next id, so a later record in the same
      // stream can already address it.
      case CodeSpawn: new ScriptedObject(table()); return 0;
      // The object deletes itself here when this was its last reference, so nothing after the call
      // may touch a member. The log entry above needs id() and is therefore written first.
      case CodeReleaseSelf: Release(); return 0;
      case CodeSkimStream: {
        // The low 24 bits are the length and the top byte is the stream's index: 0x01000BB8 reads
        // 3000 bytes from stream 1.
        Bytes skimmed(value & 0xFFFFFF);
        // The count that comes back is ignored on purpose. It stands for a handler that does not
        // notice a short read, so that the loop has to find the damage itself.
        if (!skimmed.empty()) ReadBytes(streams[value >> 24], skimmed.data(), uint32_t(skimmed.size()));
        return 0;
      }
      case CodeBlock: {
        const void* block = nullptr;
        // The block lies in a shared scratch buffer and is valid only until the next use of it. A
        // failure is passed on unchanged, so a test can tell a short stream from missing memory.
        int32_t hr = readIntoScratch(streams[COMMAND_STREAM], value, &block);
        if (hr < 0) return hr;
        handledLog += "block" + std::to_string(value) + ";";
        return 0;
      }
    }
    return kFail;
  }
};

// One piece of a command stream: a record written with the typed writers, or raw bytes.
struct Piece {
  // Chooses which fields count: a raw piece writes only its bytes, any other writes id, code and
  // value, 10 bytes in all.
  bool raw;
  uint32_t id;
  uint16_t code;
  uint32_t value;
  Bytes bytes;
};
// The default value of 0 makes a CodeReturnValue record that lets the loop continue.
Piece Rec(uint32_t id, uint16_t code, uint32_t value = 0) { return {false, id, code, value, {}}; }
// Lets a case end the stream in the middle of a record, or supply the bytes that a CodeBlock
// announces.
Piece Raw(Bytes bytes) { return {true, 0, 0, 0, std::move(bytes)}; }

struct LoopCase {
  const char* name;
  uint32_t objects;               // registered before the loop, ids 0 .. objects - 1
  // These objects are destroyed before the loop starts, but their ids stay used up, so a record
  // that names one must fail.
  std::vector<uint32_t> deadIds;  // released before the loop
  std::vector<Piece> stream;
  // The test calls the loop once for each entry: {1, 1, 0} means two yields and then the clean
  // end.
  std::vector<int32_t> results;   // of successive executeUntilYield calls
  const char* log;                // records that reached a handler, in order
};

// The cases fix how the loop tells an end from an error. A stream that stops before or inside an
// id ends cleanly with 0, while one that stops inside a code, names a missing object or carries an
// unhandled code gives E_FAIL. Looking ahead must not change any of these results, only the moment
// at which the header is read.
const LoopCase kLoopCases[] = {
    {"EmptyStreamEndsAtOnce", 1, {}, {}, {0}, ""},
    {"CleanEndAfterRecords", 2, {},
     {Rec(0, CodeReturnValue, 0), Rec(1, CodeReturnValue, 2), Rec(0, CodeReturnValue, 7)}, {0},
     "0:10:0;1:10:2;0:10:7;"},
    {"StreamCutInsideAnIdIsACleanEnd", 2, {}, {Rec(1, CodeReturnValue), Raw({1, 0, 0})}, {0}, "1:10:0;"},
    {"StreamCutInsideACodeFails", 2, {}, {Rec(1, CodeReturnValue), Raw({1, 0, 0, 0, CodeReturnValue})}, {kFail},
     "1:10:0;"},
    {"IdNeverRegisteredFails", 4, {}, {Rec(5, CodeReturnValue), Rec(1, CodeReturnValue)}, {kFail}, ""},
    {"IdOfAReleasedObjectFails", 4, {2},
     {Rec(1, CodeReturnValue), Rec(2, CodeReturnValue), Rec(3, CodeReturnValue)}, {kFail}, "1:10:0;"},
    {"YieldReturnsAndTheNextCallContinues", 3, {},
     {Rec(1, CodeReturnValue, 0), Rec(1, CodeReturnValue, 1), Rec(2, CodeReturnValue, 2),
      Rec(1, CodeReturnValue, 1), Rec(0, CodeReturnValue, 0)},
     {1, 1, 0}, "1:10:0;1:10:1;2:10:2;1:10:1;0:10:0;"},
    {"HandlerFailureIsReturnedUnchanged", 2, {},
     {Rec(1, CodeReturnValue, static_cast<uint32_t>(kInvalidCall)), Rec(1, CodeReturnValue)}, {kInvalidCall},
     "1:10:2289436780;"},
    {"UnknownCodeFails", 2, {}, {Rec(1, CodeUnknown), Rec(1, CodeReturnValue)}, {kFail}, ""},
    {"ObjectCreatedByAHandlerTakesTheNextId", 1, {},
     {Rec(0, CodeSpawn), Rec(1, CodeReturnValue, 5), Rec(2, CodeReturnValue)}, {kFail}, "0:11:0;1:10:5;"},
    {"ObjectReleasedByAHandlerIsGoneForTheNextRecord", 2, {},
     {Rec(1, CodeReleaseSelf), Rec(1, CodeReturnValue)}, {kFail}, "1:12:0;"},
    {"PayloadBlockIsRead", 2, {}, {Rec(1, CodeBlock, 3), Raw({7, 8, 9}), Rec(1, CodeReturnValue)}, {0},
     "1:13:3;block3;1:10:0;"},
    {"PayloadBlockCutShortFails", 2, {}, {Rec(1, CodeBlock, 100), Raw(Bytes(10, 0xAB))}, {kFail}, "1:13:100;"},
    // A creating call's handler looks at the next header; the loop then takes it from there.
    {"LookAheadSeesTheCreationRecordThatFollows", 2, {},
     {Rec(1, CodeLookAhead), Rec(0, CodeCreation, 6), Rec(1, CodeReturnValue)}, {0},
     "1:14:0;new,new;0:1:6;1:10:0;"},
    {"LookAheadSeesNoCreationBehindAnotherRecord", 2, {}, {Rec(1, CodeLookAhead), Rec(1, CodeReturnValue, 3)}, {0},
     "1:14:0;none,none;1:10:3;"},
    {"CreationCodeOnAnotherObjectIsNoCreationRecord", 2, {}, {Rec(1, CodeLookAhead), Rec(1, CodeCreation)}, {0},
     "1:14:0;none,none;1:1:0;"},
    {"LookAheadAcrossAYield", 2, {},
     {Rec(1, CodeLookAhead, 1), Rec(0, CodeCreation, 4), Rec(1, CodeReturnValue)}, {1, 0},
     "1:14:1;new,new;0:1:4;1:10:0;"},
    {"LookAheadAtTheEndOfTheStream", 2, {}, {Rec(1, CodeLookAhead)}, {0}, "1:14:0;none,none;"},
    {"LookAheadIntoAnIdCutShortIsACleanEnd", 2, {}, {Rec(1, CodeLookAhead), Raw({0, 0})}, {0},
     "1:14:0;none,none;"},
    {"LookAheadIntoACodeCutShortFails", 2, {}, {Rec(1, CodeLookAhead), Raw({0, 0, 0, 0, 1})}, {kFail},
     "1:14:0;none,none;"},
    {"LookAheadOntoAnIdNobodyHasFails", 2, {}, {Rec(1, CodeLookAhead), Rec(7, CodeReturnValue)}, {kFail},
     "1:14:0;none,none;"},
    {"PayloadBlockBeyondMemoryFailsWithoutWriting", 2, {}, {Rec(1, CodeBlock, 0xF0000000u), Raw(Bytes(16, 1))},
     {ScratchUnavailable}, "1:13:4026531840;"},
};

// Runs each case twice, once for each way in which the player opens its streams, since both must
// give the same results.
class CommandLoop : public testing::TestWithParam<std::tuple<LoopCase, uint32_t>> {};

TEST_P(CommandLoop, DispatchesRecordsAndStopsAsTheStreamSays) {
  const LoopCase& c = std::get<0>(GetParam());
  const uint32_t readFlags = std::get<1>(GetParam());
  TempStream file(std::string("loop_") + c.name + ".rbq");
  {
    StreamFile* w = file.openWriter();
    ASSERT_NE(w, nullptr);
    for (const Piece& p : c.stream) {
      if (p.raw) {
        // Raw bytes go in without an id or a length, exactly where the previous piece ended.
        WriteBytes(w, p.bytes.data(), static_cast<uint32_t>(p.bytes.size()));
      } else {
        WriteU32(w, p.id);
        WriteU16(w, p.code);
        WriteU32(w, p.value);
      }
    }
    // The stream must be closed before the reader opens the file, because the writer may still
    // hold data that has not become a block.
    CloseStream(w);
  }

  ObjectTable table;
  // Registration hands out ids in order, so the loop index is also the object's id.
  for (uint32_t i = 0; i < c.objects; ++i) new ScriptedObject(&table);
  for (uint32_t id : c.deadIds) table.getObject(id)->Release();
  handledLog.clear();

  // Only the command stream is open. None of the loop cases uses a code that reads one of the
  // other two.
  StreamFile* streams[3] = {file.openReader(readFlags), nullptr, nullptr};
  ASSERT_NE(streams[0], nullptr);
  StreamCloser closer{streams[0]};
  std::vector<int32_t> results;
  // Each call goes on where the last one yielded, so the table has to keep a header that it has
  // already read ahead across the return.
  for (size_t i = 0; i < c.results.size(); ++i) results.push_back(table.executeUntilYield(streams));
  EXPECT_EQ(results, c.results);
  EXPECT_EQ(handledLog, c.log);

  // Slots of released objects answer null and are skipped. The others still hold their first
  // reference, and they would outlive the table if it were not dropped here.
  for (uint32_t id = 0; id < table.nextId(); ++id)
    if (ReplayObject* o = table.getObject(id)) o->Release();
}

INSTANTIATE_TEST_SUITE_P(Cases, CommandLoop,
                         testing::Combine(testing::ValuesIn(kLoopCases),
                                          testing::Values(PlayerReadFlags, PlayerCachedReadFlags)),
                         [](const testing::TestParamInfo<CommandLoop::ParamType>& info) {
                           // GoogleTest allows only letters, digits and underscores in these
                           // names, and they must be unique, so the suffix tells the two read
                           // modes of a case apart.
                           return std::string(std::get<0>(info.param).name) +
                                  (std::get<1>(info.param) & STREAM_PRECACHE ? "_Cached" : "_Overlapped");
                         });

// ---- damaged blocks ----

Bytes ReadFileBytes(const std::string& path) {
  // Stays empty when the file cannot be opened, which callers do not check.
  Bytes bytes;
  FILE* f = fopen(path.c_str(), "rb");
  if (!f) return bytes;
  uint8_t chunk[4096];
  size_t n;
  while ((n = fread(chunk, 1, sizeof chunk, f)) > 0) bytes.insert(bytes.end(), chunk, chunk + n);
  fclose(f);
  return bytes;
}

// Returns void because GoogleTest allows ASSERT macros only in such functions. Opening with "wb"
// empties the file first, so a shortened block leaves no old bytes behind it.
void WriteFileBytes(const std::string& path, const Bytes& bytes) {
  FILE* f = fopen(path.c_str(), "wb");
  ASSERT_NE(f, nullptr);
  fwrite(bytes.data(), 1, bytes.size(), f);
  fclose(f);
}

// Writes `halves` records (or bytes) into a stream with a flush between them, so the first
// block ends exactly between two records, and damages the second block.
struct SecondBlockDamage {
  const char* name;
  // False for a change that the reader must take as a normal end of the stream, so the loop
  // returns 0 instead of E_FAIL.
  bool damaged;
  // Gets the whole file and the offset of the second block's length word, and changes the bytes in
  // place.
  void (*apply)(Bytes& file, size_t secondBlock);
};

// Writes v in the machine's own byte order, which on x86 is the little-endian order that the block
// lengths use. The four bytes must already exist in f.
void SetWord(Bytes& f, size_t at, uint32_t v) { memcpy(&f[at], &v, 4); }

// The second entry leaves the length word alone and keeps half of the data behind it: of a block
// of 100 bytes, 50 remain while the word still says 100. A zero length word and a file that stops
// at the boundary are normal ends.
const SecondBlockDamage kSecondBlockDamages[] = {
    {"LengthWordOutOfRange", true, [](Bytes& f, size_t b) { SetWord(f, b, 0xFFFFFFF0u); }},
    {"BlockCutShort", true, [](Bytes& f, size_t b) { f.resize(b + 4 + (f.size() - b - 4) / 2); }},
    {"BlockDoesNotDecode", true, [](Bytes& f, size_t) { f[f.size() - 3] = 0x20; }},  // its end marker
    {"ZeroLengthWord", false, [](Bytes& f, size_t b) { SetWord(f, b, 0); }},
    {"FileEndsAtTheBlockBoundary", false, [](Bytes& f, size_t b) { f.resize(b); }},
};

// Combines each kind of damage with both read modes, since reading ahead in the background and
// loading up front reach the damaged block at different times.
class DamagedSecondBlock : public testing::TestWithParam<std::tuple<SecondBlockDamage, uint32_t>> {};

// Writes pieces of a stream, flushing before piece `flushBefore`; returns the file offset of
// the second block's length word.
size_t WriteWithFlush(const TempStream& file, const std::vector<Bytes>& pieces, size_t flushBefore) {
  StreamFile* w = file.openWriter();
  EXPECT_NE(w, nullptr);
  // This function returns a value, so it cannot use ASSERT; it reports the failure with EXPECT and
  // leaves by hand.
  if (!w) return 0;
  for (size_t i = 0; i < pieces.size(); ++i) {
    // The flush closes the current block, so pieces 0 to flushBefore - 1 lie in the first block
    // and the rest come after it.
    if (i == flushBefore) FlushStream(w);
    WriteBytes(w, pieces[i].data(), static_cast<uint32_t>(pieces[i].size()));
  }
  CloseStream(w);
  Bytes bytes = ReadFileBytes(file.path());
  // The bytes in front of the first block's length word, which therefore sits at offsets 15 to 18.
  const size_t headerSize = 15;
  // Skips the file header, the first length word and the first block. If the first block takes 30
  // bytes, the second length word is at 15 + 4 + 30 = 49. The top byte is made unsigned before its
  // shift, because a set high bit would not fit into an int.
  return headerSize + 4 + (bytes[15] | bytes[16] << 8 | bytes[17] << 16 | uint32_t(bytes[18]) << 24);
}

// Builds the same 10 bytes as WriteU32, WriteU16 and WriteU32 in a row. They are copied field by
// field because a struct would add padding behind the 16-bit code.
Bytes RecordBytes(uint32_t id, uint16_t code, uint32_t value) {
  Bytes b(10);
  memcpy(&b[0], &id, 4);
  memcpy(&b[4], &code, 2);
  memcpy(&b[6], &value, 4);
  return b;
}

// The damage starts exactly where the next id would, so the loop reads no byte of a new record,
// just as at a clean end. It must still tell the two apart and return E_FAIL for the damage.
TEST_P(DamagedSecondBlock, CommandStreamEndingOnDamageBetweenRecordsFails) {
  const SecondBlockDamage& d = std::get<0>(GetParam());
  TempStream file(std::string("second_com_") + d.name + ".rbq");
  std::vector<Bytes> records;
  for (uint32_t i = 0; i < 6; ++i) records.push_back(RecordBytes(1, CodeReturnValue, i * 2));  // 1 would yield
  // Flushing before record 3 puts the values 0, 2 and 4 into the first block and 6, 8 and 10 into
  // the second.
  size_t second = WriteWithFlush(file, records, 3);
  Bytes bytes = ReadFileBytes(file.path());
  d.apply(bytes, second);
  WriteFileBytes(file.path(), bytes);

  ObjectTable table;
  // The first object only fills id 0, and the second gets id 1, which the records address.
  new ScriptedObject(&table);
  new ScriptedObject(&table);
  handledLog.clear();
  StreamFile* streams[3] = {file.openReader(std::get<1>(GetParam())), nullptr, nullptr};
  ASSERT_NE(streams[0], nullptr);
  StreamCloser closer{streams[0]};
  EXPECT_EQ(table.executeUntilYield(streams), d.damaged ? kFail : 0);
  EXPECT_EQ(handledLog, "1:10:0;1:10:2;1:10:4;") << "the records of the first block, then the end";
  for (uint32_t id = 0; id < table.nextId(); ++id)
    if (ReplayObject* o = table.getObject(id)) o->Release();
}

// The command stream is intact here and the handler returns 0 after a short read. The loop itself
// has to look at the state of the data streams, or playback would go on with bytes that never
// arrived.
TEST_P(DamagedSecondBlock, DataStreamEndingOnDamageFailsEvenWhenTheHandlerIgnoresIt) {
  const SecondBlockDamage& d = std::get<0>(GetParam());
  for (int which : {static_cast<int>(BUFFER_STREAM), static_cast<int>(TEXTURE_STREAM)}) {
    SCOPED_TRACE(which);
    TempStream commands(std::string("second_cmd_") + d.name + ".rbq");
    TempStream data(std::string("second_data_") + d.name + ".rbq");
    Bytes records;
    for (int i = 0; i < 3; ++i) {
      // Each of the three records reads 3000 bytes, which together is exactly what the undamaged
      // data stream holds.
      Bytes r = RecordBytes(1, CodeSkimStream, uint32_t(which) << 24 | 3000);
      records.insert(records.end(), r.begin(), r.end());
    }
    commands.write(records);
    // The first block holds the 3000 bytes of 0x11, so the first record reads them in full and the
    // second record is the one that meets the damage.
    size_t second = WriteWithFlush(data, {Bytes(3000, 0x11), Bytes(3000, 0x22), Bytes(3000, 0x33)}, 1);
    Bytes bytes = ReadFileBytes(data.path());
    d.apply(bytes, second);
    WriteFileBytes(data.path(), bytes);

    ObjectTable table;
    new ScriptedObject(&table);
    new ScriptedObject(&table);
    StreamFile* streams[3] = {commands.openReader(std::get<1>(GetParam())), nullptr, nullptr};
    // The data stream takes the slot that the records name in their top byte; the remaining slot
    // stays null.
    streams[which] = data.openReader(std::get<1>(GetParam()));
    ASSERT_NE(streams[0], nullptr);
    ASSERT_NE(streams[which], nullptr);
    StreamCloser closeCommands{streams[0]}, closeData{streams[which]};
    // A data stream that merely ends early gives 0, since a short read is the handler's business.
    // Only real damage turns into E_FAIL.
    EXPECT_EQ(table.executeUntilYield(streams), d.damaged ? kFail : 0);
    for (uint32_t id = 0; id < table.nextId(); ++id)
      if (ReplayObject* o = table.getObject(id)) o->Release();
  }
}

INSTANTIATE_TEST_SUITE_P(Damages, DamagedSecondBlock,
                         testing::Combine(testing::ValuesIn(kSecondBlockDamages),
                                          testing::Values(PlayerReadFlags, PlayerCachedReadFlags)),
                         [](const testing::TestParamInfo<DamagedSecondBlock::ParamType>& info) {
                           return std::string(std::get<0>(info.param).name) +
                                  (std::get<1>(info.param) & STREAM_PRECACHE ? "_Cached" : "_Overlapped");
                         });

// ---- the table itself ----

class CountedObject : public ReplayObject {
 public:
  CountedObject(ObjectTable* table, bool* destroyed) : ReplayObject(table), destroyed_(destroyed) {}
  ~CountedObject() override { if (destroyed_) *destroyed_ = true; }
  int32_t handleCommand(uint16_t, StreamFile**) override { return 0; }

 private:
  // May be null. Otherwise the flag belongs to the test and must outlive the object.
  bool* destroyed_;
};

// A capture names objects by number, so an id must keep its meaning for the whole playback. A
// released id therefore answers null for good instead of passing to the next object.
TEST(ObjectTable, IdsFollowRegistrationAndAreNeverReused) {
  ObjectTable table;
  EXPECT_EQ(table.nextId(), 0u);
  EXPECT_EQ(table.getObject(0), nullptr);
  bool gone[4] = {};
  ReplayObject* objects[3];
  for (int i = 0; i < 3; ++i) {
    objects[i] = new CountedObject(&table, &gone[i]);
    EXPECT_EQ(objects[i]->id(), static_cast<uint32_t>(i));
    EXPECT_EQ(table.getObject(i), objects[i]);
  }
  EXPECT_EQ(objects[1]->Release(), 0);
  EXPECT_TRUE(gone[1]);
  EXPECT_EQ(table.getObject(1), nullptr);
  // Slot 1 is empty at this point, yet the new object must get 3, the number after the highest one
  // given out.
  ReplayObject* late = new CountedObject(&table, &gone[3]);
  EXPECT_EQ(late->id(), 3u);
  EXPECT_EQ(table.nextId(), 4u);
  EXPECT_EQ(table.getObject(1), nullptr);
  EXPECT_EQ(table.getObject(4), nullptr);
  // The largest possible id checks that the bounds test does not wrap around.
  EXPECT_EQ(table.getObject(0xFFFFFFFFu), nullptr);
  objects[0]->Release();
  objects[2]->Release();
  late->Release();
}

// A new object has a count of 1, so one AddRef needs two releases before the object is destroyed
// and its slot cleared.
TEST(ObjectTable, ObjectStaysUntilItsCountReachesZero) {
  ObjectTable table;
  bool gone = false;
  ReplayObject* o = new CountedObject(&table, &gone);
  EXPECT_EQ(o->AddRef(), 2);
  EXPECT_EQ(o->Release(), 1);
  EXPECT_EQ(table.getObject(0), o);
  EXPECT_FALSE(gone);
  EXPECT_EQ(o->Release(), 0);
  EXPECT_TRUE(gone);
  EXPECT_EQ(table.getObject(0), nullptr);
}

TEST(ObjectTable, DeletedObjectLeavesNoDanglingSlot) {
  ObjectTable table;
  bool gone = false;
  ReplayObject* o = new CountedObject(&table, &gone);
  // Skips the count altogether: the destructor, not Release, has to clear the slot, or the table
  // would keep a pointer to freed memory.
  delete o;
  EXPECT_EQ(table.getObject(0), nullptr);
}

// The table does not own its objects. When it goes first, it has to clear their pointers to it,
// because their destructors would otherwise reach into a table that no longer exists.
TEST(ObjectTable, ObjectsOutlivingTheirTableAreDetached) {
  bool gone = false;
  ReplayObject* o;
  {
    ObjectTable table;
    o = new CountedObject(&table, &gone);
  }
  EXPECT_EQ(o->table(), nullptr);
  EXPECT_EQ(o->Release(), 0);
  EXPECT_TRUE(gone);
}

// The dumper tells a stream cut inside an id from a clean end by the count the loop leaves in
// LastReadCount; a header read ahead leaves the same count.
TEST(ObjectTable, IdCutShortAfterALookAheadLeavesItsByteCount) {
  TempStream file("loop_lookahead_cut.rbq");
  {
    StreamFile* w = file.openWriter();
    ASSERT_NE(w, nullptr);
    WriteU32(w, 1);
    WriteU16(w, CodeLookAhead);
    WriteU32(w, 0);
    // Three of the four bytes of an id, which the look-ahead of the record before them tries to
    // read.
    const uint8_t cut[3] = {0, 0, 0};
    WriteBytes(w, cut, sizeof cut);
    CloseStream(w);
  }
  ObjectTable table;
  new ScriptedObject(&table);
  new ScriptedObject(&table);
  StreamFile* streams[3] = {file.openReader(PlayerReadFlags), nullptr, nullptr};
  ASSERT_NE(streams[0], nullptr);
  StreamCloser closer{streams[0]};
  EXPECT_EQ(table.executeUntilYield(streams), 0);
  // After a clean end the count would be 0. The 3 shows that the look-ahead's short read was
  // remembered and put back when the loop ended.
  EXPECT_EQ(LastReadCount, 3u);
  for (uint32_t id = 0; id < table.nextId(); ++id)
    if (ReplayObject* o = table.getObject(id)) o->Release();
}

// Outside the loop there is no next record to look at: a handler run on its own creates.
TEST(ObjectTable, LookAheadOutsideTheLoopAnswersCreated) {
  ObjectTable table;
  EXPECT_TRUE(table.nextRecordCreatesObject());
}

TEST(ObjectTable, LoopWithoutACommandStreamFails) {
  ObjectTable table;
  StreamFile* streams[3] = {nullptr, nullptr, nullptr};
  EXPECT_EQ(table.executeUntilYield(streams), kFail);
}

// ---- scratch buffer ----

TEST(ScratchBuffer, GrowsBy256AndKeepsSmallerRequestsInPlace) {
  ScratchBuffer scratch;
  EXPECT_EQ(scratch.getBuffer(0), nullptr);
  EXPECT_EQ(scratch.capacity(), 0u);
  void* first = scratch.getBuffer(10);
  ASSERT_NE(first, nullptr);
  // Growth adds 256 to the request: 10 + 256 = 266. Requests up to that size then return the same
  // pointer.
  EXPECT_EQ(scratch.capacity(), 266u);
  EXPECT_EQ(scratch.getBuffer(200), first);
  EXPECT_EQ(scratch.getBuffer(266), first);
  // An empty request gives null, but it neither frees nor shrinks the buffer, as the unchanged
  // capacity shows.
  EXPECT_EQ(scratch.getBuffer(0), nullptr);
  EXPECT_EQ(scratch.capacity(), 266u);
  void* grown = scratch.getBuffer(300);
  ASSERT_NE(grown, nullptr);
  EXPECT_EQ(scratch.capacity(), 556u);
  static_cast<uint8_t*>(grown)[555] = 1;  // the whole capacity is usable
}

TEST(ScratchBuffer, FailedAllocationGivesNullAndZeroCapacityThenRecovers) {
  ScratchBuffer scratch;
  ASSERT_NE(scratch.getBuffer(64), nullptr);
  // The first size is simply too large to allocate. The other two overflow 32 bits when 256 is
  // added: 0xFFFFFF01 would become 1 and 0xFFFFFFFF would become 255, and a tiny buffer would pass
  // for a huge one.
  for (uint32_t huge : {0xF0000000u, 0xFFFFFF01u, 0xFFFFFFFFu}) {
    EXPECT_EQ(scratch.getBuffer(huge), nullptr) << huge;
    EXPECT_EQ(scratch.capacity(), 0u) << huge;
  }
  EXPECT_NE(scratch.getBuffer(64), nullptr);
  EXPECT_EQ(scratch.capacity(), 320u);
}

TEST(ScratchBuffer, CheckedAccessTellsAnEmptyRequestFromAFailure) {
  // Starts as a pointer that is not null, so the check below proves that the call wrote null
  // itself.
  void* p = reinterpret_cast<void*>(1);
  // An empty request and a failed one both give a null pointer, so only the returned bool tells
  // them apart.
  EXPECT_TRUE(getBufferChecked(0, &p));
  EXPECT_EQ(p, nullptr);
  EXPECT_TRUE(getBufferChecked(16, &p));
  EXPECT_NE(p, nullptr);
  EXPECT_FALSE(getBufferChecked(0xF0000000u, &p));
  EXPECT_EQ(p, nullptr);
}

TEST(ScratchBuffer, ReadIntoScratchReportsShortStreams) {
  TempStream file("scratch_read.rbq");
  file.write({1, 2, 3, 4, 5});
  StreamFile* s = file.openReader();
  ASSERT_NE(s, nullptr);
  StreamCloser closer{s};
  const void* data = nullptr;
  EXPECT_EQ(readIntoScratch(s, 0, &data), 0);
  EXPECT_EQ(data, nullptr);
  ASSERT_EQ(readIntoScratch(s, 3, &data), 0);
  EXPECT_EQ(Bytes(static_cast<const uint8_t*>(data), static_cast<const uint8_t*>(data) + 3), (Bytes{1, 2, 3}));
  // Two of the five bytes are left, so asking for four fails, and the pointer from the earlier
  // read is replaced by null.
  EXPECT_EQ(readIntoScratch(s, 4, &data), kFail);
  EXPECT_EQ(data, nullptr);
}

// Room behind bytes in use keeps them while the buffer grows, and the growth keeps 256 spare.
TEST(ScratchBuffer, ExtendKeepsTheBytesBeforeItWhileGrowing) {
  ScratchBuffer scratch;
  EXPECT_EQ(scratch.extend(0, 0), nullptr);
  // The first argument is the number of bytes in use and the second the room wanted behind them,
  // so the capacity becomes 0 + 8 + 256 = 264.
  uint8_t* first = scratch.extend(0, 8);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(scratch.capacity(), 264u);
  for (int i = 0; i < 8; ++i) first[i] = uint8_t(i + 1);
  // 8 + 256 is exactly the capacity of 264, the largest request that still needs no growth.
  EXPECT_EQ(scratch.extend(8, 256), first + 8);  // still fits
  EXPECT_EQ(scratch.capacity(), 264u);
  // Needs 1008 bytes and gets 1264. The buffer may move, so the old pointer in first must not be
  // used after this call.
  uint8_t* behind = scratch.extend(8, 1000);
  ASSERT_NE(behind, nullptr);
  EXPECT_EQ(behind, scratch.data() + 8);
  EXPECT_EQ(scratch.capacity(), 1264u);
  EXPECT_EQ(Bytes(scratch.data(), scratch.data() + 8), (Bytes{1, 2, 3, 4, 5, 6, 7, 8}));
  behind[999] = 9;
  // With the 8 bytes in use and the 256 spare, 0xFFFFFEF8 adds up to exactly 2^32 and wraps to 0.
  // The second value already wraps when the 8 is added. Both must fail and leave the capacity at
  // 0.
  for (uint32_t wraps : {0xFFFFFEF8u, 0xFFFFFFFFu}) {
    EXPECT_EQ(scratch.extend(8, wraps), nullptr) << wraps;
    EXPECT_EQ(scratch.capacity(), 0u) << wraps;
    // Shows that the buffer works again after the failure, and gives the next round a capacity
    // that it can lose.
    ASSERT_NE(scratch.extend(0, 8), nullptr);
  }
}

// ---- the link object alone ----

TEST(PrivateDataLink, AnswersUnknownAndItsKeyAndReleasesItsOwnerLast) {
  ObjectTable table;
  bool gone = false;
  ReplayObject* owner = new CountedObject(&table, &gone);
  // The link takes over the owner's first reference, so the test never releases the owner itself.
  PrivateDataLink* link = new PrivateDataLink(owner);
  void* out = nullptr;
  ASSERT_EQ(link->QueryInterface(IID_IUnknown, &out), S_OK);
  EXPECT_EQ(out, static_cast<IUnknown*>(link));
  EXPECT_EQ(link->AddRef(), 3u);  // the query added one
  ASSERT_EQ(link->QueryInterface(PrivateDataKey, &out), S_OK);
  EXPECT_EQ(out, static_cast<IUnknown*>(link));
  // Filled with a valid pointer first, so that the check after the refused query shows that the
  // query cleared it.
  out = link;
  EXPECT_EQ(link->QueryInterface(IID_IClassFactory, &out), E_NOINTERFACE);
  EXPECT_EQ(out, nullptr);
  EXPECT_EQ(link->QueryInterface(IID_IUnknown, nullptr), E_POINTER);
  EXPECT_FALSE(IsEqualGUID(PrivateDataKey, IID_IUnknown));

  // Returning 3 also shows that the two failed queries added no reference.
  EXPECT_EQ(link->Release(), 3u);
  EXPECT_EQ(link->Release(), 2u);
  EXPECT_EQ(link->Release(), 1u);
  EXPECT_FALSE(gone);
  EXPECT_EQ(table.getObject(0), owner);
  EXPECT_EQ(link->Release(), 0u);
  EXPECT_TRUE(gone);
  EXPECT_EQ(table.getObject(0), nullptr);
}

TEST(PrivateDataLink, DisownedLinkLeavesItsOwnerAlone) {
  ObjectTable table;
  bool gone = false;
  ReplayObject* owner = new CountedObject(&table, &gone);
  PrivateDataLink* link = new PrivateDataLink(owner);
  // Cuts the tie before the link dies, so its last release leaves the owner's count alone and the
  // test has to release the owner itself.
  link->disown();
  EXPECT_EQ(link->Release(), 0u);
  EXPECT_FALSE(gone);
  EXPECT_EQ(table.getObject(0), owner);
  owner->Release();
}

}  // namespace
