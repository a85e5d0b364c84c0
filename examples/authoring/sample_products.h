#pragma once

#include "examples/authoring/model_builder.h"

namespace authoring {

/// A right-angled bend. Parameters: D (diameter).
ModelBuilder bend();
/// A duct with a branch collar. Parameters: D and D2 (main and branch diameter).
ModelBuilder tee();
/// From rectangular to round. Parameters: W, H, D and L (width, height, diameter, length).
ModelBuilder transition();
/// A flanged valve with a handwheel. Parameters: DN (nominal size, from a table).
ModelBuilder valve();

struct SampleProduct {
  const char* name;
  ModelBuilder (*author)();
};

inline constexpr SampleProduct kSampleProducts[] = {
    {"bend", bend}, {"tee", tee}, {"transition", transition}, {"valve", valve}};

}  // namespace authoring
