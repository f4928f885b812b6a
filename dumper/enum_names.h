// Direct3D enumeration values and flag sets by their SDK names. Lookups return a constant
// wide name; printers write to the dumper's output. Values come zero-extended from their
// record fields.
#pragma once
#include <cstdint>

// Formats and device types print their own leading ", ".
const wchar_t* FormatName(uint32_t format);  // null when the value has no name
void PrintFormat(uint32_t format);
void PrintDeviceType(uint32_t deviceType);

// Unknown values give the empty string, or "Unknown" where noted.
const wchar_t* RenderState8Name(uint32_t state);
const wchar_t* RenderState9Name(uint32_t state);  // "Unknown"
const wchar_t* TextureStageState8Name(uint32_t type);
const wchar_t* TextureStageState9Name(uint32_t type);
const wchar_t* SamplerStateName(uint32_t type);  // "Unknown"
const wchar_t* Pool8Name(uint32_t pool);
const wchar_t* Pool9Name(uint32_t pool);
const wchar_t* PrimitiveTypeName(uint32_t type);

// Flag sets: names joined by "|", or "0"; no leading separator.
void PrintUsage8(uint32_t usage);
void PrintUsage9(uint32_t usage);
void PrintLockFlags8(uint32_t flags);
void PrintLockFlags9(uint32_t flags);
void PrintFvf(uint32_t fvf);
