// Instantiates the Direct3D 8 wraps, where every concrete intercept class is seen.
#include "resource8_wrap.h"
#include "cube_texture8_intercept.h"
#include "device8_intercept.h"
#include "index_buffer8_intercept.h"
#include "surface8_intercept.h"
#include "texture8_intercept.h"
#include "vertex_buffer8_intercept.h"
#include "volume8_intercept.h"
#include "volume_texture8_intercept.h"

template struct ResourceWraps<Api8>;
