/*
 * Defines the interface lists that the Answers functions of Replay8Api return for each kind of
 * Direct3D 8 object. Each list pairs the identifiers with their number.
 */
#include "replay8_api.h"

// Textures also answer the base-texture and resource interfaces, buffers the resource
// interface; surfaces, volumes, devices and the top object only their own.
const AnsweredInterfaces Direct3D8Interfaces = {{&IID_IUnknown, &IID_IDirect3D8}, 2};
const AnsweredInterfaces Device8Interfaces = {{&IID_IUnknown, &IID_IDirect3DDevice8}, 2};
// The trailing number must change with the list: with 3 here, IID_IDirect3DResource8 would fall
// outside the count.
const AnsweredInterfaces Texture8Interfaces = {
    {&IID_IUnknown, &IID_IDirect3DTexture8, &IID_IDirect3DBaseTexture8, &IID_IDirect3DResource8}, 4};
const AnsweredInterfaces CubeTexture8Interfaces = {
    {&IID_IUnknown, &IID_IDirect3DCubeTexture8, &IID_IDirect3DBaseTexture8, &IID_IDirect3DResource8}, 4};
const AnsweredInterfaces VolumeTexture8Interfaces = {
    {&IID_IUnknown, &IID_IDirect3DVolumeTexture8, &IID_IDirect3DBaseTexture8, &IID_IDirect3DResource8}, 4};
const AnsweredInterfaces VertexBuffer8Interfaces = {
    {&IID_IUnknown, &IID_IDirect3DVertexBuffer8, &IID_IDirect3DResource8}, 3};
const AnsweredInterfaces IndexBuffer8Interfaces = {
    {&IID_IUnknown, &IID_IDirect3DIndexBuffer8, &IID_IDirect3DResource8}, 3};
// IDirect3DSurface8 derives straight from IUnknown, so these two identifiers are its whole
// inheritance chain.
const AnsweredInterfaces Surface8Interfaces = {{&IID_IUnknown, &IID_IDirect3DSurface8}, 2};
const AnsweredInterfaces Volume8Interfaces = {{&IID_IUnknown, &IID_IDirect3DVolume8}, 2};
