/*
 * Loads a capture from its three stream files into memory and answers lookups on the records. load
 * walks the command stream one record at a time while DecodeCaptureRecord takes payload from the
 * command and buffer streams, so both advance together. Creation records carry no id that load
 * reads; ids are counted, and kinds_ and creationIndex_ grow in step to keep that count. The
 * lookups use only what load stored.
 */
#include "capture_log.h"
#include "records/command_codes.h"
#include "stream_file.h"
#include "typed_io.h"
#include "test_files.h"

// firstId must be at least 1, because slot 0 is written for the global object. Ids from 1 up to
// firstId stay Unknown, and a record on one of them fails the load. After a failure the records
// decoded so far remain.
bool CaptureLog::load(const std::string& folder, std::string* error, uint32_t firstId) {
  records_.clear();
  kinds_.assign(firstId, Kind::Unknown);
  kinds_[0] = Kind::Global;
  creationIndex_.assign(firstId, npos);
  createdIds_.clear();
  unreadBufferBytes_ = 0;
  if (!ReadWholeStream(folder + "\\texstream.rbq", &textureStream_)) {
    *error = "no texture stream";
    return false;
  }
  StreamFile* streams[3] = {OpenStream((folder + "\\comstream.rbq").c_str(), STREAM_READ | STREAM_COMPRESSED),
                            OpenStream((folder + "\\bufstream.rbq").c_str(), STREAM_READ | STREAM_COMPRESSED),
                            nullptr};
  bool ok = streams[0] && streams[1];
  if (!ok) *error = "no command or buffer stream";
  while (ok) {
    Record r;
    r.id = ReadU32(streams[0]);
    // An id cut after 1 to 3 bytes leaves a nonzero count, passes this test and fails on the code
    // that follows.
    if (LastReadCount == 0) break;  // the clean end between records
    r.code = ReadU16(streams[0]);
    if (LastReadCount != 2) {
      *error = "record cut in its header";
      ok = false;
      break;
    }
    // Set before decoding, since the decoder expects the record's kind to be known.
    r.kind = kindOf(r.id);
    if (r.id != 0 && r.kind == Kind::Unknown) {
      *error = "record on unknown object " + std::to_string(r.id);
      ok = false;
      break;
    }
    if (!DecodeCaptureRecord(streams, r)) {
      *error = "cannot decode code " + std::to_string(r.code) + " on object " + std::to_string(r.id) + " after " +
               std::to_string(records_.size()) + " records";
      ok = false;
      break;
    }
    if (r.id == 0 && r.code == GlobalCmdCreateObject) {
      // The new id is the current size of kinds_, so it is taken before the push. records_.size()
      // is likewise the index this record gets once it is appended below.
      createdIds_.push_back(static_cast<uint32_t>(kinds_.size()));
      kinds_.push_back(r.bytes.size() == 16 ? KindOfInterface(r.bytes.data()) : Kind::Unknown);
      creationIndex_.push_back(records_.size());
    }
    records_.push_back(std::move(r));
  }
  if (ok) {
    static uint8_t rest[65536];
    uint32_t got = 0;
    // A short read ends the loop. Exactly 65536 bytes left take two rounds, the second adding 0.
    do {
      ReadStream(streams[1], rest, sizeof(rest), &got);
      unreadBufferBytes_ += got;
    } while (got == sizeof(rest));
  }
  if (streams[0]) CloseStream(streams[0]);
  if (streams[1]) CloseStream(streams[1]);
  return ok;
}

std::vector<uint32_t> CaptureLog::idsOf(Kind kind) const {
  std::vector<uint32_t> ids;
  for (uint32_t id : createdIds_)
    if (kinds_[id] == kind) ids.push_back(id);
  return ids;
}

size_t CaptureLog::find(uint32_t id, uint16_t code, size_t from) const {
  for (size_t i = from; i < records_.size(); ++i)
    if (records_[i].id == id && records_[i].code == code) return i;
  return npos;
}

size_t CaptureLog::creationOf(uint32_t id) const { return id < creationIndex_.size() ? creationIndex_[id] : npos; }

// The first field of a destruction record is the id of the destroyed object; the record itself
// stands on id 0.
size_t CaptureLog::destructionOf(uint32_t id) const {
  for (size_t i = 0; i < records_.size(); ++i) {
    const Record& r = records_[i];
    if (r.id == 0 && r.code == GlobalCmdDestroyObject && !r.fields.empty() && r.fields[0] == id) return i;
  }
  return npos;
}

std::vector<Record> CaptureLog::on(uint32_t id) const {
  std::vector<Record> result;
  for (const Record& r : records_)
    if (r.id == id) result.push_back(r);
  return result;
}

uint32_t CaptureLog::createdAfter(size_t index) const {
  if (index + 1 >= records_.size()) return 0;
  // Starts at 1 because id 0 is the global object, which no record creates.
  for (uint32_t id = 1; id < creationIndex_.size(); ++id)
    if (creationIndex_[id] == index + 1) return id;
  return 0;
}
