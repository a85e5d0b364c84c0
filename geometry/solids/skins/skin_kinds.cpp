// The runs of skins and path skins, as the representation builders meet them.

#include "geometry/solids/flat_generators.h"
#include "geometry/solids/skins/skin.h"

namespace tervane {
namespace {

constexpr int64_t kCountOfUnreadableSkin = 10;
constexpr int64_t kGridCountOfUnreadablePathSkin = 100;
constexpr int64_t kLikelyMeshColumns = 33;
constexpr int64_t kSurfaceHeaderRoom = 4;

using SkinGenerator = bool (*)(Skin&, NodeWriter&);

std::optional<Skin> readSkin(NodeReader& nodes, const Fineness& fineness) {
  return Skin::read(nodes, fineness.segments, fineness.angleStep);
}

std::optional<Skin> readSwept(NodeReader& nodes, const Fineness& fineness) {
  const std::optional<Skin> skin = readSkin(nodes, fineness);
  return skin ? skin->swept() : std::nullopt;
}

// A skin without arcs has a crease at every edge, so each of its faces stands by itself.
bool addFaceByFace(Skin& skin, Generator ofFace, NodeWriter& out) {
  OwnedModel faces;
  NodeWriter writer(&faces);
  if (!addSkinFaces(skin, writer)) return false;
  for (NodeReader nodes(faces); !nodes.atEnd();) ofFace(nodes, {}, out);
  return true;
}

// A drawn section is a crease: no normal is smoothed across it, and a grid shows all its inner rows or none.
bool addPieceByPiece(Skin& skin, SkinGenerator generate, NodeWriter& out) {
  if (!skin.prepare()) return false;
  const auto count = static_cast<int32_t>(skin.sections.size());
  const auto firstDrawn = static_cast<int32_t>(
      std::ranges::find_if(skin.sections, isDrawn, &SkinSection::linetype) - skin.sections.begin());
  if (count <= 2 || skin.bend || firstDrawn == count) return generate(skin, out);

  Skin piece;
  static_cast<SkinSettings&>(piece) = skin;
  piece.closed = false;
  const int32_t start = skin.closed ? firstDrawn : 0, end = start + skin.rowCount() - 1;
  piece.sections = {skin.row(start)};
  for (int32_t row = start + 1; row <= end; ++row) {
    piece.sections.push_back(skin.row(row));
    if (row < end && !isDrawn(skin.row(row).linetype)) continue;
    if (!generate(piece, out)) return false;
    piece.sections = {skin.row(row)};
  }
  return true;
}

bool addMeshes(Skin& skin, NodeWriter& out) {
  return skin.hasCurves ? addPieceByPiece(skin, addSkinMesh, out)
                        : addFaceByFace(skin, kPolygonFaceKind.mesh, out);
}

bool addSurfaces(Skin& skin, NodeWriter& out) {
  return skin.hasCurves ? addPieceByPiece(skin, addSkinSurface, out)
                        : addFaceByFace(skin, kPolygonFaceKind.surface, out);
}

template <auto read, SkinGenerator generate>
int generateSkin(NodeReader& nodes, const Fineness& fineness, NodeWriter& out) {
  std::optional<Skin> skin = read(nodes, fineness);
  return successIf(skin && generate(*skin, out));
}

template <auto read>
int generateEdges(NodeReader& nodes, EdgeScene& scene) {
  std::optional<Skin> skin = read(nodes, scene.fineness);
  return successIf(skin && addSkinEdges(*skin, scene));
}

template <auto read, auto count, int64_t ifUnreadable = kCountOfUnreadableSkin>
int64_t estimateSkin(NodeReader& nodes, const Fineness& fineness) {
  std::optional<Skin> skin = read(nodes, fineness);
  return skin ? count(*skin) : ifUnreadable;
}

int64_t pathSize(const Skin& skin) {
  if (!skin.path) return 0;
  return skin.path->isArc ? skin.path->likelySize(skin.segments) : skin.path->size();
}

int64_t meshCount(const Skin& skin) { return (std::ssize(skin.sections) + 1) * kLikelyMeshColumns; }
int64_t surfaceCount(const Skin& skin) { return 2 * skin.likelyPointTotal() + kSurfaceHeaderRoom; }
int64_t sweptMeshCount(const Skin& skin) { return 2 * pathSize(skin) * (skin.likelyPointTotal() + 1); }
int64_t sweptSurfaceCount(const Skin& skin) {
  return 2 * pathSize(skin) * skin.likelyPointTotal() + kSurfaceHeaderRoom;
}

}  // namespace

constinit const SolidKind kSkinKind{GMNODE_SKIN_HEADER,
                                    SolidKind::kDxfAsMesh,
                                    generateSkin<readSkin, addSkinFaces>,
                                    generateSkin<readSkin, addMeshes>,
                                    generateSkin<readSkin, addSurfaces>,
                                    generateEdges<readSkin>,
                                    estimateSkin<readSkin, countSkinFaceNodes>,
                                    estimateSkin<readSkin, meshCount>,
                                    estimateSkin<readSkin, surfaceCount>,
                                    std::nullopt};

constinit const SolidKind kPathSkinKind{
    GMNODE_PATHSKIN_HEADER,
    SolidKind::kDxfAsMesh,
    generateSkin<readSwept, addSkinFaces>,
    generateSkin<readSwept, addSkinMesh>,
    generateSkin<readSwept, addSkinSurface>,
    generateEdges<readSwept>,
    estimateSkin<readSwept, countSkinFaceNodes>,
    estimateSkin<readSkin, sweptMeshCount, kGridCountOfUnreadablePathSkin>,
    estimateSkin<readSkin, sweptSurfaceCount, kGridCountOfUnreadablePathSkin>,
    std::nullopt};

}  // namespace tervane

using namespace tervane;

int gm_skin(gm_model* model, int16_t sections, int16_t pointsPerSection, int16_t lt, uint16_t flags) {
  const Vec3 numbers{static_cast<double>(sections), static_cast<double>(lt),
                     static_cast<double>(std::min(pointsPerSection, kMostSkinPoints))};
  return writeTo(model, [&](NodeWriter& out) { out.add(GMNODE_SKIN_HEADER, flags, numbers); });
}

int gm_skin_with_path(gm_model* model, const double normal[3], uint16_t lt, uint16_t flags) {
  return writeTo(ifGiven(model, normal), [&](NodeWriter& out) {
    const Vec3 across = normalized(vectorAt(normal));
    out.add(GMNODE_PATHSKIN_HEADER, lt);
    out.add(GMNODE_PATHSKIN_NORMAL, flags, across);
  });
}

int gm_skin_facemodel(const gm_model* src, int* index, gm_model* dst, int16_t n, uint32_t options) {
  return callGenerator(kSkinKind.faces, src, index, dst, n, options);
}

int gm_skin_meshmodel(const gm_model* src, int* index, gm_model* dst, int16_t n) {
  return callGenerator(kSkinKind.mesh, src, index, dst, n, 0);
}

int gm_skin_surfacemodel(const gm_model* src, int* index, gm_model* dst, int16_t n) {
  return callGenerator(kSkinKind.surface, src, index, dst, n, 0);
}

int gm_skin_edgepic(const gm_model* src, int* index, const gm_eyeinfo* eye, gm_model* edges, gm_model* shadow,
                    uint32_t options, bool selfHide, uint16_t hiddenLt, int16_t n, double angleStep) {
  return callEdgeGenerator(kSkinKind.edges, src, index, eye, edges, shadow,
                           {n, angleStep, options, selfHide, hiddenLt});
}

int gm_skin_facemodel_count(const gm_model* src, int* index, int16_t n, uint32_t options) {
  return callEstimator(kSkinKind.faceCount, src, index, n, options);
}

int gm_skin_meshmodel_count(const gm_model* src, int* index, int16_t n) {
  return callEstimator(kSkinKind.meshCount, src, index, n);
}

int gm_skin_surfacemodel_count(const gm_model* src, int* index, int16_t n) {
  return callEstimator(kSkinKind.surfaceCount, src, index, n);
}

int gm_pathskin_facemodel(const gm_model* src, int* index, gm_model* dst, int16_t n, uint32_t options) {
  return callGenerator(kPathSkinKind.faces, src, index, dst, n, options);
}

int gm_pathskin_meshmodel(const gm_model* src, int* index, gm_model* dst, int16_t n) {
  return callGenerator(kPathSkinKind.mesh, src, index, dst, n, 0);
}

int gm_pathskin_surfacemodel(const gm_model* src, int* index, gm_model* dst, int16_t n) {
  return callGenerator(kPathSkinKind.surface, src, index, dst, n, 0);
}

int gm_pathskin_edgepic(const gm_model* src, int* index, const gm_eyeinfo* eye, gm_model* edges,
                        gm_model* shadow, uint32_t options, bool selfHide, uint16_t hiddenLt, int16_t n,
                        double angleStep) {
  return callEdgeGenerator(kPathSkinKind.edges, src, index, eye, edges, shadow,
                           {n, angleStep, options, selfHide, hiddenLt});
}

int gm_pathskin_facemodel_count(const gm_model* src, int* index, int16_t n, uint32_t options) {
  return callEstimator(kPathSkinKind.faceCount, src, index, n, options);
}

int gm_pathskin_meshmodel_count(const gm_model* src, int* index, int16_t n) {
  return callEstimator(kPathSkinKind.meshCount, src, index, n);
}

int gm_pathskin_surfacemodel_count(const gm_model* src, int* index, int16_t n) {
  return callEstimator(kPathSkinKind.surfaceCount, src, index, n);
}
