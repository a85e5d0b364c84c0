/*
 * Tests the C++ classes over the node list of a model: building and printing nodes, polygons,
 * connection points, snapping, text and collisions. Most tests build small models through the
 * class methods and read them back as raw nodes, as heads of kind and parameter, or as a bounding
 * box. Several pass an object to its own methods or let allocations fail, to show that data is
 * neither lost nor half changed. Expected numbers follow from the small shapes chosen.
 */
#include "foundation/text/wide.h"
#include "tervane/geometry.h"
#include "tests/support/allocation_failure.h"
#include "tests/support/geometry.h"

namespace tervane::test {
namespace {

const CGmPoint kZero;
const CGmVector kX(1, 0, 0), kY(0, 1, 0), kZ(0, 0, 1), kDown(0, 0, -1);

template <class Xyz>
Vec3 vec(const Xyz& value) {
  return {value.x, value.y, value.z};
}

// A view of the model's own nodes, not a copy, so it must not be used after the model changes or
// ends.
Nodes nodes(const CGmModel& model) { return nodesOf(*static_cast<const gm_model*>(model)); }

/// Kind and parameter of every node.
using Heads = std::vector<std::pair<int, int>>;
// The unary plus hands over a plain int instead of a reference to the node's field.
Heads headsOf(const CGmModel& model) {
  Heads heads;
  for (const gm_node& node : nodes(model)) heads.emplace_back(+node.kind, +node.parameter);
  return heads;
}

CGmPointArray pointsOf(std::initializer_list<CGmPoint> points) {
  CGmPointArray array;
  for (const CGmPoint& point : points) array.append(point);
  return array;
}

CGmModel box(const CGmPoint& center, double length, double width, double height) {
  CGmModel model;
  model.addBox(center, kX, kZ, length, width, height, 1, 0);
  return model;
}

// A failed assertion leaves only this helper, so the calling test goes on with its next step.
void expectBox(const CGmModel& model, Vec3 low, Vec3 high) {
  CGmPoint min, max;
  ASSERT_TRUE(model.getBoundingBox(min, max, true));
  EXPECT_TRUE(isNear(vec(min), low, 1e-6));
  EXPECT_TRUE(isNear(vec(max), high, 1e-6));
}

TEST(ModelClass, NodesAreCheckedAndPrinted) {
  CGmModel model;
  const unsigned char bytes[25] = {7};
  // Twenty-five bytes are one more than the three doubles of a node take up. The refused node is
  // not added, so the model is still empty when its last node is to be updated.
  EXPECT_FALSE(model.appendNode(GMNODE_TEXTURE_ID, 0, bytes, 25));
  EXPECT_FALSE(model.updateLastNode(CGmNode()));
  model.appendNode(GMNODE_TEXTURE_ID, 0, bytes, 2);
  // Adds 100 to the stored id of 7, which is why 107 is printed below.
  model.adjustTextureRefIdValues(100);
  model.addPolyLineStartPoint({1, 2, 3}, 5);
  model.appendNode(7, -1, CGmPoint(1e300, 0, 0));
  // Copying a model from itself must keep its nodes, which the prints below then read.
  EXPECT_TRUE(model.copyModeldataFrom(model));

  const auto printed = [&](int index, int size) {
    CGmNode node;
    // Filled with a letter, so that text without an end mark would show up as trailing x's.
    std::vector<WideChar> text(size, 'x');
    EXPECT_TRUE(model.getNodeAt(index, node));
    node.sprintTo(text.data(), size);
    const WideView view = text.data();
    return std::string(view.begin(), view.end());
  };
  EXPECT_EQ(printed(0, 99), "GMNODE_TEXTURE_ID                Lt=   0  id=107");
  EXPECT_EQ(printed(1, 99),
            "GMNODE_PLINE_STARTPOINT          Lt=   5  x=  1.000000 y=  2.000000 z=  3.000000");
  // A buffer of 98 is refused with an empty text although this line is shorter than that: the size
  // counts, not the text. With 99 the overlong number is cut to 98 characters and the end mark
  // still fits.
  EXPECT_EQ(printed(1, 98), "");
  EXPECT_TRUE(printed(2, 99).starts_with("NodeType=7                       Lt=  -1  x=1000"));
  EXPECT_EQ(printed(2, 99).size(), 98u);
}

TEST(ModelClass, BuildersKeepTheirArgumentOrders) {
  CGmModel model;
  // A half axis of 4 and a ratio of 0.5 give an area of pi * 4 * 2 = 8 * pi.
  model.addEllipse(kZero, kZ, {4, 0, 0}, 0.5, 1, 0);
  CGmPointArray outline;
  // Starts at a value other than the expected 0, so that a flag that is never written would be
  // noticed.
  short flags = 9;
  ASSERT_TRUE(model.getCurveAsPoly(outline, flags, 0.1));
  EXPECT_NEAR(outline.areaXy(), 8 * kPi, 0.1);
  EXPECT_EQ(flags, 0);

  model.reset();
  // The last five arguments are all different to reveal their order: the third and fourth of them
  // land in swapped nodes, 2044 and 2043.
  model.addArcFace(kZero, {1, 0, 0}, {0, 1, 0}, 2, 1, 2, 3, 4, 5);
  EXPECT_EQ(headsOf(model), (Heads{{2041, 1}, {2042, 2}, {2043, 4}, {2044, 3}, {2045, 5}}));

  model.reset();
  // One point makes no line, and a duct that ends where it starts has no direction.
  EXPECT_FALSE(model.addPolyLine(pointsOf({kZero}), 1, 0));
  EXPECT_FALSE(model.addDuct(kZero, kZero, 10, 1, 0));
  model.addPolyLine(pointsOf({kZero, {1, 0, 0}, {0, 1, 0}}), 4, CGmModel::kPlineFilled);
  EXPECT_EQ(headsOf(model), (Heads{{1001, 4}, {1002, 4}, {1003, 0x200}}));

  model.reset();
  // The second argument is spelled out as a point because the same call also takes a direction
  // followed by a length.
  model.addDuct({10, 0, 0}, CGmPoint(50, 0, 0), 20, 1, 0);
  model.addCone({50, 0, 0}, 20, {70, 0, 0}, 30, 1, 0);
  model.addCircularToRectangular({70, 0, 0}, kX, 30, {90, 0, 0}, kZ, 40, 40, 1, 0);
  expectBox(model, {10, -20, -20}, {90, 20, 20});
}

TEST(ModelClass, GridsCarryTheirHeadersOnTheFirstNodes) {
  CGmModel model;
  EXPECT_FALSE(model.addMesh(1, 3, 7, 0));
  // Both sizes are negative but their product is a positive 4, so each has to be checked by
  // itself.
  EXPECT_FALSE(model.addMesh(-2, -2, 7, 0));
  EXPECT_FALSE(model.addColorMeshPoint(kZero, 0, 0, 0));
  model.addMesh(2, 3, 7, 37);
  // Five of the six points are enough: the first four nodes carry linetype, the two sizes and the
  // last argument, and the fifth shows that later ones carry 0.
  for (double x = 0; x < 5; ++x) model.addMeshPoint({x, 0, 0});
  EXPECT_EQ(headsOf(model), (Heads{{3001, 7}, {3002, 2}, {3002, 3}, {3002, 37}, {3002, 0}}));
  for (int i = 0; i < 5; ++i) EXPECT_EQ(vectorOf(nodes(model)[i]).x, i);

  model.reset();
  // A coloured point takes two nodes, so the header is spread over positions and colours in turn.
  // The 150 is limited to 100, and colours are limited to 0..255, so -5 becomes 0 and 300 becomes
  // 255.
  model.addColorMesh(2, 3, 150, 0);
  for (double x = 1; x <= 3; ++x) model.addColorMeshPoint({x, 0, 0}, -5, 300, 9);
  EXPECT_EQ(headsOf(model), (Heads{{3006, 2}, {1994, 3}, {3007, 100}, {1994, 0}, {3007, 0}, {1994, 0}}));
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(vectorOf(nodes(model)[2 * i]).x, i + 1);
    EXPECT_EQ(vectorOf(nodes(model)[2 * i + 1]), (Vec3{0, 255, 9}));
  }
}

TEST(ModelClass, PolygonsBecomeFaces) {
  CGmModel wall;
  // The outline is an upright L with an inward corner, so simply fanning triangles out from any
  // corner would not always do. Its area is 4 * 1 + 1 * 2 = 6.
  ASSERT_TRUE(wall.addAsTriangleFaces(
      pointsOf({{0, 5, 0}, {4, 5, 0}, {4, 5, 1}, {1, 5, 1}, {1, 5, 3}, {0, 5, 3}}), 1));
  expectBox(wall, {0, 5, 0}, {4, 5, 3});
  // Mirroring in this plane swaps y and z. The upright wall comes to lie flat, and its area can be
  // measured in xy.
  wall.mirror(kZero, {0, 1, -1});
  EXPECT_NEAR(wall.polyModelAreaSumXy(), 6, 1e-9);

  CGmModel a, b;
  int err = 0;
  EXPECT_FALSE(
      a.buildUnionXy(pointsOf({kZero, {1, 0, 0}}), pointsOf({kZero, {1, 0, 0}, {0, 1, 0}}), 0, 1, err));
  EXPECT_EQ(err, -1);
  a.buildTriangleModelXy(pointsOf({kZero, {4, 0, 0}, {4, 4, 0}, {0, 4, 0}}), 0, 1, err);
  b.buildTriangleModelXy(pointsOf({{2, 1, 0}, {6, 1, 0}, {6, 6, 0}, {2, 6, 0}}), 0, 1, err);
  // The result is the area that both share, x 2 to 4 and y 1 to 4, hence 6, placed at height 9.
  // The target is also one of the sources and must be read before it is overwritten.
  ASSERT_TRUE(a.buildUnionXy(a, b, 9, 3, err));
  expectBox(a, {2, 1, 9}, {4, 4, 9});
  CGmPointArray border;
  ASSERT_TRUE(a.polyModelBorderXy(border, 0));
  EXPECT_NEAR(border.areaXy(), 6, 1e-9);
}

TEST(ModelClass, FitsAModelBetweenConnectionPoints) {
  CGmModel frame;
  frame.addConnectionPoint(1, {10, 20, 0}, kX, kZ, 0, 0, 0, 0);
  frame.addConnectionPoint(2, {20, 30, 8}, kX, kZ, 0, 0, 0, 0);
  const CGmModel symbol = box({100, 0, 0}, 2, 1, 2);
  // The points must be given in this order along x, and both must exist.
  EXPECT_FALSE(frame.appendAndScaleModelDataFrom(symbol, 2, 1));
  EXPECT_FALSE(frame.appendAndScaleModelDataFrom(symbol, 1, 3));
  // The symbol is 2 long and has to span x 10 to 20, a factor of 5, which also widens it from 1 to
  // 5. The height stays 2. Across the span it is centred between the points, at y 25 and z 4.
  ASSERT_TRUE(frame.appendAndScaleModelDataFrom(symbol, 1, 2));
  while (nodes(frame)[0].kind != GMNODE_BOX_CENTER) frame.deleteNodeAt(0);
  expectBox(frame, {10, 22.5, 3}, {20, 27.5, 5});
}

TEST(ModelClass, SnapsToWhatIsNearerTheEye) {
  CGmModel picture;
  // The nearest picture to the eye is added second, so neither the first nor the last found can
  // pass for it.
  for (const double z : {0, 9, 4}) {
    picture.addLine({0, 0, z}, {10, 0, z}, 1);
    picture.addCircle({50, 0, z}, kZ, 5, 1);
  }
  CGmPoint found;
  // Along a view, depth does not count as distance, and among equals the one nearest the eye wins.
  // The call without a view further down measures in space and finds z 0 instead.
  picture.getNearestEndPoint({1, 1, 0}, kDown, found);
  EXPECT_TRUE(isNear(vec(found), {0, 0, 9}));
  picture.getNearestEdgePoint({3, 1, 0}, kDown, found);
  EXPECT_TRUE(isNear(vec(found), {3, 0, 9}));
  picture.getNearestEdgePoint({3, 1, 0}, found);
  EXPECT_TRUE(isNear(vec(found), {3, 0, 0}));
  picture.getNearestCenterPoint(kZero, kDown, found);
  EXPECT_TRUE(isNear(vec(found), {50, 0, 9}));
  picture.getNearestQuadrantPoint(kZero, kDown, kX, kY, found);
  EXPECT_TRUE(isNear(vec(found), {45, 0, 9}));
}

TEST(ModelClass, PolyarcsAreMeasuredAndRestyled) {
  CGmModel path;
  ASSERT_TRUE(path.cupBuild(pointsOf({kZero, {100, 0, 0}, {100, 100, 0}}), nullptr, 10, 0, 1, 1));
  CGmPointArray corners;
  CGmDoubleArray distances;
  ASSERT_TRUE(path.cupGetBasePoints(corners) && path.cupGetBasePointDistances(distances));
  EXPECT_TRUE(isNear(vec(corners[1]), {100, 0, 0}, 1e-6));
  // The two legs of 100 each lose the radius of 10 at the corner and gain a quarter circle of 5 *
  // pi.
  EXPECT_NEAR(distances[2], 180 + 5 * kPi, 1e-6);

  const int linetypes[] = {7};
  EXPECT_FALSE(path.cupAdjustLinetypes(pointsOf({{50, 50, 0}}), linetypes));
  // The linetype applies from the given point to the end of the path, so removing it leaves the
  // first 50. A point off the path, as above, is refused.
  EXPECT_TRUE(path.cupAdjustLinetypes(pointsOf({{50, 0, 0}}), linetypes));
  path.removeLinesOfType(7);
  EXPECT_NEAR(path.cupLength(), 50, 1e-6);
}

TEST(ModelClass, AFailedRepresentationKeepsTheModel) {
  const GeometryWarnings warnings;
  const CGmModel original = box(kZero, 1, 2, 3);
  CGmModel model = original, shadow;
  const auto check = [&](bool built, bool failed) {
    // A call may fail only when an allocation did. The kinds of the nodes then have to be the old
    // ones, and they change only when the call succeeds.
    EXPECT_TRUE(built || failed);
    EXPECT_EQ(headsOf(model) == headsOf(original), !built);
    EXPECT_FALSE(model.isEmpty());
    // Puts the box back for the next attempt.
    model = original;
  };
  failEachAllocation([&] { return model.generateFaceModel(GM_FACES_WITH_NORMALS); }, check);
  for (const bool selfHided : {false, true}) {
    failEachAllocation([&] { return model.generateEdgePicAndShadow(CGmEye(), shadow, 0, selfHided, 98); },
                       [&](bool built, bool failed) {
                         EXPECT_EQ(shadow.isEmpty(), !built);
                         check(built, failed);
                       });
  }
}

TEST(ConnectionPoints, ComeSortedAndCompletedByDefaults) {
  CGmModel model;
  for (const short id : {5, 2, 5, 70})
    model.addConnectionPoint(id, kZero, kY, kX, model.nmbOfNodes(), 1, 2, 3);
  model.appendNode(GMNODE_CONNPOINT_P, 1, CGmPoint(7, 8, 9));
  CGmConnectionPointArray points;
  // The range leaves out id 70. The others come sorted, and the two points with id 5 keep their
  // order, as their types 0 and 8 show. The types are node counts taken while building, four nodes
  // to a point.
  model.getConnectionPoints(0, 9, points);
  // Appending the array to itself, and then one of its own elements, has to survive the storage
  // moving: 4 points become 8 and then 9.
  points.append(points);
  points.append(*points.cpAt(0));
  points.copyFrom(points);

  Heads found;
  for (int i = 0; const CGmConnectionPoint* point = points.cpAt(i); ++i)
    found.emplace_back(point->id(), point->typeId());
  EXPECT_EQ(found, (Heads{{1, 0}, {2, 4}, {5, 0}, {5, 8}, {1, 0}, {2, 4}, {5, 0}, {5, 8}, {1, 0}}));
  EXPECT_EQ(vec(points.cpAt(0)->pt()), (Vec3{7, 8, 9}));
  EXPECT_EQ(vec(points.cpAt(0)->direction()), kAxisX);

  CGmConnectionPoint point;
  ASSERT_TRUE(model.getConnectionPoint(2, point));
  EXPECT_EQ(vec(point.direction()), kAxisY);
  EXPECT_FALSE(model.getConnectionPoint(3, point));
  // The failed lookup has reset the point: its normal was x for id 2 and is now the default z.
  EXPECT_EQ(vec(point.normal()), kAxisZ);
}

TEST(ModelArray, OwnsCopiesAndToleratesItself) {
  const GeometryWarnings warnings;
  CGmModel line;
  line.addLine(kZero, {1, 0, 0}, 1);
  CGmModelArray models;
  EXPECT_FALSE(models.insertAt(-1, line));
  // A position past the end puts the model at the end without filling up the places between.
  models.insertAt(3, line);
  models.insertAt(0, box(kZero, 1, 1, 1));
  models.append(models);
  // Leaves line, box, line of the doubled list once the first box is deleted, hence 2, 4 and 2
  // nodes. The element given is the one being replaced, so it must be copied before the old one
  // goes.
  models.updateAt(1, *models.modelAt(1));
  models.deleteAt(0);
  models = *&models;
  std::vector<int> sizes;
  for (int i = 0; models.getCopyAt(i, line); ++i) sizes.push_back(line.nmbOfNodes());
  EXPECT_EQ(sizes, (std::vector{2, 4, 2}));
  EXPECT_TRUE(line.isEmpty());

  CGmModelArray target;
  // Appending is all or nothing: a failure halfway leaves no models in the target.
  failEachAllocation([&] { return target.append(models); },
                     [&](bool appended, bool) {
                       EXPECT_EQ(target.length(), appended ? 3 : 0);
                       target.reset();
                     });
}

TEST(TextClasses, OwnTheirStrings) {
  CGmAttribute attribute;
  attribute.setTag(WIDE("ABCDEFGHIJ"));
  attribute.setText(WIDE("a text"));
  // The new text lies inside the old one, so it must be copied before the old one is freed.
  attribute.setText(attribute.text() + 2);
  attribute.setPrompt(attribute.text());
  attribute.setHeightDirection({0, 0, 2});
  CGmAttribute copy = attribute;
  attribute.reset();
  copy = *&copy;
  EXPECT_TRUE(viewOf(copy.tag()) == WIDE("ABCDEFGH"));
  EXPECT_TRUE(viewOf(copy.text()) == WIDE("text") && viewOf(copy.prompt()) == WIDE("text"));
  // The text runs along x and its height along z, and x cross z is -y.
  EXPECT_EQ(vec(copy.normal()), -kAxisY);
  // After a reset the strings are empty but still there, so each can be read without a null check.
  EXPECT_EQ(*attribute.text() + *attribute.tag() + *attribute.prompt() + *attribute.fontFamily(), 0);
}

TEST(TextLine, ReadsWhatWasWritten) {
  const WideChar* const text = WIDE("nineteen characters\u20AC\u00C4");
  CGmModel model;
  model.addWtextLineAf({1, 2, 3}, kY, kZ, 10, text, WIDE("*C\u00C5"), {255, 0, 13}, true, false, false,
                       GM_ALIGN_TOP);
  CGmTextLine line;
  int index = 0;
  ASSERT_TRUE(line.readFromNodes(nodes(model).data(), index, model.nmbOfNodes()));
  EXPECT_EQ(index, model.nmbOfNodes());
  EXPECT_TRUE(viewOf<WideChar>(line.text) == text && viewOf<WideChar>(line.font) == WIDE("*C\u00C5"));
  EXPECT_EQ(std::tuple(line.alignFlags, line.flags[0], line.red, line.blue),
            std::tuple(GM_ALIGN_CENTER, 1, 255, 13));
  // Twenty-one characters at 0.7 of the height of 10 each. The up direction below is the normal
  // cross the text direction, z cross y = -x, scaled by the height.
  EXPECT_NEAR(line.width, 21 * 7, 1e-9);
  EXPECT_TRUE(isNear(vec(line.yDirection), {-10, 0, 0}));

  index = 2;
  EXPECT_FALSE(line.readFromNodes(nodes(model).data(), index, model.nmbOfNodes()));
  // Even a failed read moves the index on by one, so a loop over the nodes cannot get stuck.
  EXPECT_EQ(index, 3);
}

TEST(TextLine, StrokesFollowTheAlignment) {
  CGmTextLine line;
  line.text = WIDE("H H");
  line.height = 10;
  // Gives the lower left corner of the strokes, so the difference between two alignments is the
  // shift between them.
  const auto cornerFor = [&](int16_t align) {
    line.alignFlags = align;
    CGmModel strokes;
    CGmPoint low, high;
    EXPECT_TRUE(line.buildStrokeModel(strokes, 1) && strokes.getBoundingBox(low, high, false));
    EXPECT_NEAR(high.y - low.y, 10, 1e-9);
    EXPECT_GT(high.x - low.x, 12);
    return vec(low);
  };
  const Vec3 bottomLeft = cornerFor(GM_ALIGN_BOTTOM);
  const double width = bottomLeft.x - cornerFor(GM_ALIGN_RIGHT).x;
  EXPECT_NEAR(width, zd_sysfont_textwidthw(line.text, 10), 1e-9);
  // Alignment 0 puts the letters 2 lower than alignment at the bottom, a fifth of the height; at
  // the top it is the whole height.
  EXPECT_TRUE(isNear(cornerFor(0) - bottomLeft, {0, -2, 0}));
  EXPECT_TRUE(isNear(cornerFor(GM_ALIGN_TOP) - bottomLeft, {0, -10, 0}));
  EXPECT_TRUE(isNear(cornerFor(GM_ALIGN_MIDDLE | GM_ALIGN_CENTER) - bottomLeft, {-width / 2, -5, 0}));
}

TEST(Collision, BoxesMeetAtTheCentreOfTheirOverlap) {
  Random random;
  for (int round = 0; round < 20; ++round) {
    const Vec3 center = random.point(), offset = random.point(9);
    const CGmModel a = box(center.data(), 10, 10, 10), b = box((center + offset).data(), 10, 10, 10);
    for (const auto& [first, second] : {std::pair(&a, &b), std::pair(&b, &a)}) {
      CGmModel lines;
      CGmPoint where;
      ASSERT_EQ(first->collisionCmp(*second, lines, where), 1);
      EXPECT_TRUE(isNear(vec(where), center + offset / 2));
      // Two boxes of equal size, shifted in all three directions, cut each other in a closed path
      // of six lines with two nodes each.
      EXPECT_EQ(lines.nmbOfNodes(), 12);
    }
  }
  CGmModel lines = box(kZero, 1, 1, 1);
  CGmPoint where;
  // These boxes only touch, at x 1, and the next pair lies one inside the other. Neither has faces
  // that cross, and the lines given in are emptied all the same.
  EXPECT_EQ(box(kZero, 2, 2, 2).collisionCmp(box({2, 0, 0}, 2, 1, 1), lines, where), 0);
  EXPECT_EQ(box(kZero, 2, 2, 2).collisionCmp(box(kZero, 1, 1, 1), lines, where), 0);
  EXPECT_TRUE(lines.isEmpty());
}

TEST(Collision, ADuctCutsItsWholeSectionOutOfAWall) {
  Random random;
  for (int round = 0; round < 10; ++round) {
    CGmModel duct, wall = box(kZero, 10, 1000, 1000), lines;
    duct.addDuct(kZero, kX, 200, 500, 1, 0);
    CGmCoordSystem placement;
    const Frame frame = random.frame();
    // The axes of the frame become the columns of the matrix and its origin the fourth, so the
    // duct and the wall move together.
    for (int row = 0; row < 3; ++row)
      std::ranges::copy(std::array{frame.x[row], frame.y[row], frame.z[row], frame.origin[row]},
                        placement.m[row]);
    duct.transFrom(placement);
    wall.transFrom(placement);
    CGmPoint where;
    ASSERT_EQ(duct.collisionCmp(wall, lines, where), 1);
    double total = 0;
    for (Nodes rest = nodes(lines); !rest.empty(); rest = rest.subspan(2))
      total += distance(vectorOf(rest[0]), vectorOf(rest[1]));
    // The duct passes both sides of the wall, and each cut is a polygon with 16 sides of 200 *
    // sin(pi / 16).
    EXPECT_NEAR(total, 2 * 16 * 200 * std::sin(kPi / 16), 1e-3);
  }
}

TEST(Collision, MalformedFaceModelsAreReported) {
  const GeometryWarnings warnings;
  CGmModel good = box(kZero, 2, 2, 2), lines;
  good.generateFaceModel(GM_FACES_WITH_BOX | GM_FACES_WITH_NORMALS);
  const auto faultOf = [&](const CGmModel& a, const CGmModel& b) {
    CGmPoint where;
    EXPECT_EQ(a.faceModelCollisionCmp(b, lines, where), -1);
    return warnings.last();
  };
  CGmModel noStart = good, pentagon = good;
  // Takes away the start point of the first face, while the copied corner below gives that face
  // one corner too many.
  noStart.deleteNodeAt(3);
  CGmNode corner;
  good.getNodeAt(4, corner);
  pentagon.insertNodeAt(4, corner);
  EXPECT_EQ(faultOf(good, box(kZero, 1, 1, 1)), "Missing bounding boxes");
  // Both models are faulty here and in the next call, and the number in brackets shows that the
  // first one is reported.
  EXPECT_EQ(faultOf(noStart, pentagon), "Polyface startpoint excepted(1)");
  EXPECT_EQ(faultOf(pentagon, noStart), "Polyface endpoint excepted(1)");
  EXPECT_EQ(faultOf(good, noStart), "Polyface startpoint excepted(2)");
  EXPECT_EQ(faultOf(good, pentagon), "Polyface endpoint excepted(2)");
}

}  // namespace
}  // namespace tervane::test
