#pragma once

// The bodies of the exported generators, so that each of them is one line. (That of an exported scale hook
// is transformRunAt().)

#include <initializer_list>

#include "geometry/solids/solid_kind.h"

namespace tervane {

/// The segment count to pass for a generator that takes none.
inline constexpr int kAnySegments = Fineness().segments;

int callGenerator(Generator generator, const gm_model* src, int* index, gm_model* dst, int segments,
                  uint32_t options);

/// Without `angleStep` the step follows from the segments.
struct FlatEdgeSettings {
  int segments = kAnySegments;
  std::optional<double> angleStep;
  uint32_t options = 0;
  bool selfHiding = false;
  Linetype hiddenLinetype = 0;
};

int callEdgeGenerator(EdgeGenerator generator, const gm_model* src, int* index, const gm_eyeinfo* eye,
                      gm_model* edges, gm_model* shadow, const FlatEdgeSettings& settings);

int callEstimator(Estimator estimator, const gm_model* src, int* index, int segments, uint32_t options = 0);

/// Whether every size is finite and at least the point tolerance, as the writers of solids require.
bool areSizes(std::initializer_list<double> sizes);

}  // namespace tervane
