// The Direct3D 8 types by role (direct3d_types.h), the base of every Direct3D 8 description.
#pragma once
#include <d3d8.h>
#include "direct3d_types.h"

RBQ_DIRECT3D_TYPES(8);
