/*
 * Reads a torus from its three-node run and turns it into faces, a mesh, a smooth surface or
 * shadow facets. The generators share one tessellation, a list of tube cross-sections around the
 * ring, and join neighbouring sections or hand their points on row by row. The count methods state
 * node totals for the same number of segments, so a change to the tessellation has to be carried
 * into them.
 */
#include "geometry/solids/fittings/torus/torus.h"

#include "geometry/core/math/curves/tessellation.h"
#include "geometry/core/nodes/writers/faces.h"
#include "geometry/core/nodes/writers/meshes.h"
#include "geometry/solids/faces/circular_face.h"

namespace tervane {
namespace {

constexpr uint16_t kNoEdgeDrawn = 0x3F;

// A cross-section of the tube, which starts at its outermost point.
struct Section {
  Vec3 center;
  std::vector<Vec3> rim;
};

// Once round the ring, and the first again.
std::vector<Section> sectionsOf(const Torus& torus, int segments) {
  std::vector<Section> sections;
  sections.reserve(segments + 1);
  for (const Vec3 center :
       circlePoints(torus.center, torus.ringRadius, torus.normal, std::nullopt, segments)) {
    const Vec3 radial = direction(torus.center, center);
    sections.push_back(
        {center, circlePoints(center, torus.tubeRadius, unitCross(torus.normal, radial), radial, segments)});
  }
  // The copy closes the ring, so callers can pair each section with the one before it without
  // wrapping: 16 segments give 17 sections.
  sections.push_back(sections.front());
  return sections;
}

}  // namespace

constinit const SolidKind kTorusKind = solidKindOf<Torus>(GMNODE_TORUS_P, SolidKind::kDxfAsMesh);

std::optional<Torus> Torus::read(NodeReader& nodes) {
  const auto run = nodes.takeRun<kNodeCount>();
  if (!run) return std::nullopt;
  const auto& [center, normal, radii] = *run;
  return Torus{vectorOf(center), normalized(vectorOf(normal)), radii.x, radii.y, center.parameter,
               normal.parameter};
}

// Both runs are a centre, a normal and two radii.
void Torus::scale(std::span<gm_node> run, const SystemChange& change) {
  kCircularFaceKind.scale->apply(run, change);
}

// Four nodes for each quadrilateral: 16 segments give 4 * 16 * 16 = 1024.
int64_t Torus::faceCount(const Fineness& fineness) const { return 4 * fineness.segments * fineness.segments; }

int64_t Torus::meshCount(const Fineness& fineness) const {
  return (fineness.segments + 1) * (fineness.segments + 1);
}

// A normal and a point for each grid vertex, plus the header: 2 * 16 * 17 + 1 = 545 for 16
// segments.
int64_t Torus::surfaceCount(const Fineness& fineness) const {
  return 2 * fineness.segments * (fineness.segments + 1) + 1;
}

void Torus::addFaces(const Fineness& fineness, NodeWriter& out) const {
  const std::vector<Section> sections = sectionsOf(*this, fineness.segments);
  for (size_t i = 1; i < sections.size(); ++i) {
    addFaceRing(out, sections[i - 1].rim, GM_LINETYPE_INNER, sections[i].rim, GM_LINETYPE_INNER,
                GM_LINETYPE_INNER);
  }
}

void Torus::addMesh(const Fineness& fineness, NodeWriter& out) const {
  std::vector<Vec3> points;
  points.reserve(meshCount(fineness));
  for (const Section& section : sectionsOf(*this, fineness.segments))
    points.insert(points.end(), section.rim.begin(), section.rim.end());
  addMeshRings(out, points, fineness.segments, linetype, kNoEdgeDrawn, fineness.has(GM_MESH_CLOSED_RINGS));
}

void Torus::addNearFacets(ShadowWriter& shadow, Vec3 view, int segments) const {
  if (!shadow) return;
  const std::vector<Section> sections = sectionsOf(*this, segments);
  const size_t n = segments;
  for (size_t i = 1; i < sections.size(); ++i) {
    const Section &last = sections[i - 1], &next = sections[i];
    for (size_t j = 0; j < n; ++j) {
      const Vec3 corners[] = {last.rim[j], last.rim[(j + 1) % n], next.rim[(j + 1) % n], next.rim[j]};
      // Two rim points less twice their centre: a vector out of the tube, whatever the winding of
      // the corners.
      const Vec3 outwards = corners[0] + corners[1] - last.center - last.center;
      const Vec3 across = cross(corners[2] - corners[0], corners[3] - corners[1]);
      // Reversing the winding flips both factors, so the product keeps its sign: negative when the
      // outward side is turned against the view direction. A facet seen exactly edge on gives 0
      // and is left out.
      const double facing = dot(across, view) * dot(across, outwards);
      if (facing < 0) shadow.face(corners[0], corners[1], corners[2], corners[3]);
    }
  }
}

void Torus::addSurface(const Fineness& fineness, NodeWriter& out) const {
  addSurfaceHeader(out, kSurfaceWrappedGrid, fineness.segments + 1, fineness.segments,
                   surfaceCount(fineness) - 1);
  for (const Section& section : sectionsOf(*this, fineness.segments)) {
    // The rim is walked backwards, which reverses the winding of the grid. The normal is the
    // tube's radius at the point.
    for (auto point = section.rim.rbegin(); point != section.rim.rend(); ++point)
      addSurfaceVertex(out, direction(section.center, *point), *point);
  }
}

}  // namespace tervane
