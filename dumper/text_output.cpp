#include "text_output.h"

#include <cstdarg>
#include <cstdint>
#include <cwchar>
#include <vector>
#include <windows.h>

namespace {

// Large enough that a listing costs few system calls.
constexpr size_t kFlushBytes = 1u << 16;

class OutputBuffer {
 public:
  OutputBuffer() { bytes_.reserve(kFlushBytes + 4096); }
  ~OutputBuffer() { flush(); }

  void append(const wchar_t* text, size_t n) {
    for (size_t i = 0; i < n; ++i) {
      wchar_t c = text[i];
      if (c == L'\n') bytes_.push_back('\r');
      bytes_.push_back(c < 0x100 ? static_cast<char>(c) : '?');
    }
    if (!capturing_ && bytes_.size() >= kFlushBytes) flush();
  }

  void flush() {
    if (capturing_ || bytes_.empty()) return;
    HANDLE out = GetStdHandle(STD_OUTPUT_HANDLE);
    const char* p = bytes_.data();
    size_t left = bytes_.size();
    // A closed or missing standard output drops the text; the dump itself goes on.
    while (left > 0 && out != INVALID_HANDLE_VALUE && out != nullptr) {
      DWORD written = 0;
      if (!WriteFile(out, p, static_cast<DWORD>(left), &written, nullptr) || written == 0) break;
      p += written;
      left -= written;
    }
    bytes_.clear();
  }

  void setCapture(bool on) {
    flush();
    capturing_ = on;
    bytes_.clear();
  }

  std::string take() {
    std::string s(bytes_.begin(), bytes_.end());
    bytes_.clear();
    return s;
  }

 private:
  std::vector<char> bytes_;
  bool capturing_ = false;
};

OutputBuffer& Output() {
  static OutputBuffer buffer;
  return buffer;
}

}  // namespace

void Print(const wchar_t* format, ...) {
  wchar_t local[512];
  va_list args;
  va_start(args, format);
  // msvcrt's formatter: %s is a wide string in a wide format, and %I64i is known.
  int n = _vsnwprintf(local, sizeof local / sizeof local[0], format, args);
  va_end(args);
  if (n >= 0 && static_cast<size_t>(n) < sizeof local / sizeof local[0]) {
    Output().append(local, static_cast<size_t>(n));
    return;
  }
  // Longer than the local buffer: grow until it fits (a truncated text returns -1).
  std::vector<wchar_t> big(4096);
  for (;;) {
    va_start(args, format);
    n = _vsnwprintf(big.data(), big.size(), format, args);
    va_end(args);
    if (n >= 0 && static_cast<size_t>(n) < big.size()) break;
    if (big.size() >= (1u << 24)) return;  // no text of a listing is this long
    big.resize(big.size() * 2);
  }
  Output().append(big.data(), static_cast<size_t>(n));
}

void PrintChar(wchar_t c) { Output().append(&c, 1); }

void PrintText(const wchar_t* text) { Output().append(text, wcslen(text)); }

void FlushOutput() { Output().flush(); }

void CaptureOutput(bool on) { Output().setCapture(on); }

std::string TakeCapturedOutput() { return Output().take(); }
