/*
 * Cuts a command stream into records and compares them with expected ones. A record holds no
 * length, so SplitRecords derives it from the code and from the kind of object the id stands for.
 * It learns the kinds from creation records on the way, so a stream can only be split from its
 * start. CompareRecords then goes through both lists by position and reports the first fault.
 */
#include "command_records.h"
#include <cstdio>
#include <cstring>
#include <map>

namespace {

enum class Kind { Top8, Top9, Device };

// Payload bytes of the codes that a top-level object writes; -1 for a code it never writes.
int TopLevelPayloadBytes(Kind kind, uint16_t code) {
  bool nine = kind == Kind::Top9;
  switch (code) {
    case 16: return 16;
    case 17: case 18: case 32: return 0;
    case 33: return 8;
    // Direct3D 9 adds a four-byte format to codes 34 and 35, and a single byte to 44.
    case 34: return nine ? 8 : 4;
    case 35: return nine ? 12 : 8;
    case 36: return 4;
    case 37: return 14;
    case 38: return 18;
    case 39: return 11;
    case 40: return 17;
    case 41: return nine ? 13 : -1;
    case 42: return 5;
    case 43: return 4;
    case 44: return nine ? 49 : 48;
    default: return -1;
  }
}

int GlobalPayloadBytes(uint16_t code) {
  switch (code) {
    case 0: case 8: case 9: return 4;
    case 1: return 16;
    case 2: case 3: case 4: case 5: case 6: return 8;
    default: return -1;
  }
}

std::string Describe(uint32_t id, uint16_t code) {
  char text[64];
  std::snprintf(text, sizeof(text), "[%u][%u]", id, code);
  return text;
}

}  // namespace

// On failure the records read before the fault remain in `records`.
bool SplitRecords(const std::vector<uint8_t>& stream, std::vector<Record>* records, std::string* error) {
  records->clear();
  std::map<uint32_t, Kind> kinds;
  uint32_t nextId = 1;
  size_t at = 0;
  while (at < stream.size()) {
    // A header is a four-byte id and a two-byte code without padding, hence the memcpy calls
    // below.
    if (stream.size() - at < 6) {
      *error = "record header cut at byte " + std::to_string(at);
      return false;
    }
    Record r;
    std::memcpy(&r.id, &stream[at], 4);
    std::memcpy(&r.code, &stream[at + 4], 2);
    at += 6;
    int size;
    if (r.id == 0) {
      size = GlobalPayloadBytes(r.code);
    } else if (kinds.count(r.id)) {
      Kind kind = kinds[r.id];
      // Devices' own codes are not part of these captures; their reference calls are.
      size = kind == Kind::Device ? (r.code == 16 ? 16 : r.code == 17 || r.code == 18 ? 0 : -1)
                                  : TopLevelPayloadBytes(kind, r.code);
    } else {
      *error = "record " + Describe(r.id, r.code) + " names no created object";
      return false;
    }
    if (size < 0) {
      *error = "unexpected record " + Describe(r.id, r.code);
      return false;
    }
    // Must come before the copy, which would otherwise read past the end of the stream.
    if (stream.size() - at < static_cast<size_t>(size)) {
      *error = "record " + Describe(r.id, r.code) + " cut short";
      return false;
    }
    r.payload.assign(stream.begin() + at, stream.begin() + at + size);
    at += size;
    if (r.id == 0 && r.code == 1) {
      GUID iid;
      std::memcpy(&iid, r.payload.data(), 16);
      // Ids are not stored in creation records but follow from their order: the first one creates
      // id 1, the next id 2, and a destruction frees no number. An identifier other than the two
      // top-level ones counts as a device.
      kinds[nextId++] = IsEqualGUID(iid, IID_IDirect3D8) ? Kind::Top8
                        : IsEqualGUID(iid, IID_IDirect3D9) ? Kind::Top9
                                                           : Kind::Device;
    }
    records->push_back(r);
  }
  return true;
}

std::string Expect::mismatch(const Record& actual) const {
  std::string want = Describe(id_, code_);
  // Id and code come first, as payloads of different records are not comparable.
  if (actual.id != id_ || actual.code != code_) return "expected " + want + ", found " + Describe(actual.id, actual.code);
  if (wildcard_) {
    if (actual.payload.size() != wildcardSize_) return want + ": payload of " + std::to_string(actual.payload.size()) + " bytes";
    return std::string();
  }
  if (actual.payload != payload_) {
    std::string text = want + ": payload";
    for (uint8_t b : actual.payload) {
      // Room for a space, two digits and the terminator.
      char hex[4];
      std::snprintf(hex, sizeof(hex), " %02x", b);
      text += hex;
    }
    text += ", expected";
    for (uint8_t b : payload_) {
      char hex[4];
      std::snprintf(hex, sizeof(hex), " %02x", b);
      text += hex;
    }
    return text;
  }
  return std::string();
}

std::string CompareRecords(const std::vector<Record>& records, const std::vector<Expect>& expected) {
  for (size_t i = 0; i < expected.size(); ++i) {
    if (i >= records.size()) return "missing record " + std::to_string(i) + ": " + Describe(expected[i].id(), expected[i].code());
    std::string fault = expected[i].mismatch(records[i]);
    if (!fault.empty()) return "record " + std::to_string(i) + ": " + fault;
  }
  // Reached only when all expected records matched. With 3 expected and 5 found, it reports record
  // 3, counting from 0.
  if (records.size() > expected.size())
    return "extra record " + std::to_string(expected.size()) + ": " +
           Describe(records[expected.size()].id, records[expected.size()].code);
  return std::string();
}
