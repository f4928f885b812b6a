// The dumper's whole run over one command stream, apart from the console entry point.
#pragma once

// Prints the listing of the command stream at path; -1 when it cannot be opened, else 0.
int DumpCommandStream(const wchar_t* path);
