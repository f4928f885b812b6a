// A dialog template of a program's resources, read back from the extended template format, so
// that a test can set the dialog that a program carries beside the one it should carry.
#pragma once
#include <windows.h>

#include <string>
#include <vector>

struct DialogControl {
  std::wstring windowClass;  // "Button", "Edit", "Static" for the predefined classes
  DWORD style = 0;
  int id = 0;
  std::wstring text;      // or "#N" for a resource ordinal (an icon)
  int x = 0, y = 0, width = 0, height = 0;
};

struct DialogTemplate {
  bool extended = false;
  DWORD style = 0;
  int x = 0, y = 0, width = 0, height = 0;
  std::wstring caption;
  int fontPoints = 0;
  std::wstring fontName;
  std::vector<DialogControl> controls;
};

// The template `id` of `module` (loaded as a data file); extended is false when it is missing
// or in the old format.
DialogTemplate ReadDialogTemplate(HMODULE module, int id);

// What kind of control a template entry makes, in words: "default push button",
// "push button", "auto radio button", "auto check box", "group box", "read-only edit",
// "text", "right-aligned text", "icon", or "other".
std::string ControlKind(const DialogControl& control);
