// The Direct3D 9 resource test game: loads the Direct3D 9 library named on its command line
// (Tamsel.dll by path, or "system" for the real runtime), makes a device and runs the scenarios
// named after it, appending result lines to "report.txt" in its current directory.
// Scenarios: texels, buffers, objects, shaders, and orphan, which releases the device while a
// resource lives on (and so must come last).
#pragma once
#include <windows.h>
#include <d3d9.h>

void Report(const char* format, ...) __attribute__((format(printf, 1, 2)));

void RunTexels(IDirect3DDevice9* device);
void RunBuffers(IDirect3DDevice9* device);
void RunObjects(IDirect3DDevice9* device);
void RunShaders(IDirect3DDevice9* device);
void RunOrphan(IDirect3DDevice9* device);
// vendorformats, vendorprobe: textures in formats outside the texel table (vendor_format_steps.h).
void RunVendorFormats(IDirect3DDevice9* device);
void RunVendorProbe(IDirect3DDevice9* device);
// readback: ProcessVertices output read and partly overwritten through buffer locks.
void RunReadback(IDirect3DDevice9* device);
// shutdown: releases the device before its resources, then d3d; must come last.
void RunShutdown(IDirect3DDevice9* device, IDirect3D9* d3d);
