// Which decoder a creation record's interface identifier makes. Each API's table lives in a
// file of its own because the two SDK headers cannot meet in one file.
#pragma once
#include "object_table.h"

enum class DecoderSelection {
  Created,        // the decoder registered under the table's next id
  NoMemory,       // a known interface whose decoder could not be allocated
  Refused,        // an interface that never gets a decoder: "Unknown IID"
  RefusedQuietly, // Direct3D 9 queries: refused without a text
  NoMatch,        // not an interface of this API
};

// riid points at the 16 bytes of the record.
DecoderSelection CreateDecoder8(const void* riid, ObjectTable* table);
DecoderSelection CreateDecoder9(const void* riid, ObjectTable* table);
