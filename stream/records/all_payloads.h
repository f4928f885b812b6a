// The whole record vocabulary in one include, for readers that handle every family.
#pragma once
#include "block_sizes.h"
#include "command_codes.h"
#include "device8_payloads.h"
#include "device9_payloads.h"
#include "device_payloads.h"
#include "global_payloads.h"
#include "null_structures.h"
#include "payload.h"
#include "resource_payloads.h"
#include "shader_tokens.h"
#include "top_level_payloads.h"
#include "width_variant.h"
