#pragma once

// Parametric product models: reading, regenerating, drawing and exporting them.

#include "tervane/model/exports.h"
#include "tervane/model/family_model.h"
#include "tervane/model/model_class.h"
#include "tervane/model/model_functions.h"
#include "tervane/model/model_geometry.h"
#include "tervane/model/model_stream_buffer.h"
#include "tervane/model/preview_control.h"
#include "tervane/model/values.h"
