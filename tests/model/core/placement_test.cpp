/*
 * Checks where elements end up once position vectors, planes, coordinate systems, copies and
 * nested models have acted on them, and what happens when a reference is broken. Small helpers
 * build the recurring records, and ballsOf creates a new Product from the model and returns the
 * ball centres, so a test can add elements and measure again. Balls serve as markers because their
 * centre is a single point that is easy to work out by hand. The last tests read models as a
 * stream or file and record the message boxes that appear.
 */
#include "examples/authoring/solids.h"
#include "tervane/geometry/coordinate_systems.h"
#include "tervane/geometry/model_transforms.h"
#include "tests/support/product.h"
#include "tests/support/temp_folder.h"
#include "tests/support/user/recorders.h"
#include "tests/support/user/test_window.h"

namespace tervane::test {
namespace {

using authoring::Bytes;
using authoring::Record;
using authoring::Xyz;

// The ball gets no size, so tests that use it depend on a ball without a size formula still being
// drawn. What they compare is its centre.
Record& ballAt(ModelBuilder& model, Xyz center) { return model.element("BA").at(center); }

/// A stored picture, as a bitmap-reference element keeps it: one line of `linetype` from the origin to `end`.
Bytes storedLine(uint16_t linetype, Vec3 end) {
  // Mirrors the stored bytes: a 4-byte count and two nodes of 2 + 2 + 12 bytes, 36 in all, with no
  // padding between the fields. Any change to a field type changes the format the reader is given.
  const struct {
    uint32_t count = 2;
    struct {
      uint16_t kind, linetype;
      float x, y, z;
    } nodes[2];
  } stored{2,
           {{GMNODE_PLINE_STARTPOINT, linetype, 0, 0, 0},
            {GMNODE_PLINE_ENDPOINT, 0, float(end.x), float(end.y), float(end.z)}}};
  const auto* bytes = reinterpret_cast<const uint8_t*>(&stored);
  return {bytes, bytes + sizeof stored};
}

// Builds a new Product on each call, so elements added to the model since the last call are taken
// into account.
std::vector<Vec3> ballsOf(const ModelBuilder& model) {
  return payloadsOf(Product(model).picture(), GMNODE_BALL_P);
}

// Gives the origin and the directions of the first two axes, here along the world's X and Y. Tests
// turn the system by adding angle formulas to the returned record.
Record& systemAt(ModelBuilder& model, Xyz origin) {
  return model.element("CS").point(1451, origin).point(1461, {1, 0, 0}).point(1462, {0, 1, 0});
}

// Describes a plane across one axis (0, 1 or 2) of its host at the given offset. Host 0 means the
// world itself, so an offset of 7 on axis 1 is simply y = 7.
Record& planeOn(ModelBuilder& model, int32_t host, int axis, double offset) {
  return model.element("DV").number(1201, host).number(1150, axis).number(1304, offset);
}

// Makes the plane hold one handle of an element, or the whole element with handle -1. It returns
// the plane and not the element, so the result can serve as the host of a further plane.
Record& holding(Record& plane, const Record& element, int handle = 0) {
  return plane.number(1202, element.id()).number(1102, handle);
}

// Starts a copying vector for `base`. The mode decides which other attributes it needs, such as a
// direction and a length or a number of copies, and callers add these to the returned record.
Record& copier(ModelBuilder& model, int mode, const Record& base) {
  return model.element("PV").number(1118, mode).number(1201, base.id());
}

// Chains 200 ducts, each starting at the end of the one before and shifted by 1 in Y, with the
// links stored in rising or in falling order. The position must not depend on that order.
TEST(Placement, AChainResolvesInWhicheverOrderItIsStored) {
  for (const bool forwards : {true, false}) {
    ModelBuilder model;
    model.parameter("L", 100);
    std::vector<const Record*> ducts;
    for (int i = 0; i < 200; ++i)
      ducts.push_back(&model.element("CY").at({5, 5, 5}, {1, 0, 0}).text(1513, "L"));
    for (int i = 1; i < 200; ++i) {
      // Counts from 1 up to 199 or from 199 down to 1, so both runs create the same links. In the
      // second, each link is stored before the one it depends on.
      const int link = forwards ? i : 200 - i;
      model.place({*ducts[link], 0}, {*ducts[link - 1], 1}, "", "1");
    }
    const Product product(model);
    // Returning to 100 after 250 shows that a new value leaves no trace of the earlier one in the
    // chain.
    for (const double length : {100.0, 250.0, 100.0}) {
      zm_set_param_value(product, "L", length);
      // The last duct starts at 5 + 199 * L and its centre is half a length further on, which
      // gives 199.5 * L; for L = 100 that is x = 19955. Its y is 5 + 199 = 204. Taking front()
      // relies on the picture listing the duct that was stored last first.
      EXPECT_TRUE(
          isNear(payloadsOf(product.picture(), GMNODE_CDUCT_P).front(), {5 + 199.5 * length, 204, 5}, 1e-6));
    }
  }
}

// Two balls are placed on each other, and a plane rests on itself. Neither circle has a starting
// point, so offsets of 10 and 50 must be ignored rather than followed without end.
TEST(Placement, ACircleOfPlacementsLeavesItsElementsWhereTheyAre) {
  ModelBuilder model;
  const Record &first = ballAt(model, {1, 0, 0}), &second = ballAt(model, {2, 0, 0});
  model.place({first}, {second}, "10");
  model.place({second}, {first}, "10");
  Record& loop = planeOn(model, 0, 2, 50);
  // The plane has to exist before its own id can be used, so it is created with host 0 and then
  // turned onto itself.
  holding(loop.number(1201, loop.id()), ballAt(model, {3, 0, 0}));
  EXPECT_TRUE(areSamePoints(ballsOf(model), {{1, 0, 0}, {2, 0, 0}, {3, 0, 0}}));
}

TEST(Placement, OneHandlePointCanBeMovedAlone) {
  ModelBuilder model;
  const Record& line = model.element("PL").points(1452, {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}});
  const Record& anchor = model.element("PO").point(1451, {7, 8, 9});
  // With 1118 at 1 the vector moves this one point of the polyline, not the whole line.
  model.place({line, 1}, {anchor}).number(1118, 1);
  // The line has no handle 500. This vector must do nothing, and in particular leave the end point
  // at (2, 0, 0).
  model.place({line, 500}, {anchor}).number(1118, 1);
  const OwnedModel picture = Product(model).picture();
  EXPECT_TRUE(areSamePoints(payloadsOf(picture, GMNODE_PLINE_MIDPOINT), {{7, 8, 9}}));
  EXPECT_TRUE(areSamePoints(payloadsOf(picture, GMNODE_PLINE_ENDPOINT), {{2, 0, 0}}));
}

// Planes are added one at a time and the ball is measured after each, so that every plane is seen
// to fix its own coordinate and leave the others alone.
TEST(Placement, PlanesFixOneTwoOrThreeCoordinates) {
  ModelBuilder model;
  model.parameter("H", 250);
  const Record& system = systemAt(model, {10, 20, 100});
  const Record& ball = ballAt(model, {1, 2, 3});
  // The formula in 1537 takes the place of the offset 0: the plane lies at 100 - 250 = -150, and
  // the one resting on it at -150 + 50 = -100.
  const Record& lowered = planeOn(model, system.id(), 2, 0).text(1537, "-H");
  holding(planeOn(model, lowered.id(), 2, 50), ball);
  EXPECT_TRUE(areSamePoints(ballsOf(model), {{1, 2, -100}}));
  holding(planeOn(model, system.id(), 0, 5), ball);
  EXPECT_TRUE(areSamePoints(ballsOf(model), {{15, 2, -100}}));
  holding(planeOn(model, 0, 1, 7), ball);
  EXPECT_TRUE(areSamePoints(ballsOf(model), {{15, 7, -100}}));
}

// The vectors carry the ball to x = 20 in two steps through `middle`. The plane must still set z
// to 40 afterwards, or the placement would undo it.
TEST(Placement, PlanesApplyAlsoToAnElementThatAVectorPlacesLater) {
  ModelBuilder model;
  const Record &anchor = model.element("PO"), &middle = model.element("PO"), &ball = ballAt(model, {});
  model.place({middle}, {anchor}, "10");
  model.place({ball}, {middle}, "10");
  holding(planeOn(model, 0, 2, 40), ball);
  EXPECT_TRUE(areSamePoints(ballsOf(model), {{20, 0, 40}}));
}

// The rectangle's normal leans 20°, -160° or 40° away from Z. At 20° the plane lays it flat facing
// up, so the body fills 100 to 150. At -160° it is just as close to flat but faces down, giving 50
// to 100. At 40° it must keep its lean.
TEST(Placement, APlaneHoldingAWholeProfileLaysItFlatUnlessItLeansTooFar) {
  for (const double lean : {20.0, -160.0, 40.0}) {
    ModelBuilder model;
    const double radians = lean * kPi / 180;
    const Record& profile =
        authoring::rectangleProfile(model, {0, 0, 30}, 40, 20, {std::sin(radians), 0, std::cos(radians)});
    authoring::extrusion(model, {profile}, 50).flags(authoring::kBothFaces);
    holding(planeOn(model, 0, 2, 100), profile, -1);
    const OwnedModel faces = faceModelOf(Product(model).picture());
    // Starting from the infinities makes an empty face model fail the checks below, as the bounds
    // would never be replaced.
    double low = INFINITY, high = -INFINITY;
    for (const Face& face : facesOf(faces)) {
      for (const Vec3 corner : face) {
        low = std::min(low, corner.z);
        high = std::max(high, corner.z);
      }
    }
    // A flattened profile would have its lowest corner at 100 exactly; a leaning one dips clearly
    // below, and 99 tells them apart.
    if (lean == 40) {
      EXPECT_LT(low, 99) << "it keeps its lean";
    } else {
      EXPECT_NEAR(low, lean > 0 ? 100 : 50, 1e-6) << lean;
      EXPECT_NEAR(high, lean > 0 ? 150 : 100, 1e-6) << lean;
    }
  }
}

TEST(Placement, ARotatedSystemTurnsWhatItCarries) {
  ModelBuilder model;
  model.parameter("A", 90);
  const Record& system = systemAt(model, {100, 0, 0}).text(1514, "90").text(1516, "-A");
  const Record& box = model.element("BX").at({}).number(1305, 30);
  // Puts handle 8 at (10, 20, 30) within the system. The box's centre is expected at 80, 50 above
  // that handle.
  model.place({box, 8}, {system}, "10", "20", "30");
  // Relative to the system's origin the ball is at (1, 2, 0). The expected point takes these as
  // coordinates in the turned system, with the plane supplying 5 for the third.
  const Record& onSystem = holding(planeOn(model, system.id(), 2, 5), ballAt(model, {101, 2, 0}));
  // The plane rests on the plane before it, so the third coordinate is 5 + 10 = 15.
  holding(planeOn(model, onSystem.id(), 2, 10), ballAt(model, {101, 3, 0}).number(1306, 2));

  // A quarter turn about X, then a quarter turn back about the new Z.
  const Frame turned = {{100, 0, 0}, -kAxisZ, kAxisX, -kAxisY};
  const OwnedModel picture = Product(model).picture();
  EXPECT_TRUE(areSamePoints(payloadsOf(picture, GMNODE_BOX_CENTER), {turned.toWorld({10, 20, 80})}));
  // The box's own turn of 30° gives (cos 30°, sin 30°) = (sqrt(0.75), 0.5) inside the system, and
  // the system's turn comes on top.
  EXPECT_TRUE(areSamePoints(payloadsOf(picture, GMNODE_BOX_DIRECTION),
                            {turned.vectorToWorld({std::sqrt(0.75), 0.5, 0})}, 1e-5));
  EXPECT_TRUE(areSamePoints(payloadsOf(picture, GMNODE_BALL_P),
                            {turned.toWorld({1, 2, 5}), turned.toWorld({1, 3, 15})}))
      << "also through a plane on a plane";
}

// Whether `actual` is `expected` node by node; payloads that are no coordinates must match bit for bit.
testing::AssertionResult areSameNodes(const gm_model& actual, const gm_model& expected) {
  // Must come first, because the loop below reads both node arrays up to the same count.
  if (actual.count != expected.count)
    return testing::AssertionFailure() << actual.count << " nodes, not " << expected.count;
  for (int i = 0; i < actual.count; ++i) {
    const gm_node &is = actual.nodes[i], &was = expected.nodes[i];
    // Identical bytes pass at once, which covers text whose bytes read as NaN and would compare
    // unequal even to themselves. Coordinates that went through a turn get a tolerance instead.
    const bool samePayload =
        std::memcmp(&is, &was, sizeof is) == 0 || isNear(vectorOf(is), vectorOf(was), 1e-6);
    if (is.kind != was.kind || is.parameter != was.parameter || !samePayload)
      return testing::AssertionFailure() << "node " << i << " of kind " << is.kind << " is " << vectorOf(is)
                                         << ", not " << vectorOf(was) << " of kind " << was.kind;
  }
  return testing::AssertionSuccess();
}

// Draws each case twice, once with the system unturned and once turned by the parameter A. The
// unturned picture is then rotated as finished geometry and must match the turned one node by
// node. That catches a kind that moves with its system but forgets to turn a direction, a text or
// an inner point.
TEST(Placement, WhatASystemCarriesTurnsAsAWhole) {
  const struct {
    const char* name;
    // Adds the element under test and ties it to the system. It runs once per picture on a new
    // model, so it must produce the same elements in the same order both times.
    void (*add)(ModelBuilder&, const Record& system);
  } kCarried[] = {
      {"box", [](ModelBuilder& m,
                 const Record& s) { m.place({m.element("BX").at({}).text(1511, "10")}, {s}, "5"); }},
      {"polyline",
       [](ModelBuilder& m, const Record& s) {
         m.place({m.element("PL").points(1452, {{0, 0, 0}, {100, 0, 0}, {100, 50, 20}}).number(1104, 3)},
                 {s});
       }},
      {"arc through three points",
       [](ModelBuilder& m, const Record& s) {
         m.place({m.element("A3").points(1452, {{10, 0, 0}, {0, 10, 0}, {-10, 0, 5}}).number(1104, 2)}, {s});
       }},
      {"snap point",
       [](ModelBuilder& m, const Record& s) {
         m.place({m.element("PO").number(1115, 3).number(1101, GMNODE_PSNAP_MID)}, {s}, "7");
       }},
      {"text",
       [](ModelBuilder& m, const Record& s) {
         m.place({m.element("TE").at({}, {0, 1, 0}).number(1303, 10).text(1534, "T")}, {s}, "", "9");
       }},
      {"connection point",
       [](ModelBuilder& m, const Record& s) {
         m.place({m.element("PC").point(1451, {}).number(1101, 3).text(1512, "40").text(1513, "20")}, {s});
       }},
      {"dimension",
       [](ModelBuilder& m, const Record& s) {
         const Record& duct = m.element("CY").at({}, {1, 0, 0}).number(1303, 300);
         m.place({duct}, {s}, "", "50");
         const Record& dimension = m.element("DT")
                                       .number(1201, duct.id())
                                       .number(1202, duct.id())
                                       .number(1102, 1)
                                       .number(1315, 100);
         m.place({dimension}, {s});
       }},
      {"extruded rectangle standing upright",
       [](ModelBuilder& m, const Record& s) {
         const Record& profile = authoring::rectangleProfile(m, {0, 30, 0}, 40, 20, {1, 0, 0});
         authoring::extrusion(m, {profile}, 50).flags(authoring::kBothFaces);
         // Placing the profile alone is enough: the extruded body has to follow it.
         m.place({profile}, {s});
       }},
      {"circle swept along a path",
       [](ModelBuilder& m, const Record& s) {
         const Record& path =
             authoring::openProfile(m, {{{0, 0, 0}}, {{0, 0, 100}}, {{80, 0, 150}}}, {0, 1, 0});
         const Record& profile = authoring::circleProfile(m, {}, 10);
         authoring::sweep(m, profile, path);
         // Path and profile are both tied to the system, since the sweep is built from the two
         // together.
         m.place({path}, {s});
         m.place({profile}, {s});
       }},
      {"stored picture",
       [](ModelBuilder& m, const Record& s) {
         const Bytes stored = storedLine(1, {10, 0, 10});
         const int32_t id = m.element("BD").number(1125, 1).attach(stored).id();
         m.place({m.element("BR").at({}).number(1201, id).number(1305, 30).text(1511, "2")}, {s}, "3");
       }},
      {"arrayed sub-model placement",
       [](ModelBuilder& m, const Record& s) {
         // Sets the header value that the tests with arrays use; the Copies test shows that with 1
         // instead of 2 an array yields no extra items.
         m.header().number(1157, 2);
         ModelBuilder nested;
         // The ball is off the nested model's origin, so turning a placement moves it visibly.
         ballAt(nested, {0, 5, 0});
         const Record& placement =
             m.element("SM").at({}, {0, 0, 1}).number(1201, m.submodel(nested).id()).number(1159, 1);
         m.place({placement}, {s}, "20");
         copier(m, 6, placement).point(1461, {1, 0, 0}).text(1514, "100").text(1523, "3");
         copier(m, 7, placement).text(1523, "2").text(1521, "0").text(1522, "90");
       }},
  };
  for (const auto& carried : kCarried) {
    const auto pictureTurnedBy = [&](const char* angle) {
      ModelBuilder model;
      model.parameter("A", 90);
      Record& system = systemAt(model, {100, 10, 0});
      // An empty angle leaves the attribute out altogether, so the reference picture comes from a
      // system without any turn.
      if (*angle != 0) system.text(1516, angle);
      carried.add(model, system);
      const Product product(model);
      // A dimension faces the viewer, who must therefore look along the axis of the turn.
      EXPECT_EQ(zm_set_default_viewpoint(product, kAxisZ.data()), 0);
      // Without this mode and the pen below, the dimension and the connection point would draw no
      // lines, and their cases would compare far less.
      zm_set_dimtext_mode(product, 1);
      zm_set_connectionpoint_pen(product, 2);
      return product.picture();
    };
    OwnedModel expected = pictureTurnedBy("");
    // Two pictures without the element would also be equal. Requiring more nodes than an empty
    // model has shows that something was drawn.
    ASSERT_GT(expected.count, Product(ModelBuilder()).picture().count) << carried.name;
    const Frame quarterTurn = {{100, 10, 0}, kAxisY, -kAxisX, kAxisZ};
    gm_cs turn;
    gm_cs_init(turn, quarterTurn.origin.data(), quarterTurn.x.data(), quarterTurn.y.data(), nullptr);
    // The transformation takes coordinates relative to the system, so its origin must first be
    // moved to zero. A point at (105, 10, 0) becomes (5, 0, 0) and then lands at (100, 15, 0).
    ASSERT_EQ(gm_model_move(&expected, -100, -10, 0) + gm_model_trans_from_cs(&expected, turn), 0);
    EXPECT_TRUE(areSameNodes(pictureTurnedBy("A"), expected)) << carried.name;
  }
}

TEST(Copies, EachModeMultipliesItsElement) {
  // Builds a model with one ball at (10, 0, 0), lets the callback add copying vectors, and returns
  // all ball centres, the original included.
  const auto copiesBy = [](auto addVector, int detailModes = 2) {
    ModelBuilder model;
    model.header().number(1157, detailModes);
    addVector(model, ballAt(model, {10, 0, 0}));
    return ballsOf(model);
  };
  const auto array = [](ModelBuilder& model, const Record& ball) {
    // Here 400 is the distance from the first item to the last, so three items stand 200 apart.
    // The direction has length 2, which must not stretch that distance.
    copier(model, 6, ball).point(1461, {0, 2, 0}).text(1514, "400").text(1523, "3");
  };
  EXPECT_TRUE(areSamePoints(copiesBy(array), {{10, 0, 0}, {10, 200, 0}, {10, 400, 0}}));
  // The formula "1.95" has to round to 2 copies in addition to the original, each 5 further up;
  // cutting it off would give one.
  EXPECT_TRUE(areSamePoints(
      copiesBy([](auto& model, auto& ball) { copier(model, 3, ball).text(1516, "5").text(1523, "1.95"); }),
      {{10, 0, 0}, {10, 0, 5}, {10, 0, 10}}));
  EXPECT_TRUE(areSamePoints(
      copiesBy([](auto& model, auto& ball) { copier(model, 4, ball).number(1101, 4).text(1514, "7"); }),
      {{10, 0, 0}, {117, 0, 0}}));
  // The vector places the ball 20 from the point (1, 1, 1), at (21, 1, 1), and then makes two
  // copies, each a further 90° about that point. The axis length of 3 plays no part.
  EXPECT_TRUE(areSamePoints(copiesBy([](auto& model, auto& ball) {
                              model.place({ball}, {model.element("PO").point(1451, {1, 1, 1})}, "20")
                                  .number(1118, 5)
                                  .point(1466, {0, 0, 3})
                                  .text(1523, "2")
                                  .text(1521, "90");
                            }),
                            {{21, 1, 1}, {1, 21, 1}, {-19, 1, 1}}));

  const auto arrayAndCopy = [&](ModelBuilder& model, const Record& ball) {
    array(model, ball);
    copier(model, 2, ball).text(1514, "1");
  };
  // With the header value at 1 the array is skipped, while the plain copy one unit further on
  // remains.
  EXPECT_TRUE(areSamePoints(copiesBy(arrayAndCopy, 1), {{10, 0, 0}, {11, 0, 0}}))
      << "catalogue detail has no arrays";
}

// The base has one ball attached to it. Copying it by 100 in Y gives one new ball, or two when
// 1123 is set. The ball resting on a plane is unrelated to the copy and must appear once in both
// cases.
TEST(Copies, AttachedElementsComeAlongOnlyWhenAskedAndNothingIsLost) {
  for (const int withAttached : {0, 1}) {
    ModelBuilder model;
    const Record& base = ballAt(model, {});
    model.place({ballAt(model, {})}, {base}, "1");
    model.place({ballAt(model, {})}, {planeOn(model, 0, 0, 0).point(1451, {9, 9, 9})});
    copier(model, 2, base).number(1123, withAttached).text(1515, "100");
    std::vector<Vec3> expected = {{0, 0, 0}, {1, 0, 0}, {0, 100, 0}, {9, 9, 9}};
    if (withAttached != 0) expected.push_back({1, 100, 0});
    EXPECT_TRUE(areSamePoints(ballsOf(model), expected));
  }
}

TEST(Submodels, APlacementHandsDownValuesAndMaterialsAndCanBeArrayed) {
  // The nested model has a default of 1 for R. None of the expected points shows a ball at that
  // distance, because both placements pass a value of their own.
  ModelBuilder bolt;
  bolt.parameter("R", 1);
  const Record& steel = bolt.material("Steel", {1, 2, 3});
  bolt.place({ballAt(bolt, {}).material(steel)}, {bolt.element("PO")}, "R");

  ModelBuilder model;
  model.header().number(1157, 2);
  model.parameter("B", 50.004);
  const Record& brass = model.material("Brass", {7, 8, 9});
  const int32_t nested = model.submodel(bolt).id();
  const auto placement = [&](Xyz at) -> Record& {
    return model.element("SM").at(at).number(1201, nested).number(1159, 1);
  };
  // The first R counts, so the ball is 20 out and not 5, and the name the nested model does not
  // have is passed over. The turn of 90° then brings it to (1000, 20, 0).
  placement({1000, 0, 0}).text(1530, "90").text(1540, "R=20;TOOLONG=1;R=5");
  // B belongs to the outer model, so the right-hand side is worked out there. The value 50.004
  // must arrive as 50, since the positions are compared to within 1e-4. The second list exchanges
  // the nested steel for the outer brass by their ids.
  const Record& ring =
      placement({0, 0, 7})
          .text(1540, " R=B")
          .text(1542, "0=1;" + std::to_string(steel.id()) + "=" + std::to_string(brass.id()));
  // Three items from 90° across 180° stand at 90°, 180° and 270°.
  copier(model, 7, ring).text(1523, "3").text(1521, "90").text(1522, "180");

  const OwnedModel picture = Product(model).picture();
  EXPECT_TRUE(areSamePoints(payloadsOf(picture, GMNODE_BALL_P),
                            {{1000, 20, 0}, {0, 50, 7}, {-50, 0, 7}, {0, -50, 7}}, 1e-4));
  EXPECT_TRUE(areSamePoints(payloadsOf(picture, GMNODE_SURFACE_COLOR), {{1, 2, 3}, {7, 8, 9}}));
}

// Round a full circle the last item stops one step short of the first.
TEST(Submodels, ASectorArraySpreadsItsItemsOverItsSector) {
  ModelBuilder nested;
  ballAt(nested, {50, 0, 0});
  // Four items across 90° have three gaps of 30°, but around 360° they have four of 90°, as the
  // last must not fall on the first. In the last row a start of 360 leaves a single ball at 0°.
  const struct {
    const char *items, *start, *sector;
    std::vector<double> degrees;
  } kArrays[] = {
      {"4", "10", "90", {10, 40, 70, 100}},
      {"4", "10", "360", {10, 100, 190, 280}},
      {"3", "360", "90", {0}},
  };
  for (const auto& array : kArrays) {
    ModelBuilder model;
    model.header().number(1157, 2);
    const Record& placement =
        model.element("SM").at({}).number(1201, model.submodel(nested).id()).number(1159, 1);
    copier(model, 7, placement).text(1523, array.items).text(1521, array.start).text(1522, array.sector);
    std::vector<Vec3> expected;
    for (const double degrees : array.degrees)
      expected.push_back({50 * std::cos(degrees * kPi / 180), 50 * std::sin(degrees * kPi / 180), 0});
    EXPECT_TRUE(areSamePoints(ballsOf(model), expected)) << array.sector;
  }
}

// Tries the stored picture whole and with its last byte missing. The shortened one must yield no
// lines at all.
TEST(Submodels, AStoredPictureIsScaledTurnedAndRestyled) {
  const Bytes stored = storedLine(9, {1, 0, 1});
  for (const size_t size : {stored.size(), stored.size() - 1}) {
    ModelBuilder model;
    const int32_t id =
        model.element("BD").number(1125, 1).attach({stored.begin(), stored.begin() + size}).id();
    // Scaling makes the x of 1 into 2, the turn by 90° moves it to y, and the placement adds 5 to
    // x. The height has no formula and comes out as 100. The pen formula 4.6 rounds to 5 and
    // replaces the stored 9.
    model.element("BR").at({5, 0, 0}).number(1201, id).number(1305, 90).text(1511, "2").text(1535, "4.6");
    const std::vector<Segment> lines = segmentsOf(Product(model).picture());
    ASSERT_EQ(lines.size(), size == stored.size() ? 1u : 0u);
    if (lines.empty()) continue;
    EXPECT_TRUE(isNear(lines[0].to, {5, 2, 100}));
    EXPECT_EQ(lines[0].linetype, 5);
  }
}

// Each level wraps the previous model and shifts it by 1, so the ball's x equals the depth. At 32
// levels it must still be there; at 34 the picture is empty.
TEST(Submodels, NestingEndsAtAGenerousDepth) {
  ModelBuilder model;
  ballAt(model, {});
  for (int depth = 1; depth <= 34; ++depth) {
    ModelBuilder host;
    const int32_t nested = host.submodel(model).id();
    host.element("SM").at({1, 0, 0}).number(1201, nested);
    // The nested model has already been handed to the host, so the old one can be replaced.
    model = std::move(host);
    if (depth == 32) {
      EXPECT_TRUE(areSamePoints(ballsOf(model), {{32, 0, 0}}));
    }
  }
  EXPECT_TRUE(ballsOf(model).empty());
}

// Each level places the one below twice, or copies it: the pictures grow exponentially with the nesting,
// and the work faster still, since each placement builds its model anew. The build gives up as if memory
// had run out, long before it does.
TEST(Submodels, PicturesThatOutgrowEveryMemoryFailEarly) {
  // Returns a model of `depth` levels. Each level holds one plain placement and one with `copies`
  // further ones, so it multiplies what lies below by 2 + copies, starting from 1 + leafCopies
  // balls.
  const auto nest = [](int depth, const char* leafCopies, const char* copies) {
    ModelBuilder model;
    copier(model, 3, ballAt(model, {})).text(1516, "5").text(1523, leafCopies);
    for (int level = 1; level <= depth; ++level) {
      ModelBuilder host;
      const int32_t nested = host.submodel(model).id();
      host.element("SM").at({1, 0, 0}).number(1201, nested);
      copier(host, 3, host.element("SM").at({0, 1, 0}).number(1201, nested))
          .text(1516, "5")
          .text(1523, copies);
      model = std::move(host);
    }
    return model;
  };
  // By that rule ten levels would give 2 * 3^10 = 118098 balls and the large leaf 30001 * 3 =
  // 90003, which must both succeed. Thirty levels would give about 4 * 10^14.
  const struct {
    const char* name;
    ModelBuilder model;
    int result;
  } cases[] = {
      {"ten levels", nest(10, "1", "1"), 0},
      {"a leaf of many copies", nest(1, "30000", "1"), 0},
      {"copies of copies", nest(2, "30000", "30000"), -2},
      {"thirty levels", nest(30, "1", "1"), -2},
  };
  for (const auto& [name, model, result] : cases) {
    const Product product(model);
    // The update succeeds even for the hopeless cases; the failure comes from creating the
    // picture.
    ASSERT_EQ(zm_update(product), 0) << name;
    OwnedModel picture;
    EXPECT_EQ(zm_create_pic(product, &picture), result) << name;
    // A failed build must leave the picture empty, not partly filled.
    EXPECT_EQ(picture.count == 0, result != 0) << name;
  }
}

// The reference to element 999 leads nowhere, which takes `broken` with it, then the plane on it,
// then the dimension that refers to that plane, and last the vector that places the ball by the
// dimension. The ball itself depends on none of them for its existence and stays at (1, 2, 3),
// without the 50 or the 100.
TEST(Reading, WhatRestsOnABrokenElementGoesWithIt) {
  ModelBuilder model;
  const Record& ball = ballAt(model, {1, 2, 3});
  Record& onBroken = holding(planeOn(model, 0, 2, 50), ball);
  Record& further = model.element("DT").number(1201, ball.id()).number(1202, onBroken.id());
  const Record& broken = planeOn(model, 999, 2, 50);
  // Attached only now, so the plane is stored ahead of the one it rests on, and the loss has to
  // spread backwards through the model.
  onBroken.number(1201, broken.id());
  model.place({ball}, {further}, "100");
  EXPECT_TRUE(areSamePoints(ballsOf(model), {{1, 2, 3}}));
}

// Only an owner window hears of what the reader drops, and only while warnings are on.
TEST(Reading, TellsItsOwnerWhatItCannotRead) {
  ModelBuilder model;
  const Record& ball = ballAt(model, {});
  // The skin refers to an element that does not exist, and the vector refers to the skin, so
  // dropping the first makes the second unreadable too.
  model.place({ball}, {model.element("SK").numbers(1203, {999})}, "100");
  const authoring::Bytes stream = model.stream();
  const TestWindow owner;
  const TempFolder folder;
  const TestPath damaged = folder.file("damaged.zmd");
  damaged.write("no model");
  // Reads the faulty stream and then the damaged file, and returns the message boxes recorded
  // meanwhile. The recorder is created before the first read and lives until both are done.
  const auto boxesShown = [&](HWND window, uint16_t warnings) {
    const MessageBoxRecorder shown;
    zm_set_warningmode(warnings);
    // Starts at 1 so that the 0 checked below must have been written by the reader. Dropped
    // elements do not make the read fail.
    uint16_t error = 1;
    zm_release(zm_read_streambuf(window, stream.data(), static_cast<uint32_t>(stream.size()), &error));
    EXPECT_EQ(error, 0);
    // A file that holds no model gives a null result and the error 0xFFFF, whatever the window and
    // the warning mode.
    EXPECT_EQ(zm_readw(window, damaged.wide.c_str(), &error), nullptr);
    EXPECT_EQ(error, 0xFFFF);
    // The mode is set without naming a model, so it would otherwise carry over into whatever runs
    // next.
    zm_set_warningmode(0);
    return shown.boxes;
  };
  EXPECT_TRUE(boxesShown(owner.handle(), 0).empty());
  // Warnings are on but there is no owner window, so one box remains of the three that a window
  // gets.
  ASSERT_EQ(boxesShown(nullptr, 1).size(), 1u);
  const std::vector<MessageBoxRecorder::Box> boxes = boxesShown(owner.handle(), 1);
  // Must hold before the boxes are indexed. Their order follows the reads: the skin, the vector
  // that rested on it, then the file.
  ASSERT_EQ(boxes.size(), 3u);
  EXPECT_EQ(boxes[0].text, "Erroneous references inSkin\r\nIt will be deleted");
  EXPECT_EQ(boxes[1].text, "Erroneous references inPosition vector\r\nIt will be deleted");
  EXPECT_EQ(boxes[2].text, "Cannot open file\r\n" + damaged.narrow);
  for (const MessageBoxRecorder::Box& box : boxes) {
    EXPECT_EQ(box.caption, "Zmodel");
    EXPECT_EQ(box.type, static_cast<UINT>(MB_OK | MB_TASKMODAL));
  }
}

}  // namespace
}  // namespace tervane::test
