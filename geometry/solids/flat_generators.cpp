/*
 * Wraps a solid's generators and estimators for calls with raw pointers: it checks the arguments,
 * opens the reader and the outputs, and passes the settings on as a Fineness or an EdgeScene. A
 * refused generator call still reads past its run, so a caller that walks a model by its index can
 * go on.
 */
#include "geometry/solids/flat_generators.h"

#include "geometry/core/math/tolerances.h"

namespace tervane {
namespace {

// Finer steps than those of the finest circle only fill memory; coarser ones than a quarter lose the shape.
bool isAngleStep(double step) { return step >= kTwoPi / (Fineness::kMaxSegments + 1) && step <= kHalfPi; }

// A refused call still moves past its run, which is what the caller's walk relies on.
int skipRun(NodeReader& nodes) {
  const SolidKind* kind = findSolidKind(nodes.peek().kind);
  if (kind == nullptr) {
    nodes.skip();
  } else {
    // Called for its reading alone: counting takes the reader past the run, and the count is
    // dropped.
    kind->meshCount(nodes, {});
  }
  return kBadArgument;
}

}  // namespace

int callGenerator(Generator generator, const gm_model* src, int* index, gm_model* dst, int segments,
                  uint32_t options) {
  return readAt(src, index, [&](NodeReader& nodes) {
    return writeToOptional(dst, [&](NodeWriter& out) {
      if (!out || !Fineness::isSegmentCount(segments)) return skipRun(nodes);
      return generator(nodes, {.segments = segments, .options = options}, out);
    });
  });
}

int callEdgeGenerator(EdgeGenerator generator, const gm_model* src, int* index, const gm_eyeinfo* eye,
                      gm_model* edges, gm_model* shadow, const FlatEdgeSettings& settings) {
  const auto generate = [&](NodeReader& nodes, NodeWriter& edgeOutput, NodeWriter& shadowOutput) {
    // This has to come before Eye::from(), which is given the dereferenced pointer.
    if (eye == nullptr || !Fineness::isSegmentCount(settings.segments)) return skipRun(nodes);
    Fineness fineness{.segments = settings.segments, .options = settings.options};
    // A step out of range, or one that is no number, is ignored rather than refused, and the step
    // then follows from the segments.
    if (settings.angleStep && isAngleStep(*settings.angleStep)) fineness.angleStep = *settings.angleStep;
    EdgeScene scene(Eye::from(*eye), fineness, edgeOutput, shadowOutput);
    scene.selfHiding = settings.selfHiding;
    scene.hiddenLinetype = settings.hiddenLinetype;
    return generator(nodes, scene);
  };
  return readAt(src, index, [&](NodeReader& nodes) {
    return writeToOptional(edges, [&](NodeWriter& edgeOutput) {
      return writeToOptional(
          shadow, [&](NodeWriter& shadowOutput) { return generate(nodes, edgeOutput, shadowOutput); });
    });
  });
}

int callEstimator(Estimator estimator, const gm_model* src, int* index, int segments, uint32_t options) {
  const bool usable = Fineness::isSegmentCount(segments);
  const auto estimate = [&](NodeReader& nodes) {
    const int64_t count =
        estimator(nodes, {.segments = usable ? segments : kAnySegments, .options = options});
    // Capped before the cast: 3,000,000,000 comes back as 2,147,483,647 and not as a negative
    // number.
    return usable ? static_cast<int>(std::min<int64_t>(count, INT32_MAX)) : 0;
  };
  return guarded(0, [&] { return readAt(src, index, estimate, 0); });
}

// Zero, negative sizes and NaN fail; an empty list passes.
bool areSizes(std::initializer_list<double> sizes) {
  return std::all_of(sizes.begin(), sizes.end(),
                     [](double size) { return std::isfinite(size) && size >= tolerances().point; });
}

}  // namespace tervane
