// Drimmon: prints the command stream of the current directory as a listing of the recorded
// Direct3D calls, one line per record. Arguments are not used.
#include "dump_program.h"

int wmain(int, wchar_t**) { return DumpCommandStream(L"comstream.rbq"); }
