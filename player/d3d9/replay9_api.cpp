/*
 * Defines, for each kind of Direct3D 9 object, the interface identifiers it answers to, followed
 * by how many there are. Replay9Api hands most of the lists to the shared templates through its
 * Answers overloads, while the shader constructors pass theirs directly. The include must stay:
 * its extern declarations give these constants external linkage, which a namespace-scope const
 * otherwise lacks in C++.
 */
#include "replay9_api.h"

// Textures also answer the base-texture and resource interfaces, buffers and surfaces the
// resource interface; the counted objects and the volume only their own.
const AnsweredInterfaces Direct3D9Interfaces = {{&IID_IUnknown, &IID_IDirect3D9}, 2};
const AnsweredInterfaces Device9Interfaces = {{&IID_IUnknown, &IID_IDirect3DDevice9}, 2};
const AnsweredInterfaces Texture9Interfaces = {
    {&IID_IUnknown, &IID_IDirect3DTexture9, &IID_IDirect3DBaseTexture9, &IID_IDirect3DResource9}, 4};
// A cube texture does not list IID_IDirect3DTexture9: the two interfaces are siblings that share
// only the base-texture and resource parents.
const AnsweredInterfaces CubeTexture9Interfaces = {
    {&IID_IUnknown, &IID_IDirect3DCubeTexture9, &IID_IDirect3DBaseTexture9, &IID_IDirect3DResource9}, 4};
const AnsweredInterfaces VolumeTexture9Interfaces = {
    {&IID_IUnknown, &IID_IDirect3DVolumeTexture9, &IID_IDirect3DBaseTexture9, &IID_IDirect3DResource9}, 4};
const AnsweredInterfaces VertexBuffer9Interfaces = {
    {&IID_IUnknown, &IID_IDirect3DVertexBuffer9, &IID_IDirect3DResource9}, 3};
const AnsweredInterfaces IndexBuffer9Interfaces = {
    {&IID_IUnknown, &IID_IDirect3DIndexBuffer9, &IID_IDirect3DResource9}, 3};
const AnsweredInterfaces Surface9Interfaces = {{&IID_IUnknown, &IID_IDirect3DSurface9, &IID_IDirect3DResource9}, 3};
// In Direct3D 9 a volume derives straight from IUnknown and not from the resource interface, hence
// 2 entries where a surface has 3.
const AnsweredInterfaces Volume9Interfaces = {{&IID_IUnknown, &IID_IDirect3DVolume9}, 2};
const AnsweredInterfaces VertexShader9Interfaces = {{&IID_IUnknown, &IID_IDirect3DVertexShader9}, 2};
const AnsweredInterfaces PixelShader9Interfaces = {{&IID_IUnknown, &IID_IDirect3DPixelShader9}, 2};
const AnsweredInterfaces VertexDeclaration9Interfaces = {{&IID_IUnknown, &IID_IDirect3DVertexDeclaration9}, 2};
const AnsweredInterfaces StateBlock9Interfaces = {{&IID_IUnknown, &IID_IDirect3DStateBlock9}, 2};
