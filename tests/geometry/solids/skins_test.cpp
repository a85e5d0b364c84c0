/*
 * Builds skins, surfaces stretched over a run of section curves, and tests them by two routes.
 * SkinModel appends a header and its curves to a model, and the generators for faces, meshes,
 * surfaces, shadows and edges are compared with one another and with closed formulas. The
 * SkinObject tests read such models into a gm_skin_info and take the steps singly, from reading
 * and matching sections to generating output. The last tests feed malformed runs, odd coordinates
 * and failing allocations.
 */
#include <numbers>

#include "tervane/geometry.h"
#include "tests/support/allocation_failure.h"
#include "tests/support/solids.h"

namespace tervane::test {
namespace {

constexpr double kHalfTurn = std::numbers::pi;
constexpr Linetype kSeam = 1, kRim = 2, kUndrawn = GM_LINETYPE_UNDRAWN;
constexpr uint16_t kSmooth =
    GM_SKIN_NO_INNER_SEAMS | GM_SKIN_SEAM_SILHOUETTES | GM_SKIN_SECTION_SILHOUETTES | GM_SKIN_SELF_HIDING;
// For sections that close on themselves, where the first and last seam lie on the same line.
// Half-swept sections use kSmooth, as those two seams are then real borders.
constexpr uint16_t kTube = kSmooth | GM_SKIN_NO_FIRST_SEAM | GM_SKIN_NO_LAST_SEAM;

// The header states how many sections follow, but the chained calls do not check it. A new shape
// has to keep both in step; the malformed tests rely on the freedom not to.
struct SkinModel : OwnedModel {
  SkinModel(int16_t sections, uint16_t flags, int16_t points = 0) {
    gm_skin(this, sections, points, kSeam, flags);
  }
  // The path is the first curve appended after this header; the sections at its start and end
  // follow.
  SkinModel(Vec3 pathNormal, uint16_t flags) { gm_skin_with_path(this, pathNormal.data(), kSeam, flags); }

  // The length of `axis` is the radius, and the curve starts at its tip. The chain returns a
  // reference to a temporary, so its result must be moved into a SkinModel within the same
  // expression.
  SkinModel&& arc(Vec3 center, Vec3 normal, Vec3 axis, double sweep = 2 * kHalfTurn, Linetype linetype = kRim,
                  double ratio = 1) && {
    gm_ellipse(this, linetype, center.data(), normal.data(), axis.data(), 0, sweep, ratio);
    return std::move(*this);
  }
  SkinModel&& ring(double radius, double z, Linetype linetype = kRim, double sweep = 2 * kHalfTurn) && {
    return std::move(*this).arc({0, 0, z}, kAxisZ, {radius, 0, 0}, sweep, linetype);
  }
  SkinModel&& line(const Face& points) && {
    gm_poly(this, kRim, reinterpret_cast<const gm_point*>(points.data()), static_cast<int>(points.size()));
    return std::move(*this);
  }
  SkinModel&& diamond(double reach, double z) && {
    return std::move(*this).line(
        {{reach, 0, z}, {0, reach, z}, {-reach, 0, z}, {0, -reach, z}, {reach, 0, z}});
  }
  SkinModel&& roundedSquare(double z) && {
    // One straight side and the middle of the corner arc after it. That arc has centre (60, 60)
    // and radius 40, so its middle lies 40 / sqrt(2) = sqrt(800) further in x and y.
    const Face quarter = {{100, -60, z}, {100, 60, z}, {60 + std::sqrt(800), 60 + std::sqrt(800), z}};
    for (int i = 0; i < 12; ++i) {
      Vec3 p = quarter[i % 3];
      // Turns the point by i / 3 quarter turns: at i = 3, (100, -60) becomes (60, 100), where the
      // first arc ends.
      for (int turn = 0; turn < i / 3; ++turn) p = {-p.y, p.x, p.z};
      if (i == 0) gm_curve_startpoint(this, kRim, p.data(), 1);
      if (i > 0) (i % 3 == 2 ? gm_curve_arcpoint : gm_curve_midpoint)(this, 3, p.data());
    }
    gm_curve_endpoint(this, kRim, quarter[0].data());
    return std::move(*this);
  }
};

SkinModel cylinder(uint16_t flags = kTube) { return SkinModel(2, flags).ring(100, 0).ring(100, 300); }

// A quarter turn about the Y axis, with a centre line of radius 300.
SkinModel bend(double sweep) {
  const double s = std::sqrt(0.5);
  // The axes point away from the Y axis, so the sections start on the outer side, at distance 400,
  // and their points correspond. Only a full sweep closes the sections and can do without the
  // first and last seams.
  return SkinModel(3, (sweep > kHalfTurn ? kTube : kSmooth) | GM_SKIN_BEND)
      .arc({300, 0, 0}, kAxisZ, {100, 0, 0}, sweep)
      .arc({300 * s, 0, 300 * s}, {-s, 0, s}, {100 * s, 0, 100 * s}, sweep, kUndrawn)
      .arc({0, 0, 300}, -kAxisX, {0, 0, 100}, sweep);
}

// A ring of triangular profile, of which one corner is drawn.
SkinModel closedRing() {
  return SkinModel(3, kTube | GM_SKIN_CLOSED).ring(100, 0, kUndrawn).ring(140, 0).ring(100, 30, kUndrawn);
}

SkinModel mitredDuct() {
  // Both sections list their corners in the same order: (50, 50, 0) runs along the inner side of
  // the turn to (400, 50, 250). Another starting corner would twist the duct.
  return SkinModel(kAxisY, GM_SKIN_SELF_HIDING)
      .line({{0, 0, 0}, {0, 0, 300}, {400, 0, 300}})
      .line({{50, 50, 0}, {-50, 50, 0}, {-50, -50, 0}, {50, -50, 0}, {50, 50, 0}})
      .line({{400, 50, 250}, {400, 50, 350}, {400, -50, 350}, {400, -50, 250}, {400, 50, 250}});
}

struct Case {
  const char* name;
  SkinModel skin;
  double area;  ///< of the smooth shape; 0 if it has no simple formula
};

std::vector<Case> skins() {
  std::vector<Case> all;
  all.push_back({"cylinder", cylinder(), 2 * kHalfTurn * 100 * 300});
  // The slant height is sqrt(60^2 + 80^2) = 100 and the mean radius 70.
  all.push_back({"half cone",
                 SkinModel(2, kSmooth).ring(100, 0, kRim, kHalfTurn).ring(40, 80, kRim, kHalfTurn),
                 kHalfTurn * 70 * 100});
  // Mean perimeter 4 * 75 * sqrt(2), times the slant height at the middle of a side, from (50, 50,
  // 0) to (25, 25, 100): sqrt(625 + 625 + 10000).
  all.push_back({"frustum", SkinModel(2, kTube | GM_SKIN_CORNER_SEAMS).diamond(100, 0).diamond(50, 100),
                 300 * std::sqrt(2 * 11250)});
  // The circle's axis (60, -36) points the same way as the square's first point (100, -60), so
  // both sections start at the same angle.
  all.push_back(
      {"round to rounded", SkinModel(2, kTube).arc(kOrigin, kAxisZ, {60, -36, 0}).roundedSquare(200), 0});
  all.push_back({"vase",
                 SkinModel(5, kTube)
                     .ring(50, 0)
                     .ring(90, 40, kUndrawn)
                     .ring(100, 90, kUndrawn)
                     .ring(40, 170, kUndrawn)
                     .ring(60, 220),
                 0});
  // Side length times the circumference at its middle: the sides measure 40, 50 and 30, at mean
  // radii 120, 120 and 100.
  all.push_back({"closed ring", closedRing(), 2 * kHalfTurn * (120 * 40 + 120 * 50 + 100 * 30)});
  // Half the circumference times the quarter arc of the centre line, pi / 2 * 300. The half
  // section runs from the outer side to the inner, so its mean distance from the turning axis is
  // still 300.
  all.push_back({"half bend", bend(kHalfTurn), kHalfTurn * 100 * kHalfTurn * 150});
  all.push_back({"full bend", bend(2 * kHalfTurn), 2 * kHalfTurn * 100 * kHalfTurn * 150});
  all.push_back({"mitred duct", mitredDuct(), 400 * 700});
  all.push_back({"swept cone",
                 SkinModel(kAxisY, kTube | GM_SKIN_TRIANGLES)
                     .arc({300, 0, 0}, kAxisY, {-300, 0, 0}, kHalfTurn / 2)
                     .ring(80, 0)
                     .arc({300, 0, 300}, kAxisX, {0, 0, -30}),
                 0});
  all.push_back({"disc", SkinModel(1, kSmooth).ring(100, 0), kHalfTurn * 10000});
  all.push_back({"half ellipse",
                 SkinModel(1, kSmooth).arc(kOrigin, kAxisZ, {100, 0, 0}, kHalfTurn, kRim, 0.5),
                 kHalfTurn * 2500});
  all.push_back({"half disc", SkinModel(1, kSmooth).ring(100, 0, kRim, kHalfTurn), kHalfTurn * 5000});
  return all;
}

TEST(Skin, RepresentationsAgree) {
  const std::vector<Case> all = skins();
  Sheet sheet(std::size(kViews), static_cast<int>(all.size()), 200);
  for (const auto& [name, skin, area] : all) {
    SCOPED_TRACE(name);
    const OwnedModel faces = faceModelOf(skin);
    const double faceArea = areaOf(faces);
    EXPECT_GT(faceArea, 0);
    // Without a formula the area is compared with itself at tolerance 0, which passes. The 1 per
    // cent allows for flat faces cutting curves short.
    EXPECT_NEAR(faceArea, area > 0 ? area : faceArea, 0.01 * area);
    EXPECT_NEAR(areaOf(meshModelOf(skin)), faceArea, 1e-6);
    EXPECT_NEAR(areaOf(surfaceModelOf(skin)), faceArea, 1e-6);
    EXPECT_EQ(gm_model_facemodel_count(&skin, 0, 32), faces.count + 20);
    for (const Vec3 view : {kViews[3], kViews[4]}) EXPECT_LT(shadowMismatch(skin, view, 0), 0.01) << view;
    EXPECT_TRUE(survivesTruncation(skin));
    sheet.drawViews(skin);
  }
  sheet.picture().show("skins");
}

// How far the nearest face lies in front of `point`.
double coverOf(const std::vector<Face>& faces, Vec3 point, Vec3 view) {
  // Keeps the largest distance at which a triangle is met going from the point against `view`.
  // Faces behind the point give negative values and lose to this 0. `view` must have unit length
  // for the result to be a distance.
  double cover = 0;
  for (const Face& face : faces) {
    for (size_t i = 1; i + 1 < face.size(); ++i) {
      const Vec3 u = face[i] - face[0], v = face[i + 1] - face[0], w = point - face[0];
      const double volume = dot(cross(u, v), view);
      // s and t locate the hit along u and v. Seen edge-on, `volume` is 0 and the infinity or NaN
      // fails the test below. Example: corners (0, 0, 5), (1, 0, 5), (0, 1, 5), view (0, 0, -1)
      // and point (0.2, 0.2, 0) give s = t = 0.2 and a cover of 5.
      const double s = dot(cross(w, v), view) / volume, t = dot(cross(u, w), view) / volume;
      if (s >= 0 && t >= 0 && s + t <= 1) cover = std::max(cover, dot(cross(u, v), w) / volume);
    }
  }
  return cover;
}

TEST(Skin, HidesExactlyTheEdgesBehindItsOwnFaces) {
  for (const auto& [name, skin, area] : skins()) {
    const std::vector<Face> faces = facesOf(faceModelOf(skin, 0));
    for (const Vec3 view : {unit(kViews[3]), unit(kViews[4])}) {
      const gm_eyeinfo eye = eyeLooking(view);
      OwnedModel edges;
      gm_model_create_selfhided_edgepic(&skin, &eye, &edges, 0, GM_LINETYPE_HIDDEN);
      double wrong = 0, total = 0;
      for (const auto& [from, to, linetype] : segmentsOf(edges)) {
        // One sample stands for the whole segment, so this relies on edges being split where
        // visibility changes. The threshold keeps the faces that meet in the edge itself, at
        // distance about 0, from counting as cover.
        const bool isCovered = coverOf(faces, from + (to - from) * 0.47, view) > 0.01;
        total += length(to - from);
        if (isCovered != (linetype == GM_LINETYPE_HIDDEN)) wrong += length(to - from);
      }
      EXPECT_LT(wrong, (area > 0 ? 1e-6 : 0.05) * total) << name << view;
    }
  }
}

TEST(Skin, FlagsChooseTheSeams) {
  const auto seamsOf = [](const SkinModel& skin) {
    return lengthOf(edgesOf(skin, {0.05, 1, -0.3}), kSeam) / 300;
  };
  const auto prism = [](uint16_t flags) { return SkinModel(2, flags).diamond(100, 0).diamond(100, 300); };
  // A circle of 32 steps has 33 seams, as the first and last coincide and are both drawn. Dropping
  // the inner and last ones leaves 1.
  EXPECT_NEAR(seamsOf(cylinder(0)), 33, 1e-9);
  EXPECT_NEAR(seamsOf(cylinder(GM_SKIN_NO_INNER_SEAMS | GM_SKIN_NO_LAST_SEAM)), 1, 1e-9);
  EXPECT_NEAR(seamsOf(cylinder()), 2, 1e-9);
  EXPECT_NEAR(seamsOf(cylinder(kTube | GM_SKIN_QUADS | GM_SKIN_CORNER_SEAMS)), 2, 1e-9);
  EXPECT_NEAR(seamsOf(prism(kTube)), 2, 1e-9);
  EXPECT_NEAR(seamsOf(prism(kTube | GM_SKIN_CORNER_SEAMS)), 5, 1e-9);
  // The 32 strips around the cylinder cast one shadow apiece as quads and two as triangles.
  EXPECT_EQ(countOf(shadowOf(cylinder(), kViews[3]), GMNODE_SHADOW_HEADER), 64);
  EXPECT_EQ(countOf(shadowOf(cylinder(GM_SKIN_QUADS), kViews[3]), GMNODE_SHADOW_HEADER), 32);
}

TEST(Skin, SectionsThatTouchKeepTheirEdges) {
  for (const uint16_t flags : {uint16_t{0}, uint16_t{GM_SKIN_QUADS}}) {
    // The polylines share their end points, so the strips there shrink to triangles. Four sides of
    // sqrt(30^2 + 40^2) = 50 make 200, and diagonals of 60 and 80 give the area 2400.
    const SkinModel lens = SkinModel(2, flags)
                               .line({{0, 0, 0}, {30, 40, 0}, {60, 0, 0}})
                               .line({{0, 0, 0}, {30, -40, 0}, {60, 0, 0}});
    EXPECT_NEAR(lengthOf(edgesOf(lens, kViews[3]), kRim), 200, 1e-9);
    EXPECT_NEAR(areaOf(shadowOf(lens, kViews[3])), 2400, 1e-9);
  }
}

TEST(Skin, GridsEndAtDrawnSections) {
  const SkinModel skin = SkinModel(5, kTube)
                             .ring(50, 0)
                             .ring(60, 10, kUndrawn)
                             .ring(70, 30, kUndrawn)
                             .ring(50, 60)
                             .ring(50, 90, kUndrawn);
  const OwnedModel mesh = meshModelOf(skin, 0);
  // The drawn fourth section ends the first grid and is repeated as the start of the second, so
  // five sections give 4 + 2 rows of 17 nodes.
  ASSERT_EQ(mesh.count, (4 + 2) * 17);
  EXPECT_EQ(mesh.nodes[1].parameter, 4);
  EXPECT_EQ(mesh.nodes[3].parameter, 0x2A);
  EXPECT_EQ(mesh.nodes[4 * 17 + 3].parameter, 0x2E);
}

TEST(Skin, NormalsAreThoseOfTheSmoothSurface) {
  const auto oval = [](SkinModel skin, double z) {
    return SkinModel(std::move(skin).arc({0, 0, z}, kAxisZ, {100, 0, 0}, 2 * kHalfTurn, kRim, 0.5));
  };
  const OwnedModel surface = surfaceModelOf(oval(oval(SkinModel(2, kTube), 100), 0));
  ASSERT_EQ(surface.count, 1 + 4 * 33);
  // After one leading node, normals and positions alternate. On x^2 / 100^2 + y^2 / 50^2 = 1 the
  // gradient is proportional to (x, 4y), so the expected normal is that of the ellipse, not of a
  // flat facet.
  for (int i = 1; i < surface.count; i += 2) {
    const Vec3 p = vectorOf(surface.nodes[i + 1]);
    EXPECT_TRUE(isNear(vectorOf(surface.nodes[i]), unit({p.x, 4 * p.y, 0})));
  }
}

struct SkinObject : gm_skin_info {
  // A constructor cannot return the result of reading, so it is kept in `status`, which callers
  // check. The destructor runs after a failed read too.
  explicit SkinObject(const gm_model& model) : gm_skin_info{} {
    int index = 0;
    status = gm_skin_read(this, &model, &index, 16, kHalfTurn / 8, false);
  }
  ~SkinObject() { gm_skin_free(this); }

  int status;
};

std::vector<double> xsOf(const gm_skin_section& section) {
  std::vector<double> xs;
  for (int i = 0; i < section.count; ++i) xs.push_back(section.pts[i][0]);
  return xs;
}

Face alongX(std::initializer_list<double> xs, double y) {
  Face points;
  for (const double x : xs) points.push_back({x, y, 0});
  return points;
}

TEST(SkinObject, PreparingDensifiesTheFinestSectionAndMatchesTheOthers) {
  SkinObject skin(SkinModel(3, 0, 7)
                      .line(alongX({0, 60}, 0))
                      .line(alongX({0, 8, 8, 40, 56}, 5))
                      .line(alongX({0, 18, 54}, 9)));
  ASSERT_EQ(gm_skin_prepare(&skin), 0);
  // Without its repeated 8 the middle section has four points, the most of the three. Its three
  // new ones all go between 8 and 40, in steps of 8. The others are filled to seven with their own
  // corners, such as 18, kept.
  EXPECT_EQ(xsOf(*skin.first), (std::vector<double>{0, 10, 20, 30, 40, 50, 60}));
  EXPECT_EQ(xsOf(*skin.first->next), (std::vector<double>{0, 8, 16, 24, 32, 40, 56}));
  EXPECT_EQ(xsOf(*gm_skin_last_section(&skin)), (std::vector<double>{0, 9, 18, 27, 36, 45, 54}));
  EXPECT_EQ(skin.first->pointFlags[1], GM_SKIN_POINT_INSERTED);
  EXPECT_TRUE(gm_skin_is_planar(&skin));

  gm_skin_section& section = *skin.first;
  for (int i = 0; i < 100; ++i) ASSERT_EQ(gm_skin_section_insert_point(&section, 1, section.pts[0], 1), 0);
  EXPECT_EQ(section.capacity, 120);
  // The insertions pushed x = 10 from index 1 to 101, so removing it brings 20 there. The section
  // then has 106 points against 7 in the others, and faces cannot join unequal counts.
  EXPECT_EQ(gm_skin_section_remove_point(&section, 101), 0);
  EXPECT_EQ(section.pts[101][0], 20);
  OwnedModel faces;
  EXPECT_EQ(gm_skin_info_faces(&skin, &faces, 0), -1);
}

TEST(SkinObject, StepsGiveWhatTheGeneratorsDo) {
  const SkinModel model = mitredDuct();
  SkinObject path(model), swept(bend(kHalfTurn));
  ASSERT_EQ(gm_skin_bend_sections(&swept), 0);
  // A quarter turn in steps of kHalfTurn / 8 takes four steps, hence five sections.
  EXPECT_EQ(swept.sections, 5);
  ASSERT_EQ(gm_pathskin_to_skin(&swept, &path), 0);
  // The mitre on the inner side, where x = 50 of the first leg meets z = 250 of the second.
  EXPECT_TRUE(isNear(Vec3::from(swept.first->next->pts[0]), {50, 50, 250}));
  EXPECT_EQ(gm_skin_info_face_count(&swept), faceModelOf(model).count);
}

struct Section : gm_skin_section {
  explicit Section(const Face& points) : gm_skin_section{} {
    EXPECT_EQ(gm_skin_section_init(this), 0);
    for (const Vec3 point : points) EXPECT_EQ(gm_skin_section_add_point(this, point.data(), 1), 0);
  }
  Section(const Section&) = delete;
  ~Section() { gm_skin_section_free(this); }

  Face points() const {
    Face all;
    for (int i = 0; i < count; ++i) all.push_back(Vec3::from(pts[i]));
    return all;
  }
};

TEST(SkinObject, SectionsAreCleanedDensifiedAndMatchedOneByOne) {
  Section section({{0, 0, 0}, {10, 0, 0}, {10, 0, 0}, {10, 10, 0}});
  ASSERT_EQ(gm_skin_section_resample(&section, 9, 1), 0);
  EXPECT_EQ(section.points(), (Face{{0, 0, 0}, {10, 0, 0}, {10, 10, 0}})) << "the repeat is gone";
  ASSERT_EQ(gm_skin_section_densify(&section, 5), 0);
  EXPECT_EQ(section.points(), (Face{{0, 0, 0}, {5, 0, 0}, {10, 0, 0}, {10, 5, 0}, {10, 10, 0}}));
  EXPECT_EQ(section.pointFlags[1] + section.pointFlags[3], 2 * GM_SKIN_POINT_INSERTED);

  Section fewer({{0, 0, 1}, {9, 0, 1}, {10, 10, 1}});
  ASSERT_EQ(gm_skin_match_sections(nullptr, &section, &fewer), 0);
  // New points go where `section` has its inserted ones, halfway along the sides, so corner still
  // answers to corner at index 2.
  EXPECT_EQ(fewer.points(), (Face{{0, 0, 1}, {4.5, 0, 1}, {9, 0, 1}, {9.5, 5, 1}, {10, 10, 1}}));

  Section copy({});
  ASSERT_EQ(gm_skin_section_copy(&copy, &fewer), 0);
  EXPECT_EQ(copy.points(), fewer.points());
  gm_skin_section_plane(&copy);
  // The centre is the mean of the points, 33 / 5 and 15 / 5. The normal is -Z although the points
  // turn anticlockwise seen from +Z.
  EXPECT_TRUE(isNear(Vec3::from(copy.centre), {6.6, 3, 1}));
  EXPECT_TRUE(isNear(Vec3::from(copy.normal), -kAxisZ));

  std::vector<gm_point> directions(section.count + 1);
  // The buffer needs room for one direction more than there are points; a shorter one is refused.
  EXPECT_EQ(gm_skin_section_directions(&section, directions.data(), section.count), -1);
  ASSERT_EQ(gm_skin_section_directions(&section, directions.data(), section.count + 1), 0);
  EXPECT_EQ((std::vector{Vec3::from(directions[1]), Vec3::from(directions[3]), Vec3::from(directions[4])}),
            (std::vector{kAxisX, kAxisY, kAxisY}));
}

TEST(SkinObject, SectionsAreReadFromTheirCurves) {
  const SkinModel curves = SkinModel(2, 0)
                               .line({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}})
                               .arc({0, 0, 5}, kAxisZ, {10, 0, 0}, kHalfTurn);
  const auto firstCurve =
      std::ranges::find(nodesOf(curves), uint16_t{GMNODE_PLINE_STARTPOINT}, &gm_node::kind);
  const int start = static_cast<int>(firstCurve - nodesOf(curves).begin());
  int index = start;
  bool arcs = true;
  // The call moves `index` past the curve it counts, so the next one meets the arc: 16 steps, 17
  // points. `arcs` starts as true to show that a polyline clears it.
  EXPECT_EQ(gm_skin_section_point_count(nullptr, &curves, 16, 1, &index, &arcs), 3);
  EXPECT_FALSE(arcs);
  EXPECT_EQ(gm_skin_section_point_count(nullptr, &curves, 16, 1, &index, &arcs), 17);
  EXPECT_TRUE(arcs);

  index = start;
  Section line({}), arc({});
  ASSERT_EQ(gm_skin_section_read(&line, &curves, &index, 1) + gm_skin_section_read(&arc, &curves, &index, 1),
            0);
  EXPECT_EQ(index, curves.count);
  EXPECT_EQ(line.points(), (Face{{0, 0, 0}, {10, 0, 0}, {10, 10, 0}}));
  EXPECT_EQ(arc.kind, 1);
  EXPECT_NEAR(arc.sweep, kHalfTurn, 1e-12);
  ASSERT_EQ(gm_skin_section_resample(&arc, 5, 1), 0);
  const double s2 = std::sqrt(50);
  const Face halfCircle = {{10, 0, 5}, {s2, s2, 5}, {0, 10, 5}, {-s2, s2, 5}, {-10, 0, 5}};
  ASSERT_EQ(arc.count, 5);
  for (int i = 0; i < arc.count; ++i) EXPECT_TRUE(isNear(arc.points()[i], halfCircle[i], 1e-9)) << i;
  EXPECT_EQ(gm_skin_section_read(&line, &curves, &index, 1), -1) << "at the end";
}

TEST(SkinObject, AMovedSkinHasTheMovedSurfaces) {
  const SkinModel model = cylinder();
  SkinObject skin(model);
  ASSERT_EQ(skin.status, 0);
  OwnedModel faces, mesh, surface;
  // Must be generated before the skin is moved: these faces are later moved by themselves and
  // serve as the expected result.
  ASSERT_EQ(gm_skin_info_faces(&skin, &faces, 0), 0);
  ASSERT_EQ(gm_skin_info_mesh(&skin, &mesh) + gm_skin_info_surface(&skin, &surface), 0);
  EXPECT_GT(areaOf(faces), 0);
  EXPECT_NEAR(areaOf(mesh), areaOf(faces), 1e-6);
  EXPECT_NEAR(areaOf(surface), areaOf(faces), 1e-6);

  const Frame frame = {{100, 200, 300}, kAxisY, kAxisZ, kAxisX};
  gm_cs cs;
  gm_cs_init(cs, frame.origin.data(), frame.x.data(), frame.y.data(), nullptr);
  OwnedModel moved;
  ASSERT_EQ(gm_skin_to_cs(&skin, cs), 0);
  ASSERT_EQ(gm_skin_info_faces(&skin, &moved, 0) + gm_model_trans_to_cs(&faces, cs), 0);
  ASSERT_EQ(moved.count, faces.count);
  for (int i = 0; i < faces.count; ++i)
    ASSERT_TRUE(isNear(vectorOf(moved.nodes[i]), vectorOf(faces.nodes[i]), 1e-9)) << i;
}

TEST(Skin, MalformedRunsWriteNothing) {
  // In order: no sections, fewer curves than stated, a section without extent, a bend whose
  // centres lie on a straight line, and a path without length.
  const SkinModel malformed[] = {
      SkinModel(0, 0).ring(50, 0),
      SkinModel(3, 0).ring(50, 0).ring(50, 10),
      SkinModel(2, 0).ring(50, 0).line({kOrigin, kOrigin}),
      SkinModel(3, GM_SKIN_BEND).ring(50, 0).ring(50, 10).ring(50, 20),
      SkinModel(kAxisY, 0).line({kOrigin, kOrigin}).ring(50, 0).ring(50, 0),
  };
  for (const SkinModel& skin : malformed) {
    OwnedModel faces;
    int index = 0;
    const bool isPath = skin.nodes[0].kind == GMNODE_PATHSKIN_HEADER;
    EXPECT_EQ((isPath ? gm_pathskin_facemodel : gm_skin_facemodel)(&skin, &index, &faces, 16, 0), -1);
    EXPECT_EQ(faces.count, 0);
    // The index moves on even though nothing is written, so a caller stepping through a model does
    // not stay at the bad run.
    EXPECT_GT(index, 0);
  }
}

TEST(Skin, AnyNumbersPassTheBuilders) {
  const double oddValues[] = {0, -1, 3, 1e-7, 1e300, std::nan(""), HUGE_VAL};
  const gm_eyeinfo eye = eyeLooking(kViews[3]);
  Random random;
  for (int round = 0; round < 12; ++round) {
    for (auto& [name, skin, area] : skins()) {
      for (int i = 0; i < 2; ++i) {
        gm_node& node = skin.nodes[random.below(skin.count)];
        Vec3 payload = vectorOf(node);
        payload.data()[random.below(3)] = oddValues[random.below(std::size(oddValues))];
        setVector(node, payload);
      }
      OwnedModel out;
      // Whatever the altered coordinates, these builders return 0, whereas gm_skin_facemodel
      // reports a malformed run with -1.
      EXPECT_EQ(gm_model_create_meshmodel(&skin, &out, 0), 0) << name;
      EXPECT_EQ(gm_model_create_surfacemodel(&skin, &out, 0), 0) << name;
      EXPECT_EQ(gm_model_create_selfhided_edgepic(&skin, &eye, &out, 0, kUndrawn), 0) << name;
    }
  }
}

TEST(Skin, ExhaustedMemoryIsReported) {
  const GeometryWarnings quiet;
  // Built outside the callback, so that the allocations made to fail are those of reading the skin
  // and drawing its edges.
  const SkinModel skin = SkinModel(2, kTube).diamond(100, 0).diamond(50, 100);
  const gm_eyeinfo eye = eyeLooking(kViews[3]);
  failEachAllocation(
      [&] {
        const SkinObject object(skin);
        OwnedModel edges;
        return object.status != 0 ? object.status
                                  : gm_skin_info_edges(&object, &eye, &edges, nullptr, true, 99);
      },
      [](int status, bool failed) { EXPECT_EQ(status, failed ? -2 : 0); });
}

}  // namespace
}  // namespace tervane::test
