/*
 * Builds one sample model per kind of solid or face, transforms it with the library's own calls
 * and compares the result with what plain vector arithmetic predicts. The table of samples drives
 * every test: each entry writes a fresh model, so the original and the copy to be transformed
 * start out equal. Even scaling is checked corner by corner. Rigid motions are checked by area,
 * centroid, enclosed volume and drawn edge length, because turning may shift the facets of some
 * samples. A further test pins the set of kinds that the table covers.
 */
#include <set>

#include "tervane/geometry.h"
#include "tests/support/solids.h"

// Every kind of solid and face, transformed as a model, gives the representations of the transformed
// original: so no size, direction or orientation of a run is left behind.

namespace tervane::test {
namespace {

constexpr Linetype kPen = 1;
// Also the yardstick for point tolerances: 1e-9 * kSize allows 1e-7.
constexpr double kSize = 100;
constexpr double kDegree = kPi / 180;

// Each sample stands at its own place and leans, so that a point taken for a direction shows.
Frame leaningFrame() {
  // The cross products make the axes perpendicular and right-handed. y needs no unit() because z
  // and x are already perpendicular unit vectors.
  const Vec3 z = unit({0.3, -0.4, 1}), x = unit(cross({0, 1, 0.2}, z));
  return {{130, -70, 40}, x, cross(z, x), z};
}
const Frame kPlace = leaningFrame();

Vec3 at(double x, double y, double z) { return kPlace.toWorld({x, y, z}); }
// Turns a direction without adding the origin of kPlace. Passing at() where a direction is due
// would mix in (130, -70, 40).
Vec3 along(double x, double y, double z) { return kPlace.vectorToWorld({x, y, z}); }
Vec3 polar(double radius, double degrees, double z = 0) {
  return at(radius * std::cos(degrees * kDegree), radius * std::sin(degrees * kDegree), z);
}

// type_identity_t keeps the arguments out of deduction, so the parameter types come from the
// writer alone and plain values such as 0 or nullptr convert to them. The data() pointers of
// temporaries in the table stay valid until the whole add() expression ends, which is after the
// writer has returned.
template <class... Parameters>
void add(gm_model& model, int (*write)(gm_model*, Parameters...),
         std::type_identity_t<Parameters>... arguments) {
  EXPECT_EQ(write(&model, arguments...), 0);
}

void addPolygonFace(gm_model& model, const std::vector<Vec3>& corners) {
  // The kind follows from the position, told by the address and not the value, so the loop must go
  // by reference. Two corners with equal coordinates would still get the right kinds.
  for (const Vec3& corner : corners) {
    const uint16_t kind = &corner == &corners.front()  ? GMNODE_PFACE_STARTPOINT
                          : &corner == &corners.back() ? GMNODE_PFACE_ENDPOINT
                                                       : GMNODE_PFACE_MIDPOINT;
    gm_model_append_point(&model, kind, kPen, corner.data());
  }
}

// The ratio of 1 makes the ellipse a circle. The axis is handed over with its length, which sets
// the size: 100 for the lower ring of the skin and 60 for the upper one.
void addRing(gm_model& model, Vec3 center, Vec3 normal, Vec3 axis) {
  gm_ellipse(&model, kPen, center.data(), normal.data(), axis.data(), 0, kTwoPi, 1);
}

enum Facets {
  kFollowTheSolid,
  // The ball's latitude circles stay level, and each band of an elbow starts its rings afresh from the
  // world's default perpendicular, so their facets change a little when they are turned.
  kFollowTheWorld
};

// The write function must put the node that tells the kind first and draw all its edges with kPen,
// since the tests look at nodes[0] and measure that pen. isClosed switches on the comparison of
// volumes, and facets picks the tolerance under rigid motions.
struct Sample {
  const char* name;
  bool isClosed;  ///< and its faces face outwards
  void (*write)(gm_model&);
  Facets facets = kFollowTheSolid;
};

const Sample kSamples[] = {
    {"box", true,
     [](gm_model& m) {
       add(m, gm_box, at(0, 0, 0).data(), along(1, 0, 0).data(), along(0, 0, 1).data(), 4 * kSize, 2 * kSize,
           kSize, kPen, 0);
     }},
    // The south cap of a ball winds against its other faces.
    {"ball", false, [](gm_model& m) { add(m, gm_ball, at(0, 0, 0).data(), kSize, kPen, 0); },
     kFollowTheWorld},
    {"nut", true,
     [](gm_model& m) {
       add(m, gm_nut, at(0, 0, 0).data(), along(1, 0, 0).data(), along(0, 0, 1).data(), uint16_t{6},
           2 * kSize, kSize, kPen, 0);
     }},
    {"circular face", false,
     [](gm_model& m) {
       add(m, gm_cface, at(0, 0, 0).data(), along(0, 0, 1).data(), 40.0, kSize, kPen, kPen);
     }},
    {"sector face", false,
     [](gm_model& m) {
       add(m, gm_sectorface, at(0, 0, 0).data(), polar(kSize, 10).data(), nullptr, polar(kSize, 130).data(),
           kPen, kPen, kPen);
     }},
    {"segment face", false,
     [](gm_model& m) {
       add(m, gm_segmentface, at(0, 0, 0).data(), polar(kSize, 10).data(), nullptr, polar(kSize, 200).data(),
           kPen, kPen);
     }},
    {"ring sector face", false,
     [](gm_model& m) {
       add(m, gm_ringsectorface, at(0, 0, 0).data(), polar(kSize, 0).data(), nullptr,
           polar(kSize, 100).data(), 40.0, kPen, kPen, kPen, kPen, uint16_t{0});
     }},
    {"arc face", false,
     [](gm_model& m) {
       add(m, gm_arcface, at(0, 0, 0).data(), polar(kSize, 20).data(), polar(kSize, 80).data(),
           polar(kSize, 140).data(), 60.0, kPen, kPen, kPen, kPen, kPen);
     }},
    {"polygon face", false,
     [](gm_model& m) {
       addPolygonFace(m, {at(0, 0, 0), at(200, 0, 0), at(260, 150, 0), at(40, 120, 0)});
     }},
    {"polyarc face", false,
     [](gm_model& m) {
       add(m, gm_paface_startpoint, at(0, 0, 0).data(), kPen);
       add(m, gm_paface_midpoint, at(200, 0, 0).data(), kPen);
       // A point on the half circle about (200, 100) with radius 100, an eighth of a turn from its
       // start: (270.7, 29.3) is (70.7, -70.7) from that centre. The arc bulges towards +x and
       // ends at (200, 200).
       add(m, gm_paface_arcpoint, at(200 + kSize * std::sqrt(0.5), kSize * (1 - std::sqrt(0.5)), 0).data());
       add(m, gm_paface_midpoint, at(200, 2 * kSize, 0).data(), kPen);
       add(m, gm_paface_endpoint, at(0, 2 * kSize, 0).data(), kPen);
     }},
    {"round duct", false,
     [](gm_model& m) {
       add(m, gm_cduct, at(0, 0, 0).data(), along(1, 0, 0).data(), kSize, 4 * kSize, kPen, 0);
     }},
    {"round reduction", false,
     [](gm_model& m) {
       // The two end directions point away from each other, and the far end is shifted by 40, so
       // the piece is not symmetric about one axis.
       add(m, gm_creduction, at(0, 0, 0).data(), along(-1, 0, 0).data(), 2 * kSize, at(300, 40, 0).data(),
           along(1, 0, 0).data(), kSize, kPen, 0);
     }},
    {"elbow", false,
     [](gm_model& m) {
       add(m, gm_elbow, at(0, 0, 0).data(), along(-1, 0, 0).data(), along(0, 1, 0).data(), kSize, 2 * kSize,
           kPen, 0);
     },
     kFollowTheWorld},
    {"torus", true,
     [](gm_model& m) {
       add(m, gm_torus, at(0, 0, 0).data(), along(0, 0, 1).data(), 2 * kSize, 40.0, kPen, 0);
     }},
    {"transition", false,
     [](gm_model& m) {
       add(m, gm_rcreduction, at(0, 0, 0).data(), along(-1, 0, 0).data(), 2 * kSize, at(300, 30, 20).data(),
           along(1, 0, 0).data(), along(0, 0, 1).data(), 3 * kSize, 1.5 * kSize, kPen, 0);
     }},
    {"duct collar", false,
     [](gm_model& m) {
       add(m, gm_cc_collar, at(0, 0, 0).data(), along(1, 0, 0).data(), 3 * kSize, at(40, 0, 4 * kSize).data(),
           along(0, 0, -1).data(), 2 * kSize, 0.0, kPen, 0);
     }},
    {"plane collar", false,
     [](gm_model& m) {
       add(m, gm_cp_collar, at(0, 0, 0).data(), along(0, 0, 1).data(), at(0, 0, 3 * kSize).data(),
           along(0.3, 0, 1).data(), 2 * kSize, 0.0, kPen, 0);
     }},
    {"ball segment", false,
     [](gm_model& m) {
       add(m, gm_ballsegment, at(0, 0, 0).data(), along(0, 0, 1).data(), along(1, 0, 0).data(), kSize, 60.0,
           kPen, kPen, 0);
     }},
    {"skin", false,
     [](gm_model& m) {
       // The header comes first, then the sections it joins, in order.
       add(m, gm_skin, int16_t{2}, int16_t{0}, int16_t{kPen}, uint16_t{0});
       addRing(m, at(0, 0, 0), along(0, 0, 1), along(kSize, 0, 0));
       addRing(m, at(30, 0, 300), along(0, 0, 1), along(60, 0, 0));
     }},
    {"path skin", false,
     [](gm_model& m) {
       add(m, gm_skin_with_path, along(0, 1, 0).data(), kPen, uint16_t{0});
       // After the header come the path, the start section and the end section. The casts need
       // Vec3 to be laid out like gm_point.
       const std::vector<Vec3> path = {at(0, 0, 0), at(0, 0, 300), at(400, 0, 300)};
       gm_poly(&m, kPen, reinterpret_cast<const gm_point*>(path.data()), 3);
       const std::vector<Vec3> start = {at(50, 50, 0), at(-50, 50, 0), at(-50, -50, 0), at(50, -50, 0),
                                        at(50, 50, 0)};
       gm_poly(&m, kPen, reinterpret_cast<const gm_point*>(start.data()), 5);
       // The start square carried round the bend: turning +z onto +x takes +x onto -z, so the
       // corner (50, 50, 0) arrives at (400, 50, 250). Corners of the same index belong together,
       // and each outline repeats its first corner to close.
       const std::vector<Vec3> end = {at(400, 50, 250), at(400, 50, 350), at(400, -50, 350),
                                      at(400, -50, 250), at(400, 50, 250)};
       gm_poly(&m, kPen, reinterpret_cast<const gm_point*>(end.data()), 5);
     }},
};

// Writes a new model on each call, so transforming one leaves the next untouched.
OwnedModel sampleOf(const Sample& sample) {
  OwnedModel model;
  sample.write(model);
  return model;
}

// Flattens the faces in order. Comparing two such lists by index means something only if both
// models were split into the same facets.
std::vector<Vec3> cornersOf(const gm_model& representation) {
  std::vector<Vec3> corners;
  for (const Face& face : facesOf(representation)) corners.insert(corners.end(), face.begin(), face.end());
  return corners;
}

// The middle of the surface, each face weighted by its area.
Vec3 centroidOf(const gm_model& representation) {
  Vec3 sum;
  double area = 0;
  for (const Face& face : facesOf(representation)) {
    // Splits the face into a fan of triangles from its first corner: four corners give (0, 1, 2)
    // and (0, 2, 3). The areas have no sign, so the winding of a face does not matter, and a face
    // of fewer than three corners adds nothing.
    for (size_t i = 2; i < face.size(); ++i) {
      const double piece = length(cross(face[i - 1] - face[0], face[i] - face[0])) / 2;
      sum += piece * (face[0] + face[i - 1] + face[i]) / 3;
      area += piece;
    }
  }
  // Needs some area: with none this divides by zero.
  return sum / area;
}

double drawnLength(const gm_model& solids, Vec3 view) { return lengthOf(edgesOf(solids, view, 0), kPen); }

TEST(ModelTransforms, TheSamplesHoldEveryKindOfSolidAndFace) {
  std::set<uint16_t> kinds;
  // A set would hide two samples of one kind, but a kind that is absent or unexpected fails. A
  // sample of a new kind therefore needs its entry in the expected set as well.
  for (const Sample& sample : kSamples) kinds.insert(sampleOf(sample).nodes[0].kind);
  const std::set<uint16_t> expected = {GMNODE_BOX_CENTER,
                                       GMNODE_BALL_P,
                                       GMNODE_NUT_P,
                                       GMNODE_CFACE_CENTER,
                                       GMNODE_SECTORFACE_CENTER,
                                       GMNODE_SEGFACE_CENTER,
                                       GMNODE_RINGSECFACE_CENTER,
                                       GMNODE_ARCFACE_CENTER,
                                       GMNODE_PFACE_STARTPOINT,
                                       GMNODE_PAFACE_STARTPOINT,
                                       GMNODE_CDUCT_P,
                                       GMNODE_CREDUCTION_P1,
                                       GMNODE_ELBOW_PINT,
                                       GMNODE_TORUS_P,
                                       GMNODE_RCREDUCTION_PC,
                                       GMNODE_CC_COLLAR_MAIN_P,
                                       GMNODE_CP_COLLAR_PLANE_P,
                                       GMNODE_BALLSEG_P,
                                       GMNODE_SKIN_HEADER,
                                       GMNODE_PATHSKIN_HEADER};
  EXPECT_EQ(kinds, expected);
}

// Scaling is about the world origin, so the place of a sample must move too: (130, -70, 40) goes
// to (325, -175, 100). Nothing turns, so even the ball and the elbow keep their facets and can be
// compared corner by corner.
TEST(ModelTransforms, EvenScalingScalesEveryPointOfTheFacesAndEveryEdge) {
  constexpr double kFactor = 2.5;
  const Vec3 view = unit({0.5, 0.6, -0.45});
  for (const Sample& sample : kSamples) {
    const OwnedModel original = sampleOf(sample);
    OwnedModel scaled = sampleOf(sample);
    ASSERT_EQ(gm_model_scale(&scaled, kFactor, kFactor, kFactor), 0);
    const std::vector<Vec3> before = cornersOf(faceModelOf(original)), after = cornersOf(faceModelOf(scaled));
    // Must come before the loop, which indexes both lists by the size of one. The next check stops
    // an empty face model from passing unnoticed.
    ASSERT_EQ(after.size(), before.size()) << sample.name;
    ASSERT_FALSE(before.empty()) << sample.name;
    for (size_t i = 0; i < before.size(); ++i)
      ASSERT_TRUE(isNear(after[i], kFactor * before[i], 1e-9 * kSize)) << sample.name << " corner " << i;
    // Even scaling keeps directions, so both pictures use the same view and the drawn length grows
    // by the factor itself.
    const double drawn = kFactor * drawnLength(original, view);
    EXPECT_NEAR(drawnLength(scaled, view), drawn, 1e-6 * drawn) << sample.name;
  }
}

// apply moves a model through the library, while point and vector state the same motion
// independently for one position and one direction. The three must describe the same motion.
struct Motion {
  const char* name;
  void (*apply)(gm_model*);
  Vec3 (*point)(Vec3);
  Vec3 (*vector)(Vec3);
};

// The fixed seed gives the same frame on every run.
const Frame kSystem = Random(7).frame();

// Lets a motion build the library's system within one expression; the temporary lives until the
// call that uses it returns.
struct System {
  gm_cs cs;
  System() { gm_cs_init(cs, kSystem.origin.data(), kSystem.x.data(), kSystem.y.data(), kSystem.z.data()); }
};
const Vec3 kMirrorPoint = {40, 10, -30}, kMirrorNormal = unit({1, -2, 0.5});

// Directions leave out the offsets that points get: mirroring a vector ignores kMirrorPoint, and
// moving leaves it as it is. The mirror formulas hold because kMirrorNormal has unit length.
const Motion kMotions[] = {
    {"into the world", [](gm_model* m) { gm_model_trans_from_cs(m, System().cs); },
     [](Vec3 p) { return kSystem.toWorld(p); }, [](Vec3 v) { return kSystem.vectorToWorld(v); }},
    {"into a system", [](gm_model* m) { gm_model_trans_to_cs(m, System().cs); },
     [](Vec3 p) { return kSystem.toLocal(p); }, [](Vec3 v) { return kSystem.vectorToLocal(v); }},
    {"mirrored", [](gm_model* m) { gm_model_mirror(m, kMirrorPoint.data(), kMirrorNormal.data()); },
     [](Vec3 p) { return p - 2 * dot(p - kMirrorPoint, kMirrorNormal) * kMirrorNormal; },
     [](Vec3 v) { return v - 2 * dot(v, kMirrorNormal) * kMirrorNormal; }},
    {"moved", [](gm_model* m) { gm_model_move(m, 300, -200, 50); },
     [](Vec3 p) {
       return p + Vec3{300, -200, 50};
     },
     [](Vec3 v) { return v; }},
};

TEST(ModelTransforms, RigidMotionsCarryTheSurfaceAndThePicture) {
  const Vec3 view = unit({0.5, 0.6, -0.45});
  for (const Motion& motion : kMotions) {
    for (const Sample& sample : kSamples) {
      const OwnedModel original = sampleOf(sample);
      OwnedModel moved = sampleOf(sample);
      motion.apply(&moved);
      const OwnedModel before = faceModelOf(original, GM_SEGMENTS_64),
                       after = faceModelOf(moved, GM_SEGMENTS_64);
      SCOPED_TRACE(std::string(sample.name) + " " + motion.name);
      // Samples that follow the world get 1e-4 because their facets shift when turned. For the
      // centroid that allows 0.01, against 1e-7 for the others.
      const double slack = sample.facets == kFollowTheSolid ? 1e-9 : 1e-4;
      EXPECT_NEAR(areaOf(after), areaOf(before), slack * areaOf(before));
      EXPECT_TRUE(isNear(centroidOf(after), motion.point(centroidOf(before)), slack * kSize));
      if (sample.isClosed) {
        // The tolerance is a share of the volume, which has to be positive, hence the limit to
        // closed samples whose faces point outwards.
        EXPECT_NEAR(enclosedVolume(after), enclosedVolume(before), slack * enclosedVolume(before));
      }
      const double drawn = drawnLength(original, view);
      // The view is carried along with the model, so the picture should keep its length. Drawn
      // lengths are never held tighter than 1e-6, even where the slack is 1e-9.
      EXPECT_NEAR(drawnLength(moved, motion.vector(view)), drawn, std::max(slack, 1e-6) * drawn);
    }
  }
}

}  // namespace
}  // namespace tervane::test
