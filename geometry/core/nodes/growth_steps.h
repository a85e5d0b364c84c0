#pragma once

#include "tervane/geometry/types.h"

namespace tervane {

/// While it lives, the capacity of `model` grows by `step` nodes at a time instead of 100, if that is more.
/// Where a model has several, the oldest counts. Steps end in the reverse order of their making.
class GrowthStep {
 public:
  GrowthStep(const gm_model* model, int32_t step);
  ~GrowthStep();
  GrowthStep(const GrowthStep&) = delete;
  GrowthStep& operator=(const GrowthStep&) = delete;

  /// The step in force for `model`, or 0.
  static int32_t of(const gm_model* model);

 private:
  const gm_model* model_;
  int32_t step_;
  const GrowthStep* older_;
};

}  // namespace tervane
