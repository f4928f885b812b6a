// What the loader and the user see of the two libraries: export names (every export of the
// system libraries), ordinals and the library name in the export table, Pashet's imports
// (kernel32 and Tamsel only, so it carries no run-time library), and the version resources.
#include <gtest/gtest.h>
#include <windows.h>
#include <set>
#include <string>
#include <vector>
#include "game_folder.h"

namespace {

// A library mapped as an image without running its code or binding its imports.
class MappedImage {
 public:
  // Mapping as an image puts each section at its relative virtual address, which is what lets at()
  // simply add an address to the module base.
  explicit MappedImage(const std::string& path)
      : module_(LoadLibraryExA(path.c_str(), nullptr, DONT_RESOLVE_DLL_REFERENCES)) {}
  ~MappedImage() {
    if (module_) FreeLibrary(module_);
  }
  bool ok() const { return module_ != nullptr; }

  // Callers check ok() first, since this reads the headers through the module base. The result
  // points into the mapping and is valid only as long as this object lives. The header layout is
  // the 32-bit one.
  const IMAGE_DATA_DIRECTORY& directory(int index) const {
    const BYTE* base = bytes();
    const IMAGE_DOS_HEADER* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
    const IMAGE_NT_HEADERS32* nt = reinterpret_cast<const IMAGE_NT_HEADERS32*>(base + dos->e_lfanew);
    return nt->OptionalHeader.DataDirectory[index];
  }
  template <class T>
  const T* at(DWORD rva) const { return reinterpret_cast<const T*>(bytes() + rva); }
  const BYTE* bytes() const { return reinterpret_cast<const BYTE*>(module_); }

 private:
  HMODULE module_;
};

struct Exports {
  std::string libraryName;
  DWORD ordinalBase = 0;
  std::vector<std::pair<std::string, DWORD>> named;  // name, ordinal
};

Exports ReadExports(const MappedImage& image) {
  Exports exports;
  const IMAGE_DATA_DIRECTORY& dir = image.directory(IMAGE_DIRECTORY_ENTRY_EXPORT);
  // A zero address means the image has no such directory. The caller then gets an empty result
  // with ordinal base 0.
  if (!dir.VirtualAddress) return exports;
  const IMAGE_EXPORT_DIRECTORY* table = image.at<IMAGE_EXPORT_DIRECTORY>(dir.VirtualAddress);
  exports.libraryName = image.at<char>(table->Name);
  exports.ordinalBase = table->Base;
  const DWORD* names = image.at<DWORD>(table->AddressOfNames);
  const WORD* ordinals = image.at<WORD>(table->AddressOfNameOrdinals);
  // Names and ordinals are parallel arrays. The stored ordinal is an index from 0 into the
  // function table, so the base is added to get the public number: index 0 with base 1 is ordinal
  // 1.
  for (DWORD i = 0; i < table->NumberOfNames; ++i)
    exports.named.emplace_back(image.at<char>(names[i]), ordinals[i] + table->Base);
  return exports;
}

// Imported library name -> imported function names.
std::vector<std::pair<std::string, std::set<std::string>>> ReadImports(const MappedImage& image) {
  std::vector<std::pair<std::string, std::set<std::string>>> imports;
  const IMAGE_DATA_DIRECTORY& dir = image.directory(IMAGE_DIRECTORY_ENTRY_IMPORT);
  if (!dir.VirtualAddress) return imports;
  // The descriptor array has no count; an entry with a zero name ends it.
  for (const IMAGE_IMPORT_DESCRIPTOR* d = image.at<IMAGE_IMPORT_DESCRIPTOR>(dir.VirtualAddress); d->Name; ++d) {
    std::set<std::string> functions;
    // The lookup table is preferred, with the address table as the fallback for images that have
    // none. Both hold the same entries here because the imports were not bound.
    const IMAGE_THUNK_DATA32* thunk = image.at<IMAGE_THUNK_DATA32>(d->OriginalFirstThunk ? d->OriginalFirstThunk : d->FirstThunk);
    for (; thunk->u1.AddressOfData; ++thunk) {
      // The high bit marks an import by number, held in the low 16 bits. It is kept as text such
      // as "#7", so it cannot pass for a function name in the comparisons.
      if (thunk->u1.Ordinal & IMAGE_ORDINAL_FLAG32) {
        functions.insert("#" + std::to_string(thunk->u1.Ordinal & 0xffff));
      } else {
        functions.insert(image.at<IMAGE_IMPORT_BY_NAME>(thunk->u1.AddressOfData)->Name);
      }
    }
    std::string name = image.at<char>(d->Name);
    // Library names are not case-sensitive on Windows, and the import test looks them up in lower
    // case. The cast is needed because tolower is undefined for negative char values.
    for (char& c : name) c = static_cast<char>(tolower(static_cast<unsigned char>(c)));
    imports.emplace_back(name, functions);
  }
  return imports;
}

struct LibraryCase {
  const char* file;
  const char* description;
  const char* internalName;
};

class Deliverable : public ::testing::TestWithParam<LibraryCase> {};

// Every export of the system's d3d8.dll and d3d9.dll besides the creation functions (Wine's
// d3d8.spec and d3d9.spec). Tamsel passes DebugSetMute, which both have, once per library.
const std::set<std::string> kSystemExports8 = {"D3D8GetSWInfo", "DebugSetMute", "ValidatePixelShader",
                                               "ValidateVertexShader"};
const std::set<std::string> kSystemExports9 = {
    "Direct3DShaderValidatorCreate9", "PSGPError",          "PSGPSampleTexture", "D3DPERF_BeginEvent",
    "D3DPERF_EndEvent",               "D3DPERF_GetStatus",  "D3DPERF_QueryRepeatFrame", "D3DPERF_SetMarker",
    "D3DPERF_SetOptions",             "D3DPERF_SetRegion",  "DebugSetLevel",     "DebugSetMute",
    "Direct3DCreate9Ex"};

// DebugSetMute is in both system lists. For the proxy the set merges it into one name, giving 2 +
// 4 + 13 - 1 = 18. Tamsel has to tell the two apart and exports DebugSetMute8 and DebugSetMute9,
// giving 19.
std::set<std::string> ExpectedExports(bool proxy) {
  std::set<std::string> names = {"Direct3DCreate8", "Direct3DCreate9"};
  for (const std::set<std::string>* library : {&kSystemExports8, &kSystemExports9})
    for (const std::string& name : *library)
      names.insert(proxy || name != "DebugSetMute" ? name : library == &kSystemExports8 ? "DebugSetMute8" : "DebugSetMute9");
  return names;
}

TEST_P(Deliverable, ExportsBothCreationFunctionsByNameAsOrdinalsOneAndTwo) {
  MappedImage image(BuildBinFolder() + "\\" + GetParam().file);
  ASSERT_TRUE(image.ok());
  Exports exports = ReadExports(image);
  EXPECT_EQ(GetParam().file, exports.libraryName);
  EXPECT_EQ(1u, exports.ordinalBase);
  std::set<std::string> names;
  for (const auto& named : exports.named) {
    names.insert(named.first);
    if (named.first == "Direct3DCreate8") {
      EXPECT_EQ(1u, named.second);
    }
    if (named.first == "Direct3DCreate9") {
      EXPECT_EQ(2u, named.second);
    }
  }
  EXPECT_EQ(ExpectedExports(std::string(GetParam().file) == "Pashet.dll"), names);
  EXPECT_EQ(names.size(), exports.named.size());
}

TEST_P(Deliverable, CarriesItsVersionResource) {
  std::string path = BuildBinFolder() + "\\" + GetParam().file;
  DWORD ignored = 0;
  DWORD size = GetFileVersionInfoSizeA(path.c_str(), &ignored);
  // Zero means that no version resource was found, and the buffer below would be empty.
  ASSERT_GT(size, 0u);
  std::vector<BYTE> info(size);
  ASSERT_TRUE(GetFileVersionInfoA(path.c_str(), 0, size, info.data()));

  // VerQueryValueA returns pointers into `info`, so the buffer has to outlive this and the other
  // values queried from it.
  VS_FIXEDFILEINFO* fixed = nullptr;
  UINT length = 0;
  ASSERT_TRUE(VerQueryValueA(info.data(), "\\", reinterpret_cast<void**>(&fixed), &length));
  // MAKELONG takes the low word first, so MAKELONG(4, 5) stands for version 5.4.
  EXPECT_EQ(MAKELONG(4, 5), fixed->dwFileVersionMS);
  EXPECT_EQ(MAKELONG(999, 16960), fixed->dwFileVersionLS);
  EXPECT_EQ(fixed->dwFileVersionMS, fixed->dwProductVersionMS);
  EXPECT_EQ(fixed->dwFileVersionLS, fixed->dwProductVersionLS);
  EXPECT_EQ(static_cast<DWORD>(VFT_DLL), fixed->dwFileType);
  EXPECT_EQ(static_cast<DWORD>(VOS__WINDOWS32), fixed->dwFileOS);

  WORD* translation = nullptr;
  ASSERT_TRUE(VerQueryValueA(info.data(), "\\VarFileInfo\\Translation", reinterpret_cast<void**>(&translation), &length));
  // Two words, language and code page, are read below, which takes four bytes.
  ASSERT_GE(length, 4u);
  EXPECT_EQ(0x0809, translation[0]);  // English (United Kingdom)
  EXPECT_EQ(1200, translation[1]);    // UTF-16

  auto text = [&](const char* key) {
    char* value = nullptr;
    UINT chars = 0;
    // The block name is the language and code page from above in hexadecimal: 0809, and 04b0 for
    // 1200.
    std::string query = std::string("\\StringFileInfo\\080904b0\\") + key;
    // A missing string becomes "?", so the comparison fails with a readable value instead of
    // building a string from a null pointer.
    if (!VerQueryValueA(info.data(), query.c_str(), reinterpret_cast<void**>(&value), &chars) || !value) return std::string("?");
    return std::string(value);
  };
  EXPECT_EQ("5.4.1000001.999", text("FileVersion"));
  EXPECT_EQ("5.4.1000001.999", text("ProductVersion"));
  EXPECT_EQ(GetParam().description, text("FileDescription"));
  EXPECT_EQ(GetParam().internalName, text("InternalName"));
  EXPECT_EQ(GetParam().file, text("OriginalFilename"));
}

// The internal name serves as the test name suffix, because gtest does not accept the dot of a
// file name there.
INSTANTIATE_TEST_SUITE_P(Libraries, Deliverable,
                         ::testing::Values(LibraryCase{"Tamsel.dll", "Tamsel", "Tamsel"},
                                           LibraryCase{"Pashet.dll", "d3d8/9.dll", "Pashet"}),
                         [](const ::testing::TestParamInfo<LibraryCase>& info) { return std::string(info.param.internalName); });

TEST(ProxyImports, OnlyFourKernelFunctionsAndTamselsExports) {
  MappedImage image(BuildBinFolder() + "\\Pashet.dll");
  ASSERT_TRUE(image.ok());
  auto imports = ReadImports(image);
  // Exactly two libraries, so a dependency on a third one fails here, whatever it imports.
  ASSERT_EQ(2u, imports.size());
  std::set<std::string> kernel, tamsel;
  // A library that is not found leaves its set empty, which fails the comparison below.
  for (const auto& library : imports) {
    if (library.first == "kernel32.dll") kernel = library.second;
    if (library.first == "tamsel.dll") tamsel = library.second;
  }
  EXPECT_EQ((std::set<std::string>{"GetModuleFileNameA", "GetModuleHandleA", "GetProcAddress", "LoadLibraryA"}), kernel);
  // The proxy must import each of Tamsel's 19 names, with the two numbered DebugSetMute variants,
  // and nothing else. An export added to Tamsel therefore has to be added to ExpectedExports and
  // to the proxy's imports too.
  EXPECT_EQ(ExpectedExports(false), tamsel);
}

}  // namespace
