#pragma once

// The geometry kernel: vectors, node models, polygons, solids, representations and the DXF writer.

#include "tervane/geometry/arc_functions.h"
#include "tervane/geometry/color.h"
#include "tervane/geometry/coord_system.h"
#include "tervane/geometry/coordinate_systems.h"
#include "tervane/geometry/double_array.h"
#include "tervane/geometry/line.h"
#include "tervane/geometry/model.h"
#include "tervane/geometry/model_store.h"
#include "tervane/geometry/module.h"
#include "tervane/geometry/node_kinds.h"
#include "tervane/geometry/point.h"
#include "tervane/geometry/point_array.h"
#include "tervane/geometry/point_lists.h"
#include "tervane/geometry/poly_area.h"
#include "tervane/geometry/polygon_overlap.h"
#include "tervane/geometry/primitives.h"
#include "tervane/geometry/stroke_font.h"
#include "tervane/geometry/triangulation.h"
#include "tervane/geometry/types.h"
#include "tervane/geometry/vectors.h"
