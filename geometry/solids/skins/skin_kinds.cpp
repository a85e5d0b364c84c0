// The runs of skins and path skins, as the representation builders meet them.

#include "geometry/solids/flat_generators.h"
#include "geometry/solids/skins/skin.h"

namespace tervane {
namespace {

// An estimate has no failure status, so estimateSkin answers with this count when the skin can't
// be read.
constexpr int64_t kCountOfUnreadableSkin = 10;
// Takes the place of the count above in the mesh and surface estimates of path skins; their face
// estimate keeps the smaller one.
constexpr int64_t kGridCountOfUnreadablePathSkin = 100;
constexpr int64_t kLikelyMeshColumns = 33;
constexpr int64_t kSurfaceHeaderRoom = 4;

using SkinGenerator = bool (*)(Skin&, NodeWriter&);

// The choice is a template argument so that each variant is a plain function of its own, which the
// templates below can take as a constant.
template <CutShort cutShort>
std::optional<Skin> readSkin(NodeReader& nodes, const Fineness& fineness) {
  return Skin::read(nodes, fineness.segments, fineness.angleStep, cutShort);
}

// Yields the skin that results from sweeping along the path, so the generators that follow need no
// path handling. It is empty if either the reading or the sweep fails.
template <CutShort cutShort>
std::optional<Skin> readSwept(NodeReader& nodes, const Fineness& fineness) {
  const std::optional<Skin> skin = readSkin<cutShort>(nodes, fineness);
  return skin ? skin->swept() : std::nullopt;
}

// A skin without arcs has a crease at every edge, so each of its faces stands by itself.
bool addFaceByFace(Skin& skin, Generator ofFace, NodeWriter& out) {
  // The faces go to a model of their own first, because they are only the input for `ofFace`, not
  // part of the result.
  OwnedModel faces;
  NodeWriter writer(&faces);
  if (!addSkinFaces(skin, writer)) return false;
  // The loop relies on `ofFace` to move the reader past the face it handles. Its status is not
  // looked at, so the result tells only whether the faces could be built.
  for (NodeReader nodes(faces); !nodes.atEnd();) ofFace(nodes, {}, out);
  return true;
}

// A drawn section is a crease: no normal is smoothed across it, and a grid shows all its inner rows or none.
bool addPieceByPiece(Skin& skin, SkinGenerator generate, NodeWriter& out) {
  if (!skin.prepare()) return false;
  const auto count = static_cast<int32_t>(skin.sections.size());
  const auto firstDrawn = static_cast<int32_t>(
      std::ranges::find_if(skin.sections, isDrawn, &SkinSection::linetype) - skin.sections.begin());
  // Nothing is split if there is no section between the ends, if the skin is still to be bent, or
  // if no section is drawn; `firstDrawn` equals `count` when the search found none.
  if (count <= 2 || skin.bend || firstDrawn == count) return generate(skin, out);

  Skin piece;
  // Assigning through the base copies the settings alone; the sections are filled in piece by
  // piece.
  static_cast<SkinSettings&>(piece) = skin;
  // A piece covers only part of the way round, so it must not close on itself.
  piece.closed = false;
  // A closed skin starts at a drawn section, so that no piece is cut at an undrawn one. With 4
  // sections, of which 1 and 3 are drawn, rowCount() is 5 and rows 1 to 5 are walked: the pieces
  // are rows 1 to 3 and 3 to 5, row 5 being section 1 again.
  const int32_t start = skin.closed ? firstDrawn : 0, end = start + skin.rowCount() - 1;
  piece.sections = {skin.row(start)};
  for (int32_t row = start + 1; row <= end; ++row) {
    piece.sections.push_back(skin.row(row));
    // A piece grows until it meets a drawn row; the last row ends it in either case.
    if (row < end && !isDrawn(skin.row(row).linetype)) continue;
    if (!generate(piece, out)) return false;
    // The row that ended this piece also begins the next, so the two meet without a gap. After the
    // last row this single section is left over and not generated.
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

// Joins a reader and a generator into one function of the signature a SolidKind holds. The skin is
// not const, because generators prepare it in place.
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

// `count` is deduced because the counters differ: countSkinFaceNodes prepares the skin and needs
// it mutable, the others take it const.
template <auto read, auto count, int64_t ifUnreadable = kCountOfUnreadableSkin>
int64_t estimateSkin(NodeReader& nodes, const Fineness& fineness) {
  std::optional<Skin> skin = read(nodes, fineness);
  return skin ? count(*skin) : ifUnreadable;
}

// An arc's point count depends on the segments, so it is estimated; a plain path has its points
// already. Without a path the result is 0, which leaves sweptSurfaceCount with the header room
// alone.
int64_t pathSize(const Skin& skin) {
  if (!skin.path) return 0;
  return skin.path->isArc ? skin.path->likelySize(skin.segments) : skin.path->size();
}

// Three sections give (3 + 1) * 33 = 132.
int64_t meshCount(const Skin& skin) { return (std::ssize(skin.sections) + 1) * kLikelyMeshColumns; }
int64_t surfaceCount(const Skin& skin) { return 2 * skin.likelyPointTotal() + kSurfaceHeaderRoom; }
// A path of 5 points and a likely total of 20 give 2 * 5 * 21 = 210 here, and 2 * 5 * 20 + 4 = 204
// for the surface.
int64_t sweptMeshCount(const Skin& skin) { return 2 * pathSize(skin) * (skin.likelyPointTotal() + 1); }
int64_t sweptSurfaceCount(const Skin& skin) {
  return 2 * pathSize(skin) * skin.likelyPointTotal() + kSurfaceHeaderRoom;
}

// The representation builders pass over a skin that the end of the model cuts short; the flat generators
// stop where reading did.
template <CutShort cutShort>
constexpr SolidKind skinKind() {
  return {GMNODE_SKIN_HEADER,
          SolidKind::kDxfAsMesh,
          generateSkin<readSkin<cutShort>, addSkinFaces>,
          generateSkin<readSkin<cutShort>, addMeshes>,
          generateSkin<readSkin<cutShort>, addSurfaces>,
          generateEdges<readSkin<cutShort>>,
          estimateSkin<readSkin<cutShort>, countSkinFaceNodes>,
          estimateSkin<readSkin<cutShort>, meshCount>,
          estimateSkin<readSkin<cutShort>, surfaceCount>,
          std::nullopt};
}

template <CutShort cutShort>
constexpr SolidKind pathSkinKind() {
  // Mesh and surface take the swept skin whole, without the split at drawn sections that plain
  // skins get. Their estimates read the skin unswept, since the formulas need the path itself; the
  // face count needs the real rows and therefore sweeps.
  return {GMNODE_PATHSKIN_HEADER,
          SolidKind::kDxfAsMesh,
          generateSkin<readSwept<cutShort>, addSkinFaces>,
          generateSkin<readSwept<cutShort>, addSkinMesh>,
          generateSkin<readSwept<cutShort>, addSkinSurface>,
          generateEdges<readSwept<cutShort>>,
          estimateSkin<readSwept<cutShort>, countSkinFaceNodes>,
          estimateSkin<readSkin<cutShort>, sweptMeshCount, kGridCountOfUnreadablePathSkin>,
          estimateSkin<readSkin<cutShort>, sweptSurfaceCount, kGridCountOfUnreadablePathSkin>,
          std::nullopt};
}

// The exported functions below use these two kinds.
constexpr SolidKind kFlatSkinKind = skinKind<CutShort::kStops>();
constexpr SolidKind kFlatPathSkinKind = pathSkinKind<CutShort::kStops>();

}  // namespace

// constinit has both tables built at compile time, so they can be used during the start-up of
// other translation units.
constinit const SolidKind kSkinKind = skinKind<CutShort::kPassesOver>();
constinit const SolidKind kPathSkinKind = pathSkinKind<CutShort::kPassesOver>();

}  // namespace tervane

using namespace tervane;

int gm_skin(gm_model* model, int16_t sections, int16_t pointsPerSection, int16_t lt, uint16_t flags) {
  // The header's three coordinates carry the section count, the line type and the points per
  // section, in that order. Only the last is capped.
  const Vec3 numbers{static_cast<double>(sections), static_cast<double>(lt),
                     static_cast<double>(std::min(pointsPerSection, kMostSkinPoints))};
  return writeTo(model, [&](NodeWriter& out) { out.add(GMNODE_SKIN_HEADER, flags, numbers); });
}

int gm_skin_with_path(gm_model* model, const double normal[3], uint16_t lt, uint16_t flags) {
  return writeTo(ifGiven(model, normal), [&](NodeWriter& out) {
    // The direction is stored at unit length, so the length of the caller's vector is lost.
    const Vec3 across = normalized(vectorAt(normal));
    out.add(GMNODE_PATHSKIN_HEADER, lt);
    out.add(GMNODE_PATHSKIN_NORMAL, flags, across);
  });
}

int gm_skin_facemodel(const gm_model* src, int* index, gm_model* dst, int16_t n, uint32_t options) {
  return callGenerator(kFlatSkinKind.faces, src, index, dst, n, options);
}

int gm_skin_meshmodel(const gm_model* src, int* index, gm_model* dst, int16_t n) {
  return callGenerator(kFlatSkinKind.mesh, src, index, dst, n, 0);
}

int gm_skin_surfacemodel(const gm_model* src, int* index, gm_model* dst, int16_t n) {
  return callGenerator(kFlatSkinKind.surface, src, index, dst, n, 0);
}

int gm_skin_edgepic(const gm_model* src, int* index, const gm_eyeinfo* eye, gm_model* edges, gm_model* shadow,
                    uint32_t options, bool selfHide, uint16_t hiddenLt, int16_t n, double angleStep) {
  // The braces are filled by position: segments, angle step, options, self-hiding, line type of
  // hidden edges.
  return callEdgeGenerator(kFlatSkinKind.edges, src, index, eye, edges, shadow,
                           {n, angleStep, options, selfHide, hiddenLt});
}

int gm_skin_facemodel_count(const gm_model* src, int* index, int16_t n, uint32_t options) {
  return callEstimator(kFlatSkinKind.faceCount, src, index, n, options);
}

int gm_skin_meshmodel_count(const gm_model* src, int* index, int16_t n) {
  return callEstimator(kFlatSkinKind.meshCount, src, index, n);
}

int gm_skin_surfacemodel_count(const gm_model* src, int* index, int16_t n) {
  return callEstimator(kFlatSkinKind.surfaceCount, src, index, n);
}

int gm_pathskin_facemodel(const gm_model* src, int* index, gm_model* dst, int16_t n, uint32_t options) {
  return callGenerator(kFlatPathSkinKind.faces, src, index, dst, n, options);
}

int gm_pathskin_meshmodel(const gm_model* src, int* index, gm_model* dst, int16_t n) {
  return callGenerator(kFlatPathSkinKind.mesh, src, index, dst, n, 0);
}

int gm_pathskin_surfacemodel(const gm_model* src, int* index, gm_model* dst, int16_t n) {
  return callGenerator(kFlatPathSkinKind.surface, src, index, dst, n, 0);
}

int gm_pathskin_edgepic(const gm_model* src, int* index, const gm_eyeinfo* eye, gm_model* edges,
                        gm_model* shadow, uint32_t options, bool selfHide, uint16_t hiddenLt, int16_t n,
                        double angleStep) {
  return callEdgeGenerator(kFlatPathSkinKind.edges, src, index, eye, edges, shadow,
                           {n, angleStep, options, selfHide, hiddenLt});
}

int gm_pathskin_facemodel_count(const gm_model* src, int* index, int16_t n, uint32_t options) {
  return callEstimator(kFlatPathSkinKind.faceCount, src, index, n, options);
}

// Estimated from the unswept skin and its path, unlike the face count above, which carries out the
// sweep.
int gm_pathskin_meshmodel_count(const gm_model* src, int* index, int16_t n) {
  return callEstimator(kFlatPathSkinKind.meshCount, src, index, n);
}

int gm_pathskin_surfacemodel_count(const gm_model* src, int* index, int16_t n) {
  return callEstimator(kFlatPathSkinKind.surfaceCount, src, index, n);
}
