// Every export of the system's d3d8.dll and d3d9.dll besides the creation functions, as Wine's
// dlls/d3d8/d3d8.spec and dlls/d3d9/d3d9.spec list them. Tamsel passes each one, uncaptured, to
// the real library of the system directory; Pashet (as d3d8.dll or d3d9.dll) jumps to Tamsel's.
// DebugSetMute is in both libraries: Tamsel has one pass-through per library and Pashet picks
// the one of the library whose name it carries.
//
// X(index, Tamsel's export, the system's name, library 8 or 9, argument bytes that the function
//   pops, its result when the system library lacks it)
// Argument bytes come from the argument lists of those export files; the "stub" entries there (PSGPError,
// PSGPSampleTexture, DebugSetLevel) give none, so a missing one pops nothing.
// Results when missing: a failure of the function's own kind (E_FAIL for the validators, -1 for
// the event nesting levels, null, FALSE or 0 otherwise).
//
// Included by assembly-generating code only; holds no declarations.
#pragma once

#define SYSTEM_PASS_THROUGHS(X)                                          \
  X(0, D3D8GetSWInfo, D3D8GetSWInfo, 8, 0, 0)                            \
  X(1, DebugSetMute8, DebugSetMute, 8, 0, 0)                             \
  X(2, ValidatePixelShader, ValidatePixelShader, 8, 16, 0x80004005)      \
  X(3, ValidateVertexShader, ValidateVertexShader, 8, 20, 0x80004005)    \
  X(4, Direct3DShaderValidatorCreate9, Direct3DShaderValidatorCreate9, 9, 0, 0) \
  X(5, PSGPError, PSGPError, 9, 0, 0)                                    \
  X(6, PSGPSampleTexture, PSGPSampleTexture, 9, 0, 0)                    \
  X(7, D3DPERF_BeginEvent, D3DPERF_BeginEvent, 9, 8, -1)                 \
  X(8, D3DPERF_EndEvent, D3DPERF_EndEvent, 9, 0, -1)                     \
  X(9, D3DPERF_GetStatus, D3DPERF_GetStatus, 9, 0, 0)                    \
  X(10, D3DPERF_QueryRepeatFrame, D3DPERF_QueryRepeatFrame, 9, 0, 0)     \
  X(11, D3DPERF_SetMarker, D3DPERF_SetMarker, 9, 8, 0)                   \
  X(12, D3DPERF_SetOptions, D3DPERF_SetOptions, 9, 4, 0)                 \
  X(13, D3DPERF_SetRegion, D3DPERF_SetRegion, 9, 8, 0)                   \
  X(14, DebugSetLevel, DebugSetLevel, 9, 0, 0)                           \
  X(15, DebugSetMute9, DebugSetMute, 9, 0, 0)

#define SYSTEM_PASS_THROUGH_COUNT 16
