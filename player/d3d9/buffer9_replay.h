// The replay objects of Direct3D 9 vertex and index buffers (named in replay9_api.h): one
// buffer handler for both.
#pragma once
#include "replay/buffer_replay.h"
#include "replay9_api.h"
