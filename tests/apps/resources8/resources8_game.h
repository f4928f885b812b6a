// The Direct3D 8 resource test game: loads Tamsel.dll by the path on its command line, makes a
// device and runs the scenarios named after it, appending result lines to "report.txt" in its
// current directory. Scenarios: texels, buffers, objects, and orphan, which releases the
// device while resources live on (and so must come last).
#pragma once
#include <windows.h>
#include <d3d8.h>
#include "game_report.h"

void RunTexels(IDirect3DDevice8* device);
void RunBuffers(IDirect3DDevice8* device);
void RunObjects(IDirect3DDevice8* device);
void RunOrphan(IDirect3DDevice8* device);
// vendorformats, vendorprobe: textures in formats outside the texel table (vendor_format_steps.h).
void RunVendorFormats(IDirect3DDevice8* device);
void RunVendorProbe(IDirect3DDevice8* device);
// readback: ProcessVertices output read and partly overwritten through buffer locks.
void RunReadback(IDirect3DDevice8* device);
// shutdown: releases the device before its resources, then d3d; must come last.
void RunShutdown(IDirect3DDevice8* device, IDirect3D8* d3d);
