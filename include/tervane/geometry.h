#pragma once

// The geometry kernel: vectors, node models, polygons, solids, representations and the DXF writer.

#include "tervane/geometry/coordinate_systems.h"
#include "tervane/geometry/model_store.h"
#include "tervane/geometry/module.h"
#include "tervane/geometry/node_kinds.h"
#include "tervane/geometry/types.h"
#include "tervane/geometry/vectors.h"
