// The Direct3D 8 interfaces of creation records.
#include <windows.h>
#include <d3d8.h>
#include "buffer_decoders.h"
#include "decoder_factory.h"
#include "device8_decoder.h"
#include "surface_decoders.h"
#include "texture_decoders.h"
#include "top_level_decoders.h"
#include "volume_decoder.h"

namespace {

// SelectDecoder takes the row count from the array's type, so a row added to the macro is searched
// without any other change.
const DecoderRow kRows8[] = {RBQ_DECODER_ROWS_OF_BOTH_APIS(8)};

}  // namespace

DecoderSelection CreateDecoder8(const void* riid, ObjectTable* table) {
  return SelectDecoder(kRows8, riid, table);
}
