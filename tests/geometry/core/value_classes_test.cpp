/*
 * Exercises the value classes with small inputs whose answers can be worked out by hand, and with
 * random frames or edit sequences checked against an independent model. Results come back as plain
 * vectors and go through isAt, so that points and vectors share one comparison. Many cases hand an
 * object to its own method or ask for something impossible, and then check what is left in the
 * output. The tests do not depend on one another, but the tolerance they read is shared by the
 * whole module.
 */
#include <numbers>

#include "geometry/core/classes/conversions.h"
#include "tervane/geometry.h"
#include "tests/support/allocation_failure.h"
#include "tests/support/geometry.h"

namespace tervane::test {
namespace {

using std::numbers::pi;

template <class Xyz>
testing::AssertionResult isAt(const Xyz& actual, Vec3 expected, double tolerance = 1e-9) {
  return isNear(toVec3(actual), expected, tolerance);
}

// Rodrigues' rotation formula, which holds only for an axis of unit length. Turning X about Z by
// pi / 2 leaves just the cross product, which is Y.
Vec3 turned(Vec3 v, Vec3 axis, double angle) {
  return v * std::cos(angle) + cross(axis, v) * std::sin(angle) + axis * dot(axis, v) * (1 - std::cos(angle));
}

TEST(PointAndVector, ArgumentsMayBeTheObjectItself) {
  CGmPoint p(1, 2, 3);
  // Walks 4 from (1, 2, 13) towards the old p and so ends at (1, 2, 9). The old value has to be
  // read in full before p is overwritten.
  p.setFromTo({1, 2, 13}, p, 4);
  EXPECT_TRUE(isAt(p, {1, 2, 9}));
  // Only the direction of the vector counts, not its length of 50: p becomes (1, 4, 9), and its
  // middle with (3, 0, 1) is (2, 2, 5).
  p.move(CGmVector(0, 50, 0), 2);
  p.setMidOf({3, 0, 1}, p);
  EXPECT_TRUE(isAt(p, {2, 2, 5}));
  EXPECT_EQ(gm_distance(p, p + CGmVector(3, 0, 4)), 5);

  CGmVector v(0, 3, 4);
  // The product is (0, 4, -3), of length 5, so setting the length to 10 doubles it.
  v = v.crossProduct({1, 0, 0});
  v.setLength(10);
  EXPECT_TRUE(isAt(v, {0, 8, -6}));
  EXPECT_TRUE(isAt(v.normCopyXy(), kAxisY));
}

TEST(PointAndVector, DirectionTestsReadTheToleranceAtEachCall) {
  const GeometryWarnings restoresSettings;
  const CGmVector x(1, 0, 0), nearlyBack(-1, 0, 0.01), nearlyUp(0.01, 0, 1);
  // The vectors are about 0.01 radians off the exact direction, which lies between the default
  // tolerance and 0.02. The same objects therefore change their answers between the two rounds,
  // which shows that nothing was cached when they were built.
  for (const bool loose : {false, true}) {
    if (loose) Gm::setEquFiiTole(0.02);
    EXPECT_EQ(x.isParallelTo(nearlyBack), loose);
    EXPECT_EQ(x.isOppositeTo(nearlyBack), loose);
    EXPECT_EQ(x.isPerpendicularTo(nearlyUp), loose);
    EXPECT_EQ(nearlyBack.isHorizontal(), loose);
    EXPECT_EQ(CGmLineSegment({5, 5, 5}, {5.01, 5, 6}).isVertical(), loose);
    EXPECT_FALSE(x.isOppositeTo(x));
  }
}

TEST(CoordSystem, TurnsAboutItsOwnAxesInDegrees) {
  CGmCoordSystem cs;
  // The frame gets the negated move as its origin, which the last check of this test reads back.
  cs.initForMove(1, 2, 3);
  cs.rotateByZ(90);
  EXPECT_TRUE(isAt(cs.x(), kAxisY));
  // Turning about the frame's own X, which is now the world's Y, lifts its Y from -X to Z. A turn
  // about the world's X would leave it at -X.
  cs.rotateByX(90);
  EXPECT_TRUE(isAt(cs.y(), kAxisZ));
  cs.rotateByY(90);
  EXPECT_TRUE(isAt(cs.z(), kAxisY));
  EXPECT_TRUE(isAt(cs.origo(), {-1, -2, -3}));
}

TEST(CoordSystem, CarriesTheSecondFrameOntoTheFirstAndBack) {
  Random random;
  const Frame first = random.frame(), second = random.frame();
  CGmCoordSystem cs;
  cs.initForMoveAndRotate(toPoint(first.origin), toVector(first.x), toVector(first.z), toPoint(second.origin),
                          toVector(second.x), toVector(second.z));
  CGmPoint p = toPoint(second.toWorld({1, 2, 3}));
  p.transFrom(cs);
  EXPECT_TRUE(isAt(p, first.toWorld({1, 2, 3})));
  cs.inverse();
  p.transFrom(cs);
  EXPECT_TRUE(isAt(p, second.toWorld({1, 2, 3})));

  // A zero axis makes the matrix singular. The inversion then has to leave the frame exactly as it
  // was, hence the tolerance of 0.
  cs.setY({0, 0, 0});
  const Vec3 before = toVec3(cs.x());
  cs.inverse();
  EXPECT_TRUE(isAt(cs.x(), before, 0));
}

TEST(CoordSystem, AxisAndAngleReproduceTheRotation) {
  Random random;
  for (int i = 0; i < 100; ++i) {
    // The first round uses the unrotated frame, so that the listed axes hit the coordinate axes
    // exactly and not just nearly.
    const Frame from = i == 0 ? Frame() : random.frame();
    const Vec3 axes[] = {{1, 0, 0},  {0, 1, 0}, {0, 0, 1},          {1, 1, 0},     {0, 1, 1},
                         {1, 0, -1}, {1, 1, 1}, {0.0005, 1, 0.002}, random.point()};
    for (const Vec3 localAxis : axes) {
      // Turns of 0 and close to pi are the hard cases: at 0 no axis is determined, and near pi the
      // sine that would give its direction fades away.
      for (const double turn : {0.0, pi, pi - 1e-7, pi - 0.001, pi / 2, random.between(-pi, pi)}) {
        const Vec3 trueAxis = from.vectorToWorld(unit(localAxis));
        const Vec3 a = turned(from.x, trueAxis, turn), b = turned(from.z, trueAxis, turn);
        CGmVector axis;
        double angle = 0;
        CGmCoordSystem::buildRotationAxisAndAngle(toVector(from.x), toVector(from.z), toVector(a),
                                                  toVector(b), axis, angle);
        // The found axis and angle are applied, not compared with the true ones, since an axis and
        // its opposite with the negated angle describe the same rotation. Two directions that are
        // not parallel are enough to pin the rotation down.
        ASSERT_TRUE(isNear(turned(from.x, toVec3(axis), angle), a, 0.004)) << localAxis << turn;
        ASSERT_TRUE(isNear(turned(from.z, toVec3(axis), angle), b, 0.004)) << localAxis << turn;
      }
    }
  }
}

TEST(ArcFunctions, AgreeWithEachOther) {
  const CGmPoint center(10, 20, 30), start(10, 25, 30);
  const CGmVector normal(-1, 0, 0);
  CGmPoint mid, end, found;
  CGmVector foundNormal;
  ASSERT_TRUE(Gm::calcArcEndPoint(center, start, normal, pi / 2, mid));
  ASSERT_TRUE(Gm::calcArcEndPoint(center, start, normal, 4, end));
  // The normal points along -X, so a quarter turn takes the offset (0, 5, 0) to (0, 0, -5).
  EXPECT_TRUE(isAt(mid, {10, 20, 25}));
  EXPECT_NEAR(Gm::arcFii(center, normal, start, end), 4, 1e-12);
  ASSERT_TRUE(Gm::calcArcCenterAndNormal(start, mid, end, found, foundNormal));
  EXPECT_TRUE(isAt(found, toVec3(center)));
  EXPECT_TRUE(isAt(foundNormal, toVec3(normal)));

  EXPECT_EQ(Gm::arcFii(1.0, 0.5), kTwoPi - 0.5);
  EXPECT_FALSE(Gm::calcArcCenter({0, 0, 0}, {1, 1, 1}, {2, 2, 2}, found));
  // A start on the centre has no direction to turn, yet the output is still written, with the
  // centre.
  EXPECT_FALSE(Gm::calcArcEndPoint(center, center, normal, 1, end));
  EXPECT_TRUE(isAt(end, toVec3(center)));
}

TEST(LinesAndPlanes, AnswerWithPointsOfTheObjectAsked) {
  const CGmLine line(CGmPoint(1, 0, 0), CGmVector(9, 0, 0));
  const CGmLine skew(CGmPoint(5, 7, 3), CGmPoint(5, 9, 3));
  const CGmLineSegment segment({5, 4, 3}, {5, 9, 3});
  const CGmPlane plane({8, 1, 1}, {-2, 0, 0});
  CGmPoint out;
  EXPECT_TRUE(line.getNearestPointTo(skew, out) && isAt(out, {5, 0, 0}));
  EXPECT_TRUE(line.getNearestPointTo(segment, out) && isAt(out, {5, 0, 0}));
  EXPECT_TRUE(segment.getNearestPointTo(line, out) && isAt(out, {5, 4, 3}));
  // Points of the line at distance 5 from the other lie at x = 1 and x = 9, since the gap is 3 and
  // 3, 4, 5 make a right triangle; the first is returned. Distance 1 is less than the gap, so the
  // next call gives the nearest point.
  EXPECT_TRUE(line.getPointAtDistFrom(5, skew, out) && isAt(out, {1, 0, 0}));
  EXPECT_TRUE(line.getPointAtDistFrom(1, skew, out) && isAt(out, {5, 0, 0}));
  // Crossings in plan take their height from the object asked, so z is 3 here and not 0.
  EXPECT_TRUE(skew.getIntersectionPointXy(line, out) && isAt(out, {5, 0, 3}));
  EXPECT_TRUE(line.getIntersectionPoint(plane, out) && isAt(out, {8, 0, 0}));
  EXPECT_TRUE(plane.getNearestPointTo({0, 5, 6}, out) && isAt(out, {8, 5, 6}));
  EXPECT_TRUE(segment.getIntersectionPointXy({{0, 6, 0}, {9, 6, 0}}, out) && isAt(out, {5, 6, 3}));
  EXPECT_FALSE(segment.getIntersectionPointXy({{0, 6, 0}, {4, 6, 0}}, out));
  EXPECT_FALSE(skew.getIntersectionPoint(plane, out));
  // Parallel lines have no single nearest point, so the call is refused.
  EXPECT_FALSE(segment.getNearestPointTo(skew, out));

  EXPECT_NEAR(line.distanceTo(skew), 3, 1e-9);
  EXPECT_NEAR(line.distanceTo(segment), 5, 1e-9);
  EXPECT_NEAR(CGmPoint(5, 0, 0).distanceToXy(segment), 4, 1e-9);
  EXPECT_EQ(plane.signedDistanceTo({10, 0, 0}), -2);
  // The value is the full distance from the line's start, 5 for the offset (-3, 4, 0), with the
  // sign of the side. The projection alone would be -3.
  EXPECT_EQ(line.pointCoordinate({-2, 4, 0}), -5);
}

TEST(Box, KeepsItsSizesThroughRotationsAndNamesTheFaceHit) {
  const Frame frame = Random().frame();
  CGmCoordSystem cs;
  cs.init(toPoint(frame.origin), toVector(frame.x), toVector(frame.z));
  for (const Vec3 size : {Vec3{4, 2, 1}, Vec3{0.004, 0.002, 0.001}, Vec3{4, 2, 0}}) {
    CGmBox box({0, 0, 0}, {3, 0, 0}, {0, 0, 3}, size.x, size.y, size.z);
    box.transFrom(cs);
    CGmPoint center;
    CGmVector direction, normal;
    Vec3 got;
    box.get(center, direction, normal, got.x, got.y, got.z);
    EXPECT_TRUE(isNear(got, size));
    EXPECT_TRUE(isAt(center, frame.origin) && isAt(direction, frame.x));
  }

  const CGmBox box({0, 0, 0}, {1, 0, 0}, {0, 0, 1}, 4, 2, 1);
  CGmPoint hit;
  int face = 0;
  EXPECT_TRUE(box.getIntersectionPoint({CGmPoint(1.5, -9, 0), CGmVector(0, 1, 0)}, hit, face));
  EXPECT_TRUE(face == 4 && isAt(hit, {1.5, -1, 0}));
  // The box ends at x = 2, so this line passes it. A miss leaves the face number of the hit
  // before.
  EXPECT_FALSE(box.getIntersectionPoint({CGmPoint(2.5, -9, 0), CGmVector(0, 1, 0)}, hit, face));
  EXPECT_EQ(face, 4);
}

TEST(Primitives, HoldMisalignedValuesAndCopyDeeply) {
  CGmRingArc arc;
  arc.setGmLinetype(7);
  arc.setNormal({0, 0, -2});
  arc.setWidth(3);
  const CGmRingArc copy = arc;
  arc.reset();
  EXPECT_TRUE(isAt(copy.yDirection(), -kAxisY) && copy.width() == 3 && copy.gmLinetype() == 7);
  EXPECT_TRUE(isAt(arc.yDirection(), kAxisY) && arc.width() == 1 && arc.gmLinetype() == 1 &&
              arc.angle() == pi);

  CGmRing ring;
  ring.setRadius(2);
  EXPECT_EQ(ring.area(), 4 * pi);

  const gm_point points[] = {{1, 2, 3}, {4, 5, 6}};
  CGmPolyline polyline;
  polyline.setPoints({points, 2});
  // Here the source is the polyline's own array, so it must not be released before it has been
  // copied.
  polyline.setPoints(*polyline.pts());
  const CGmPolyline kept = polyline;
  polyline.reset();
  EXPECT_EQ(polyline.pts()->length(), 0);
  EXPECT_TRUE(isAt(kept.pts()->pointAt(1), {4, 5, 6}));
}

TEST(Arrays, EditLikeAVectorAlsoWithThemselvesAsArgument) {
  Random random;
  std::vector<double> expected;
  CGmDoubleArray numbers;
  CGmPointArray points;
  for (int step = 1; step <= 400; ++step) {
    // Indices run from below zero to past the end: a negative one is refused by both edits, while
    // inserting past the end appends.
    const int size = static_cast<int>(expected.size()), index = random.below(size + 6) - 2;
    // This branch has to come first, as step 300 is divisible by 3 as well.
    if (step % 100 == 0) {
      ASSERT_TRUE(numbers.append(numbers) && points.append(points));
      for (int i = 0; i < size; ++i) expected.push_back(expected[i]);
      numbers = *&numbers;
      points = *&points;
    } else if (step % 3 == 0) {
      const bool valid = index >= 0 && index < size;
      ASSERT_EQ(numbers.removeAt(index), valid);
      ASSERT_EQ(points.removeAt(index), valid);
      if (valid) expected.erase(expected.begin() + index);
    } else {
      ASSERT_EQ(numbers.insertAt(index, step), index >= 0);
      ASSERT_EQ(points.insertAt(index, CGmPoint(0, 0, step)), index >= 0);
      if (index >= 0) expected.insert(expected.begin() + std::min(index, size), step);
    }
  }
  const int size = static_cast<int>(expected.size());
  ASSERT_TRUE(numbers.length() == size && points.length() == size);
  // Reads one place outside at both ends must give a zero element.
  for (int i = -1; i <= size; ++i) {
    const double value = i >= 0 && i < size ? expected[i] : 0;
    ASSERT_TRUE(numbers[i] == value && points[i].z == value) << i;
  }

  // A reservation that cannot be met also drops the old contents.
  EXPECT_FALSE(points.preAlloc(INT32_MAX));
  EXPECT_TRUE(points.length() == 0 && points.arrayPtr() == nullptr);
}

TEST(Arrays, AListOfArraysIsCopiedWhollyOrNotAtAll) {
  const gm_point points[] = {{1, 2, 3}, {4, 5, 6}};
  CGmPointArrayArray list;
  // Entries alternate between one and two points. Doubling 51 gives 102, and removing the first
  // leaves 101 with a two-point array in front.
  for (int i = 0; i < 51; ++i) list.append(points, 1 + i % 2);
  ASSERT_TRUE(list.append(list) && list.copyFrom(list) && list.removeAt(0));
  ASSERT_EQ(list.length(), 101);
  EXPECT_EQ(list[0].length(), 2);
  EXPECT_EQ(list[-1].length(), 0);

  CGmPointArrayArray copy;
  failEachAllocation([&] { return copy.copyFrom(list); },
                     [&](bool copied, bool failed) {
                       EXPECT_NE(copied, failed);
                       // After a failure the copy must be empty, not filled up to the point of
                       // failure.
                       EXPECT_EQ(copy.length(), copied ? 101 : 0);
                     });
}

TEST(ModelClass, BuildsCopiesAndTransformsFaces) {
  CGmModel model;
  model.addPolyFaceStartPoint({0, 0, 0}, 1);
  model.addPolyFaceMidPoint({1, 0, 0}, 2);
  model.addPolyFaceEndPoint({0, 1, 0}, -1);
  CGmModel copy = model;
  CGmCoordSystem cs;
  // Moving by -5 places the frame's origin at z = 5, so points read from it rise by 5.
  cs.initForMove(0, 0, -5);
  ASSERT_TRUE(copy.transFrom(cs) && copy.appendModeldataTo(model));
  model = *&model;

  const Nodes nodes = nodesOf(recordOf(model));
  ASSERT_EQ(nodes.size(), 6u);
  // The parameter has 16 bits, so the given -1 is stored as 0xFFFF.
  EXPECT_TRUE(nodes[5].kind == GMNODE_PFACE_ENDPOINT && nodes[5].parameter == 0xFFFF);
  EXPECT_EQ(vectorOf(nodes[2]), (Vec3{0, 1, 0}));
  EXPECT_EQ(vectorOf(nodes[5]), (Vec3{0, 1, 5}));
}

}  // namespace
}  // namespace tervane::test
