// The replay templates that an API description names as its replay classes before their
// headers are seen (a description is what those headers are instantiated over).
#pragma once

template <class Api, class Layer> class TextureReplay;
template <class Api, class Layer> class CubeTextureReplay;
template <class Api, class Layer> class VolumeTextureReplay;
template <class Api, class Layer> class SurfaceReplay;
template <class Api> class VolumeReplay;
template <class Api, class Interface, class Desc> class BufferReplay;
