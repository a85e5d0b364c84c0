#pragma once

// The 3D view control: a window, or a surface without one, that shows geometry models.

#include "tervane/view/control.h"
#include "tervane/view/events.h"
#include "tervane/view/lighting.h"
#include "tervane/view/module.h"
#include "tervane/view/navigation.h"
#include "tervane/view/objects.h"
#include "tervane/view/output.h"
#include "tervane/view/pens.h"
#include "tervane/view/point_input.h"
#include "tervane/view/selection.h"
#include "tervane/view/settings.h"
#include "tervane/view/snapping.h"
#include "tervane/view/types.h"
