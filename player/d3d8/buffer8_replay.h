// The replay objects of Direct3D 8 vertex and index buffers (named in replay8_api.h): one
// buffer handler for both.
#pragma once
#include "replay/buffer_replay.h"
#include "replay8_api.h"
