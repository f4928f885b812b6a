/*
 * Decodes a dialog resource into plain values that a test can compare. ReadDialogTemplate finds
 * the resource and pulls its fields through a TemplateReader, whose position advances with the
 * reads, so the order of the calls mirrors the format and even unwanted fields have to be read.
 * Class names are normalised on the way in, and ControlKind relies on that when it compares them
 * exactly. A read past the end is remembered by the reader and surfaces as extended being false.
 */
#include "dialog_template.h"

namespace {

// Reads the template's fields in order, each WORD-aligned, items DWORD-aligned.
class TemplateReader {
public:
  TemplateReader(const BYTE* data, size_t size) : data_(data), size_(size) {}

  // Once false it stays false, so one check after many reads covers them all.
  bool Ok() const { return ok_; }
  WORD Word() {
    WORD value = 0;
    Take(&value, 2);
    return value;
  }
  DWORD Dword() {
    DWORD value = 0;
    Take(&value, 4);
    return value;
  }
  short Short() { return static_cast<short>(Word()); }
  std::wstring String() {
    std::wstring text;
    for (WORD c = Word(); ok_ && c != 0; c = Word()) text += static_cast<wchar_t>(c);
    return text;
  }
  // A name or an ordinal (0xFFFF and a WORD), the ordinal written as "#N"; nothing for 0.
  std::wstring NameOrOrdinal() {
    WORD first = Word();
    if (first == 0) return std::wstring();
    if (first == 0xFFFF) return L"#" + std::to_wstring(Word());
    // The word was the first character of a name, so it is put back for String to read again.
    at_ -= 2;
    return String();
  }
  // Rounds the offset from the template's start up to a multiple of 4: 42 becomes 44, and 44 stays
  // 44.
  void AlignToDword() { at_ = (at_ + 3) & ~size_t(3); }
  void Skip(size_t bytes) { at_ += bytes; }

private:
  void Take(void* out, size_t bytes) {
    // A failed read leaves the output alone, so Word and Dword return their initial 0, which also
    // ends String.
    if (at_ + bytes > size_) {
      ok_ = false;
      return;
    }
    memcpy(out, data_ + at_, bytes);
    at_ += bytes;
  }

  const BYTE* data_;
  size_t size_;
  size_t at_ = 0;
  bool ok_ = true;
};

// A predefined class is written as an ordinal or by its name, in any case.
std::wstring PredefinedClass(const std::wstring& name) {
  const struct {
    const wchar_t* ordinal;
    const wchar_t* name;
  } classes[] = {{L"#128", L"Button"}, {L"#129", L"Edit"}, {L"#130", L"Static"}};
  // Both "#128" and "BUTTON" become "Button"; a class outside the table, such as "#131", is
  // returned unchanged.
  for (const auto& c : classes)
    if (name == c.ordinal || _wcsicmp(name.c_str(), c.name) == 0) return c.name;
  return name;
}

}  // namespace

DialogTemplate ReadDialogTemplate(HMODULE module, int id) {
  DialogTemplate dialog;
  HRSRC found = FindResourceW(module, MAKEINTRESOURCEW(id), reinterpret_cast<LPCWSTR>(RT_DIALOG));
  if (!found) return dialog;
  const BYTE* data = static_cast<const BYTE*>(LockResource(LoadResource(module, found)));
  TemplateReader in(data, SizeofResource(module, found));
  if (in.Word() != 1 || in.Word() != 0xFFFF) return dialog;
  in.Dword();  // help id
  in.Dword();  // extended style
  dialog.style = in.Dword();
  int count = in.Word();
  dialog.x = in.Short();
  dialog.y = in.Short();
  dialog.width = in.Short();
  dialog.height = in.Short();
  in.NameOrOrdinal();  // menu
  in.NameOrOrdinal();  // class
  dialog.caption = in.String();
  if (dialog.style & (DS_SETFONT | DS_SHELLFONT)) {
    dialog.fontPoints = in.Word();
    in.Word();  // weight
    in.Word();  // italic, character set
    dialog.fontName = in.String();
  }
  for (int i = 0; i < count && in.Ok(); ++i) {
    // The padding comes before an item, so the last item needs none after it.
    in.AlignToDword();
    DialogControl control;
    in.Dword();  // help id
    in.Dword();  // extended style
    control.style = in.Dword();
    control.x = in.Short();
    control.y = in.Short();
    control.width = in.Short();
    control.height = in.Short();
    control.id = static_cast<int>(in.Dword());
    control.windowClass = PredefinedClass(in.NameOrOrdinal());
    control.text = in.NameOrOrdinal();
    in.Skip(in.Word());  // creation data
    dialog.controls.push_back(control);
  }
  dialog.extended = in.Ok();
  return dialog;
}

std::string ControlKind(const DialogControl& control) {
  if (control.windowClass == L"Button") {
    // The button type is a number in the low bits, not a set of flags, so it is masked out and
    // compared whole.
    switch (control.style & BS_TYPEMASK) {
      case BS_DEFPUSHBUTTON: return "default push button";
      case BS_PUSHBUTTON: return "push button";
      case BS_AUTORADIOBUTTON: return "auto radio button";
      case BS_AUTOCHECKBOX: return "auto check box";
      case BS_GROUPBOX: return "group box";
    }
  } else if (control.windowClass == L"Edit") {
    if ((control.style & ES_READONLY) && (control.style & ES_AUTOHSCROLL)) return "read-only edit";
  } else if (control.windowClass == L"Static") {
    switch (control.style & SS_TYPEMASK) {
      case SS_LEFT: return "text";
      case SS_RIGHT: return "right-aligned text";
      case SS_ICON: return "icon";
    }
  }
  return "other";
}
