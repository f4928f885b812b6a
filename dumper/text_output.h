// The dumper's standard output: wide printf-style text, buffered and written as bytes.
#pragma once
#include <string>

// Formats with the C run-time's wide conventions (%s takes a wide string) and appends the
// text to the output. Each character below U+0100 becomes the byte of that value, as the
// run-time's C locale does; "\n" becomes "\r\n" as in a text-mode stream.
void Print(const wchar_t* format, ...);
void PrintChar(wchar_t c);
// A text without conversions, as Print would give it.
void PrintText(const wchar_t* text);
// Writes what is buffered to standard output.
void FlushOutput();

// Tests: keep the bytes in memory instead of writing them to standard output.
void CaptureOutput(bool on);
std::string TakeCapturedOutput();
