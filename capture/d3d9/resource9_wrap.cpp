// Instantiates the Direct3D 9 wraps, where every concrete intercept class is seen.
#include "resource9_wrap.h"
#include "cube_texture9_intercept.h"
#include "device9_intercept.h"
#include "index_buffer9_intercept.h"
#include "surface9_intercept.h"
#include "texture9_intercept.h"
#include "vertex_buffer9_intercept.h"
#include "volume9_intercept.h"
#include "volume_texture9_intercept.h"

template struct ResourceWraps<Api9>;
