// How the Direct3D 9 device hands out vertex shaders, pixel shaders, vertex declarations and
// state blocks (VS9, PS9, VDecl9, SB9), and turns the game's shader and declaration pointers
// back into the real objects (getShader, getDecl).
//
// These are counted intercepts: each keeps its own count, 1 after construction, in step with
// the real object's. The public AddRef/Release are recorded (17, 18) and return the own count;
// the internal ones (InterceptBase::internalAddRef/internalRelease) move the same counts
// without a record. The intercept is deleted, with its destruction record, when its own count
// reaches 0. They carry no private-data link and hold no reference on their device.
#pragma once
#include <cstdint>
#include <d3d9.h>
#include "../intercept_base.h"

class D3DDev9;

// Wrapping a newly created real object (codes 176 to 178, 224 to 226, 193, 137 and 141, after
// the real call succeeded). The construction writes the creation record behind the caller's
// record. The reference that the real call returned becomes the intercept's initial count of 1,
// which the game gives back through the intercept's Release; nothing is added to the real
// object or to the device. When the intercept cannot be allocated the real reference is
// released and null is returned; the caller hands the game null with the real result.
IDirect3DVertexShader9* WrapVertexShader9(D3DDev9* device, IDirect3DVertexShader9* real);
IDirect3DPixelShader9* WrapPixelShader9(D3DDev9* device, IDirect3DPixelShader9* real);
IDirect3DVertexDeclaration9* WrapVertexDeclaration9(D3DDev9* device, IDirect3DVertexDeclaration9* real);
// CreateStateBlock and EndStateBlock.
IDirect3DStateBlock9* WrapStateBlock9(D3DDev9* device, IDirect3DStateBlock9* real);

// For a pointer whose QueryInterface answered IID_InterceptShader9 (the interface part of a VS9
// or PS9) or IID_InterceptDeclaration9 (a VDecl9): its object id and real object (no reference
// added). False, with id 0 and real null, for anything else.
//   getShader: UnwrapIntercept(object, IID_InterceptShader9, Shader9Parts, id)
//   getDecl:   UnwrapIntercept(object, IID_InterceptDeclaration9, Declaration9Parts, id)
bool Shader9Parts(IUnknown* intercept, uint32_t* id, IUnknown** real);
bool Declaration9Parts(IUnknown* intercept, uint32_t* id, IUnknown** real);

// Getters of the device (GetVertexShader, GetPixelShader, GetVertexDeclaration): for the real
// object that the runtime handed out, with the reference it took, the object's live intercept,
// which takes that reference over as one of its own (its count rises by one; the game gives it
// back through the intercept's Release), or the real object itself when it has none (the
// runtime's own declaration of SetFVF, an object whose intercept the game released for good).
IDirect3DVertexShader9* HandOutVertexShader9(IDirect3DVertexShader9* real);
IDirect3DPixelShader9* HandOutPixelShader9(IDirect3DPixelShader9* real);
IDirect3DVertexDeclaration9* HandOutVertexDeclaration9(IDirect3DVertexDeclaration9* real);

// The device's bindings hold one reference on what the game set: for a pointer that unwrapped
// to a nonzero id, InterceptFromInterface(pointer)->internalAddRef()/internalRelease() (each
// also moves the real object's count by one, unrecorded); for any other pointer its own
// AddRef/Release. Never call InterceptFromInterface on a pointer that did not unwrap: it may be
// a foreign object.
