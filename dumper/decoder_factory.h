// Rows of the interface tables: an identifier and what it makes.
#pragma once
#include <cstring>
#include <new>
#include <windows.h>
#include "decoder_selection.h"

typedef ReplayObject* (*DecoderMaker)(ObjectTable* table);

struct DecoderRow {
  const GUID* iid;
  DecoderMaker make;  // null: the interface gets no decoder
  DecoderSelection refusal;
};

template <class D>
ReplayObject* MakeDecoder(ObjectTable* table) {
  return new (std::nothrow) D(table);
}

// Decoders that keep the API version or a kind take it before the table.
template <class D, uint32_t Extra>
ReplayObject* MakeDecoderWith(ObjectTable* table) {
  return new (std::nothrow) D(Extra, table);
}

template <size_t N>
DecoderSelection SelectDecoder(const DecoderRow (&rows)[N], const void* riid, ObjectTable* table) {
  for (const DecoderRow& row : rows) {
    if (std::memcmp(row.iid, riid, sizeof(GUID)) != 0) continue;
    if (!row.make) return row.refusal;
    return row.make(table) ? DecoderSelection::Created : DecoderSelection::NoMemory;
  }
  return DecoderSelection::NoMatch;
}
