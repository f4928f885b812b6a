#include "dump_program.h"

#include <new>
#include "global_command_decoder.h"
#include "object_table.h"
#include "stream_file.h"
#include "text_output.h"

namespace {

// Read, compressed, overlapped, held in memory under the default limit.
constexpr uint32_t kCommandStreamFlags = STREAM_READ | STREAM_COMPRESSED | STREAM_OVERLAPPED | STREAM_PRECACHE;

// Decoders still alive at the end are released too, so the dump leaves nothing behind.
void ReleaseInterfaceDecoders(ObjectTable& table) {
  for (uint32_t id = 1; id < table.nextId(); ++id)
    if (ReplayObject* decoder = table.getObject(id)) decoder->Release();
}

}  // namespace

int DumpCommandStream(const wchar_t* path) {
  ObjectTable table;
  StreamFile* commands = OpenStream(path, kCommandStreamFlags);
  if (!commands) {
    Print(L"Unable to open comstream\n");
    FlushOutput();
    return -1;
  }
  // Registers first, so it is object 0.
  GlobalCommandDecoder* global = new (std::nothrow) GlobalCommandDecoder(&table);

  // The dumper reads neither the buffer nor the texture stream.
  StreamFile* streams[3] = {commands, nullptr, nullptr};
  int32_t result = global ? table.executeUntilYield(streams) : -1;
  // The loop ends quietly inside a cut object id; for the dumper that is a damaged stream too.
  bool cutInsideId = result == 0 && LastReadCount != 0;
  if (result < 0 || cutInsideId) Print(L"Error during stream playback\n");
  FlushOutput();

  CloseStream(commands);
  ReleaseInterfaceDecoders(table);
  if (global) global->Release();
  return 0;
}
