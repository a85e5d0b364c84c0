// The edge picture and the shadow of a skin. A silhouette is an edge between facets that face different ways.

#include "geometry/core/math/lines/nearest.h"
#include "geometry/core/nodes/writers/lines.h"
#include "geometry/solids/hiding/self_hiding.h"
#include "geometry/solids/skins/skin.h"

namespace tervane {
namespace {

constexpr double kEdgeOnDepthShare = 0.0017;
constexpr double kNearlyParallel = 0.999;
constexpr uint16_t kFirstGroup = 11;
constexpr Linetype kUndrawn = GM_LINETYPE_UNDRAWN;

enum class Facing { kNone, kAway, kEdgeOn, kTowards };

Facing facingOf(Vec3 normal) {
  if (std::abs(normal.z) < kEdgeOnDepthShare) return Facing::kEdgeOn;
  return normal.z < 0 ? Facing::kAway : Facing::kTowards;
}

// A triangle or a quadrilateral with a shadow record of its own; without area it has no facing and no group.
struct Facet {
  Facing facing = Facing::kNone;
  uint16_t group = 0;

  bool exists() const { return facing != Facing::kNone; }
  bool turnsFrom(Facet other) const { return exists() && other.exists() && facing != other.facing; }
};

// The part of a band between two seams. Unless it is halved, both facets are the same.
struct Cell {
  Facet leading;   ///< at the band's first section and the earlier seam
  Facet trailing;  ///< at its second section and the later seam
};

// Empty between points that coincide.
using Way = std::optional<Vec3>;

Way wayBetween(Vec3 from, Vec3 to) { return coincide(from, to) ? std::nullopt : Way(direction(from, to)); }

bool spanPlane(Way a, Way b) { return a && b && std::abs(dot(*a, *b)) <= kNearlyParallel; }

struct Band {
  const SkinSection &a, &b;
  int32_t index;
  std::vector<Cell> cells;

  Way seam(int32_t i) const { return wayBetween(a.points[i], b.points[i]); }
  Way alongA(int32_t i) const { return wayBetween(a.points[i], a.points[i + 1]); }
  Way alongB(int32_t i) const { return wayBetween(b.points[i], b.points[i + 1]); }
  bool isTube() const { return a.closed && b.closed; }
};

// Draws a prepared skin in view coordinates, where the eye looks down the Z axis.
class SkinPicture {
 public:
  SkinPicture(const Skin& skin, const EdgeScene& scene)
      : skin_(skin),
        selfHiding_(scene.selfHiding && skin.has(GM_SKIN_SELF_HIDING)),
        halvesCells_(!skin.has(GM_SKIN_QUADS) && (skin.has(GM_SKIN_TRIANGLES) || skin.sections.size() == 2)),
        edgeWriter_(scene.edges ? &edges_ : nullptr),
        shadowNodes_(scene.shadow || selfHiding_ ? &shadow_ : nullptr) {
    for (int32_t index = 0; index + 1 < skin.rowCount(); ++index) {
      Band band{skin.row(index), skin.row(index + 1), index, {}};
      for (int32_t i = 0; i + 1 < skin.points; ++i)
        band.cells.push_back(halvesCells_ ? addTriangles(band, i) : addQuad(band, i));
      if (edgeWriter_) addEdges(band);
      if (index == 0 && skin.closed) firstCells_ = band.cells;
      previousCells_ = std::move(band.cells);
    }
  }

  void addTo(EdgeScene& scene, const std::optional<Frame>& view) {
    if (scene.shadow) appendShadow(scene.shadow.nodes(), nodesOf(shadow_), /*dropMarkers=*/true, view);
    if (nodesOf(edges_).empty()) return;
    if (selfHiding_) {
      // Hiding reorders its whole output, which must not reach what the scene holds already.
      OwnedModel visible;
      NodeWriter writer(&visible);
      selfHideGroups(nodesOf(edges_), nodesOf(shadow_), scene.eye, writer, 0, scene.hiddenLinetype,
                     skin_.segments);
      edges_ = std::move(visible);
    } else if (view) {
      transformToWorld(edges_, *view);
    }
    scene.edges.add(nodesOf(edges_));
  }

 private:
  bool isLastBand(const Band& band) const { return band.index + 2 == skin_.rowCount(); }

  // Starts the facet's shadow record, whose points are to follow.
  Facet beginFacet(Vec3 corner, Vec3 seam, Vec3 alongSection) {
    const Vec3 normal = unitCross(seam, alongSection);
    Facet facet{facingOf(normal)};
    if (selfHiding_) {
      facet.group = nextGroup_;
      nextGroup_ = nextGroup_ < UINT16_MAX ? nextGroup_ + 1 : kFirstGroup;
      shadowNodes_.add(groupMarker(facet.group));
    }
    shadowWriter_.header(corner, facet.facing == Facing::kAway ? -normal : normal);
    return facet;
  }

  Facet addTriangle(std::initializer_list<Vec3> corners, Way seam, Way alongSection) {
    if (!spanPlane(seam, alongSection)) return {};
    const Facet facet = beginFacet(*corners.begin(), *seam, *alongSection);
    shadowWriter_.points(corners);
    return facet;
  }

  Cell addTriangles(const Band& band, int32_t i) {
    const std::vector<Vec3>&a = band.a.points, &b = band.b.points;
    const Facet first = addTriangle({a[i], b[i], a[i + 1]}, band.seam(i), band.alongA(i));
    const Facet second = addTriangle({a[i + 1], b[i], b[i + 1]}, band.seam(i + 1), band.alongB(i));
    return {first.exists() ? first : second, second.exists() ? second : first};
  }

  // A twisted cell has no one plane. That at the skin's border is taken, so that the border lies in it.
  Cell addQuad(const Band& band, int32_t i) {
    const std::vector<Vec3>&a = band.a.points, &b = band.b.points;
    const bool isLastCell = i + 2 == skin_.points;
    const Way earlier = band.seam(i), later = band.seam(i + 1);
    const Way seam = !earlier || (isLastCell && later) ? later : earlier;
    Way along = band.alongA(i), otherwise = band.alongB(i);
    if (isLastBand(band) && !skin_.closed) std::swap(along, otherwise);
    if (!spanPlane(seam, along) && otherwise) along = otherwise;
    if (!seam || !along || lengthOrZero(cross(*seam, *along)) == 0) return {};

    const bool reachesLastSection = band.index + 2 == std::ssize(skin_.sections);
    const Facet facet = beginFacet((reachesLastSection ? b : a)[isLastCell ? i + 1 : i], *seam, *along);
    shadowWriter_.point(a[i]);
    if (earlier) shadowWriter_.point(b[i]);
    if (later) shadowWriter_.point(b[i + 1]);
    shadowWriter_.point(a[i + 1]);
    return {facet, facet};
  }

  void addEdges(const Band& band) {
    const std::vector<Vec3>&a = band.a.points, &b = band.b.points;
    const int32_t lastCell = skin_.points - 2;
    const Cell beforeFirst = band.isTube() ? band.cells.back() : Cell();
    const Cell afterLast = band.isTube() ? band.cells.front() : Cell();
    for (int32_t i = 0; i <= lastCell; ++i) {
      const Cell cell = band.cells[i];
      const Facet before = (i > 0 ? band.cells[i - 1] : beforeFirst).trailing;
      const Facet inPreviousBand = band.index > 0 ? previousCells_[i].trailing : Facet();
      addEdge(startSectionLinetype(band, i, inPreviousBand), a[i], a[i + 1], cell.leading, inPreviousBand);
      addEdge(i == 0 ? firstSeamLinetype(band) : innerSeamLinetype(band, i), a[i], b[i], cell.leading,
              before);
      addEdge(drawnIf(cell.leading.turnsFrom(cell.trailing)), a[i + 1], b[i], cell.trailing, cell.leading);
      if (isLastBand(band)) {
        const Facet inFirstBand = skin_.closed ? firstCells_[i].leading : Facet();
        addEdge(endSectionLinetype(band, i, inFirstBand), b[i], b[i + 1], cell.trailing, inFirstBand);
      }
    }
    addEdge(lastSeamLinetype(band), a.back(), b.back(), band.cells.back().trailing, afterLast.leading);
  }

  void addEdge(Linetype linetype, Vec3 from, Vec3 to, Facet owner, Facet neighbour) {
    if (!isDrawn(linetype) || coincide(from, to)) return;
    if (!owner.exists()) std::swap(owner, neighbour);
    if (selfHiding_) edgeWriter_.add(groupMarker(owner.group, neighbour.group));
    addLine(edgeWriter_, linetype, from, to);
  }

  Linetype drawnIf(bool wanted) const { return wanted ? skin_.linetype : kUndrawn; }

  // Of the two sections that bound a cell seen edge-on, only the nearer is drawn.
  Linetype startSectionLinetype(const Band& band, int32_t i, Facet previous) const {
    if (band.index == 0 && skin_.closed) return kUndrawn;
    if (isDrawn(band.a.linetype) || !skin_.has(GM_SKIN_SECTION_SILHOUETTES)) return band.a.linetype;
    const Facet facet = band.cells[i].leading;
    const bool isInFront = band.a.points[i].z > band.b.points[i].z;
    if (band.index == 0) return drawnIf(isInFront && facet.facing == Facing::kEdgeOn);
    return drawnIf(facet.turnsFrom(previous) && (isInFront ? previous : facet).facing != Facing::kEdgeOn);
  }

  Linetype endSectionLinetype(const Band& band, int32_t i, Facet next) const {
    if (isDrawn(band.b.linetype) || !skin_.has(GM_SKIN_SECTION_SILHOUETTES)) return band.b.linetype;
    const Facet facet = band.cells[i].trailing;
    if (skin_.closed) return drawnIf(facet.turnsFrom(next));
    return drawnIf(facet.facing == Facing::kEdgeOn && band.b.points[i + 1].z > band.a.points[i + 1].z);
  }

  // What the flags say of a seam, or the skin's line type if it is a silhouette.
  Linetype seamLinetype(const Band& band, int32_t i, bool isSilhouette) const {
    const bool joinsCorners =
        band.a.pointFlags[i] == GM_SKIN_POINT_CORNER && band.b.pointFlags[i] == GM_SKIN_POINT_CORNER;
    if (joinsCorners && skin_.has(GM_SKIN_CORNER_SEAMS)) return skin_.linetype;
    if (isSilhouette && skin_.has(GM_SKIN_SEAM_SILHOUETTES)) return skin_.linetype;
    return skin_.seamLinetypes().at(i, skin_.points);
  }

  // Whether the true surface between two arcs faces otherwise at seam `i` than the facet beside it.
  static bool turnsAtBorder(const Band& band, int32_t i, const SkinSection& section, Facet facet) {
    const Way seam = band.seam(i);
    return seam && band.a.isArc && band.b.isArc &&
           facet.turnsFrom({facingOf(unitCross(*seam, section.tangentAt(section.points[i])))});
  }

  Linetype firstSeamLinetype(const Band& band) const {
    return seamLinetype(band, 0,
                        !band.isTube() && turnsAtBorder(band, 0, band.b, band.cells.front().leading));
  }

  Linetype innerSeamLinetype(const Band& band, int32_t i) const {
    return seamLinetype(band, i, band.cells[i].leading.turnsFrom(band.cells[i - 1].trailing));
  }

  Linetype lastSeamLinetype(const Band& band) const {
    const int32_t i = skin_.points - 1;
    const Facet facet = band.cells.back().trailing;
    if (band.isTube())
      return seamLinetype(band, i,
                          skin_.has(GM_SKIN_NO_FIRST_SEAM) && facet.turnsFrom(band.cells.front().leading));
    return seamLinetype(band, i, facet.facing == Facing::kEdgeOn || turnsAtBorder(band, i, band.a, facet));
  }

  const Skin& skin_;
  bool selfHiding_, halvesCells_;
  OwnedModel edges_, shadow_;
  NodeWriter edgeWriter_, shadowNodes_;
  ShadowWriter shadowWriter_{shadowNodes_, -kAxisZ};
  std::vector<Cell> previousCells_, firstCells_;
  uint16_t nextGroup_ = kFirstGroup;
};

bool addFlatFaceEdges(Skin& skin, EdgeScene& scene) {
  SkinSection& section = skin.sections[0];
  if (!section.resample(skin.points, skin.step)) return false;
  if (isDrawn(section.linetype)) {
    std::vector<Vec3> outline = section.points;
    if (!section.closed) outline.push_back(section.points.front());
    addPolyline(scene.edges, section.linetype, outline);
    const std::span<gm_node> chord = scene.edges.since(scene.edges.count() - 2);
    if (!section.closed && !chord.empty()) chord[0].parameter = skin.seamLinetypes().first;
  }
  if (section.corners().size() >= PolygonFace::kLeastCorners) {
    scene.shadow.header(section.points.front(), scene.shadow.towardViewer(section.arc.normal));
    scene.shadow.points(section.corners());
  }
  return true;
}

}  // namespace

bool addSkinEdges(Skin& skin, EdgeScene& scene) {
  if (skin.isFlatFace()) return addFlatFaceEdges(skin, scene);
  // Prepared in the world, where ties between equal distances fall as they do for the faces.
  if (!skin.prepareAndBend()) return false;
  const std::optional<Frame> view =
      looksStraightDown(scene.eye.direction) ? std::nullopt : std::optional(scene.eye.frame);
  if (view) skin.moveInto(*view);
  SkinPicture(skin, scene).addTo(scene, view);
  return true;
}

}  // namespace tervane
