/*
 * Turns a model of drawing nodes and solids into faces, meshes, surfaces, a DXF model, or an edge
 * picture with its shadow. A builder walks the source with walkRuns, picks a handler by the kind
 * that heads a run, and appends the outcome to a NodeWriter. Faces, meshes and surfaces share
 * buildShading, steered by a Shading table: one walk estimates the size to reserve, a second one
 * converts. The gm_ functions check arguments and set up the writers before they call a builder,
 * while the count functions run the estimate alone.
 */
#include "geometry/solids/representations/builders.h"

#include "foundation/memory/allocator.h"
#include "geometry/core/nodes/growth_steps.h"
#include "geometry/core/nodes/passes/converters.h"
#include "geometry/core/nodes/passes/queries.h"
#include "geometry/core/nodes/writers/faces.h"
#include "geometry/core/nodes/writers/meshes.h"
#include "geometry/solids/representations/walk.h"

namespace tervane {
namespace {

// Starts off the total, so the estimate for a source without nodes is 20 rather than 0.
constexpr int64_t kEstimateMargin = 20;
constexpr int64_t kBoxNodes = 2;
constexpr int64_t kNodesPerCurveArc = 4;
constexpr int32_t kLargeSource = 1000;
constexpr int32_t kMostSpareNodes = 100;

// What sets the face, mesh and surface models apart. Without a converter a grid is left out.
struct Shading {
  // Selects a member of SolidKind that is itself a function pointer, so one table serves whichever
  // solid the walk meets.
  Generator SolidKind::*generator;
  Estimator SolidKind::*estimator;
  // Enters the estimate only; what is written for a curve is up to convertCurve.
  int64_t nodesPerCurveCorner;
  bool (*convertGrid)(NodeReader&, NodeWriter&);
  bool (*convertColorGrid)(NodeReader&, NodeWriter&);
  // When null, a mesh grid counts as a single node in the estimate.
  int32_t (*estimateGrid)(NodeReader&);
};

constexpr Shading kFaces = {&SolidKind::faces, &SolidKind::faceCount, 2, convertMeshToFaces,
                            nullptr,           countMeshFaceNodes};
constexpr Shading kMeshes = {&SolidKind::mesh, &SolidKind::meshCount, 1, nullptr, nullptr, nullptr};
constexpr Shading kSurfaces = {&SolidKind::surface,  &SolidKind::surfaceCount,  1,
                               convertMeshToSurface, convertColorMeshToSurface, nullptr};

// Drawing nodes, connection points and the attributes of surfaces.
bool passesIntoShading(uint16_t kind) {
  // Depends on the numeric order of the node kinds: a kind numbered into this span is copied
  // unchanged by buildShading, before the solids are even looked up.
  return kind >= GMNODE_PLINE_STARTPOINT - 1 && kind <= GMNODE_VERTEX_COLOR;
}

int64_t estimateNodes(const gm_model& source, const Shading& shading, const Fineness& fineness,
                      uint16_t mask) {
  int64_t total = kEstimateMargin;
  walkRuns(source, mask, [&](NodeReader& nodes, uint16_t kind) {
    if (const SolidKind* solid = findSolidKind(kind)) {
      total += (solid->*shading.estimator)(nodes, fineness);
    } else if (kind == GMNODE_MESH_STARTPOINT && shading.estimateGrid != nullptr) {
      // A negative count must not eat into what the other runs have added.
      total += std::max(shading.estimateGrid(nodes), 0);
    } else {
      // A curve corner counts 2 nodes for faces and 1 for meshes and surfaces, an arc point 4 for
      // all three. Other kinds count 1, even those that buildShading drops.
      total += kind == GMNODE_CURVE_MIDPOINT   ? shading.nodesPerCurveCorner
               : kind == GMNODE_CURVE_ARCPOINT ? kNodesPerCurveArc
                                               : 1;
    }
  });
  return total;
}

// A damaged run may promise any number of nodes, so the estimate is trusted only as far as the most prolific
// solid, the torus, could bear it out.
int64_t plausible(int64_t estimate, const gm_model& source, const Fineness& fineness) {
  // With 10 source nodes and 36 segments the cap is 20 + 2 + 10 * 2 * 36 * 36 = 25942. The count
  // is widened first, so the whole product is computed in 64 bits. The cap limits what is
  // reserved, not what is written.
  return std::min(estimate, kEstimateMargin + kBoxNodes +
                                int64_t{source.count} * 2 * fineness.segments * fineness.segments);
}

void buildShading(const gm_model& source, const Shading& shading, uint32_t options, NodeWriter& out,
                  int64_t extraNodes = 0) {
  const Fineness fineness = Fineness::ofOptions(options);
  const uint16_t mask = filterMask(GM_FILTER_NOT_IN_FACES, options);
  // The estimate uses the same mask and fineness as the walk below, so both see the same runs.
  out.reserve(plausible(estimateNodes(source, shading, fineness, mask) + extraNodes, source, fineness));
  walkRuns(source, mask, [&](NodeReader& nodes, uint16_t kind) {
    if (passesIntoShading(kind)) {
      out.add(nodes.next());
    } else if (const SolidKind* solid = findSolidKind(kind)) {
      (solid->*shading.generator)(nodes, fineness, out);
    } else if (startsCurve(kind)) {
      convertCurve(nodes, out, fineness.angleStep, false);
    } else if (kind == GMNODE_MESH_STARTPOINT && shading.convertGrid != nullptr) {
      shading.convertGrid(nodes, out);
    } else if (kind == GMNODE_CMESH_STARTPOINT && shading.convertColorGrid != nullptr) {
      shading.convertColorGrid(nodes, out);
    }
  });
}

// Appends the two corners and rotates them to the front, so A B C min max becomes min max A B C.
void putBoxFirst(NodeWriter& out) {
  // Measured before the corners are added. An output without bounds gets a box of zeros.
  const ModelBounds box = boundsOfNodes(out.since(0)).value_or(ModelBounds{});
  out.add(GMNODE_BBOX_MIN, 0, box.low);
  out.add(GMNODE_BBOX_MAX, 0, box.high);
  // Taken again after the adds, since the span has to include the two new nodes. The rotation
  // needs at least those two, hence the test for failure first.
  const std::span<gm_node> all = out.since(0);
  if (!out.failed() && !all.empty()) std::rotate(all.begin(), all.end() - kBoxNodes, all.end());
}

// The two measured points of a dimension look like a polyline, which they must not be converted as.
void copyDimension(NodeReader& nodes, NodeWriter& out) {
  constexpr int kFixedNodes = 3;
  // The first three nodes are copied whatever their kind, and the check for the end covers a
  // dimension that is cut off. The text nodes that follow are taken until another kind appears.
  for (int i = 0; i < kFixedNodes && !nodes.atEnd(); ++i) out.add(nodes.next());
  while (nodes.isAt(GMNODE_TXT_WBUF)) out.add(nodes.next());
}

// Takes the fineness by value, because it strips option bits that must stay in force for the
// caller's next solids.
void addSolidForDxf(const SolidKind& solid, NodeReader& nodes, Fineness fineness, NodeWriter& out) {
  const bool asMesh = solid.dxfForm == SolidKind::kDxfAsMesh;
  // Only the closed rings bit survives for a mesh and none for faces, so the generators do not see
  // the caller's DXF options.
  fineness.options &= asMesh ? uint32_t{GM_MESH_CLOSED_RINGS} : 0;
  (asMesh ? solid.mesh : solid.faces)(nodes, fineness, out);
}

void trimSpareNodes(const NodeWriter& out) {
  // Exactly 100 spare nodes are left alone; 101 cause a reallocation.
  if (out && out.model()->capacity - out.count() > kMostSpareNodes) gm_model_shrink(out.model());
}

}  // namespace

// The largest power of ten that does not exceed the node count, or 0 below 1000: 9999 nodes give
// 1000, 25000 give 10000. Comparing with a tenth of the count keeps the multiplication within 32
// bits.
int32_t edgeGrowthStep(const gm_model& source) {
  if (source.count < kLargeSource) return 0;
  int32_t step = kLargeSource;
  while (step <= source.count / 10) step *= 10;
  return step;
}

void buildFaceModel(const gm_model& source, uint32_t options, NodeWriter& out) {
  const bool withBox = hasFlag(options, GM_FACES_WITH_BOX);
  buildShading(source, kFaces, options, out, withBox ? kBoxNodes : 0);
  // The box comes before the normals, so addFaceNormals already finds it at the head of the model.
  if (withBox) putBoxFirst(out);
  if (hasFlag(options, GM_FACES_WITH_NORMALS) && out) addFaceNormals(*out.model());
}

void buildMeshModel(const gm_model& source, uint32_t options, NodeWriter& out) {
  buildShading(source, kMeshes, options, out);
}

void buildSurfaceModel(const gm_model& source, uint32_t options, NodeWriter& out) {
  buildShading(source, kSurfaces, options, out);
}

void buildDxfModel(const gm_model& source, uint32_t options, NodeWriter& out) {
  const Fineness fineness = Fineness::ofOptions(options);
  const bool asFaces = fineness.has(GM_DXF_FILLS_AS_FACES);
  walkRuns(source, filterMask(GM_FILTER_NOT_IN_FACES, options), [&](NodeReader& nodes, uint16_t kind) {
    // Polylines, arcs and dimensions are tested ahead of isDrawingNode, whose branch would copy a
    // node as it is instead of converting the run.
    if (kind == GMNODE_PLINE_STARTPOINT) {
      convertPolyline(nodes, out, asFaces);
    } else if (kind == GMNODE_ARC_CENTER) {
      convertEllipse(nodes, out, fineness.angleStep, asFaces);
    } else if (kind == GMNODE_DIMTXT_NORMAL) {
      copyDimension(nodes, out);
    } else if (isDrawingNode(kind) || kind == GMNODE_SURFACE_COLOR || kind == GMNODE_LAYER_NMB) {
      out.add(nodes.next());
    } else if (const SolidKind* solid = findSolidKind(kind)) {
      addSolidForDxf(*solid, nodes, fineness, out);
    } else if (startsCurve(kind)) {
      convertCurve(nodes, out, fineness.angleStep, asFaces);
    }
  });
}

void buildEdgePicture(const gm_model& source, const Eye& eye, uint32_t options, NodeWriter& edges,
                      NodeWriter& shadow) {
  // Leaves both outputs untouched, without setting growth steps for them.
  if (source.count < 1) return;
  const GrowthStep edgeStep(edges.model(), edgeGrowthStep(source));
  const GrowthStep shadowStep(shadow.model(), kShadowGrowthFactor * edgeGrowthStep(source));
  EdgeScene scene(eye, Fineness::ofOptions(options), edges, shadow);
  walkRuns(source, filterMask(GM_FILTER_NOT_IN_EDGES, options), [&](NodeReader& nodes, uint16_t kind) {
    if (kind == GMNODE_ARC_CENTER) {
      convertEllipse(nodes, edges, scene.fineness.angleStep, false);
    } else if (isDrawingNode(kind) || kind == GMNODE_SURFACE_COLOR || kind == GMNODE_ZDRAW_SELECTED_ONLY) {
      edges.add(nodes.next());
    } else if (const SolidKind* solid = findSolidKind(kind)) {
      // Solids receive the scene, and through it both outputs; the other branches write to the
      // edges alone.
      solid->edges(nodes, scene);
    } else if (startsCurve(kind)) {
      convertCurve(nodes, edges, scene.fineness.angleStep, false);
    }
  });
  trimSpareNodes(edges);
  trimSpareNodes(shadow);
}

}  // namespace tervane

using namespace tervane;

namespace {

int create(void (*build)(const gm_model&, uint32_t, NodeWriter&), const gm_model* src, gm_model* dst,
           uint32_t options) {
  // The source is read while the output is being written, so the two must be different models.
  if (src == nullptr || src == dst) return kBadArgument;
  return writeTo(dst, [&](NodeWriter& out) { build(*src, options, out); });
}

// Unlike buildShading, this does not apply the cap of plausible, so a count may exceed what a
// build would reserve.
int estimate(const Shading& shading, const gm_model* src, int segments, uint32_t options, uint16_t mask,
             int64_t extraNodes = 0) {
  if (src == nullptr || !Fineness::isSegmentCount(segments)) return 0;
  return guarded(0, [&] {
    const int64_t total =
        estimateNodes(*src, shading, {.segments = segments, .options = options}, mask) + extraNodes;
    // Clamped before the cast, as a total beyond 32 bits would otherwise come out as a wrong,
    // perhaps negative, count.
    return static_cast<int>(std::min<int64_t>(total, INT32_MAX));
  });
}

}  // namespace

int gm_model_create_facemodel(const gm_model* src, gm_model* dst, uint32_t options) {
  return create(buildFaceModel, src, dst, options);
}

int gm_model_create_meshmodel(const gm_model* src, gm_model* dst, uint32_t options) {
  return create(buildMeshModel, src, dst, options);
}

int gm_model_create_surfacemodel(const gm_model* src, gm_model* dst, uint32_t options) {
  return create(buildSurfaceModel, src, dst, options);
}

int gm_model_create_dxfmodel(const gm_model* src, gm_model* dst, uint32_t options) {
  return create(buildDxfModel, src, dst, options);
}

int gm_model_create_edgepic_and_shadow(const gm_model* src, const gm_eyeinfo* eye, gm_model* edges,
                                       gm_model* shadow, uint32_t options) {
  if (src == nullptr || eye == nullptr || src == edges || src == shadow) return kBadArgument;
  // Either output may be null when only the other is wanted. The inner status becomes the result
  // of the outer callback and so reaches the caller.
  return writeToOptional(edges, [&](NodeWriter& edgeOutput) {
    return writeToOptional(shadow, [&](NodeWriter& shadowOutput) {
      buildEdgePicture(*src, Eye::from(*eye), options, edgeOutput, shadowOutput);
    });
  });
}

int gm_model_create_edgepic(const gm_model* src, const gm_eyeinfo* eye, gm_model* edges, uint32_t options) {
  // Null has to be refused here, because the shared function takes it to mean that no edges are
  // wanted.
  if (edges == nullptr) return kBadArgument;
  return gm_model_create_edgepic_and_shadow(src, eye, edges, nullptr, options);
}

int gm_model_create_shadow(const gm_model* src, const gm_eyeinfo* eye, gm_model* shadow, uint32_t options) {
  if (shadow == nullptr) return kBadArgument;
  return gm_model_create_edgepic_and_shadow(src, eye, nullptr, shadow, options);
}

int gm_model_facemodel_count(const gm_model* src, uint32_t options, int16_t n) {
  // The two box nodes are added under the same flag as in buildFaceModel.
  return estimate(kFaces, src, n, options, filterMask(GM_FILTER_NOT_IN_FACES, options),
                  hasFlag(options, GM_FACES_WITH_BOX) ? kBoxNodes : 0);
}

int gm_model_meshmodel_count(const gm_model* src, int16_t n, uint16_t modeBit) {
  // There are no options to derive the mask from, so the caller's bit is merged into it directly.
  return estimate(kMeshes, src, n, 0, GM_FILTER_NOT_IN_FACES | modeBit);
}

int gm_model_surfacemodel_count(const gm_model* src, int16_t n, uint16_t modeBit) {
  return estimate(kSurfaces, src, n, 0, GM_FILTER_NOT_IN_FACES | modeBit);
}

int gm_model_shrink(gm_model* model) {
  if (model == nullptr) return kBadArgument;
  // An empty model keeps its block, so a reallocation to zero bytes is never requested.
  if (model->count < 1 || model->capacity <= model->count) return kSuccess;
  // A block that cannot be made smaller serves as it is.
  if (void* smaller = reallocate(model->nodes, model->count * sizeof(gm_node)))
    model->nodes = static_cast<gm_node*>(smaller);
  // Also set when the block kept its size; the capacity then understates the block, which cannot
  // lead a writer past its end.
  model->capacity = model->count;
  return kSuccess;
}
