// The Direct3D 9 types by role (direct3d_types.h), the base of every Direct3D 9 description.
#pragma once
#include <d3d9.h>
#include "direct3d_types.h"

RBQ_DIRECT3D_TYPES(9);
