// Lock geometry of Direct3D 8 surfaces, texture levels and volumes: the templates of
// pixel_geometry_objects.h over this API's interfaces. Include only from Direct3D 8 code.
#pragma once
#include <d3d8.h>
#include "pixel_geometry_objects.h"
