/*
 * Draws models into PNG images and judges them by their pixels: position, shading, textures, view
 * modes and restored views. Pictures::load() passes a built model through its stream into the
 * product, and draw() renders that product and decodes the result. The background is white, so the
 * box of all other pixels locates what was drawn. Other tests read the generated geometry nodes
 * instead, to check duct ends and parameter values, or check that drawing and exporting are
 * refused.
 */
#include "examples/authoring/sample_products.h"
#include "tervane/foundation/byte_buffer.h"
#include "tervane/foundation/byte_stream.h"
#include "tervane/geometry/attribute_writers.h"
#include "tervane/model/model_geometry.h"
#include "tervane/view/module.h"
#include "tests/support/picture.h"
#include "tests/support/product.h"

namespace tervane::test {
namespace {

constexpr int kWidth = 320, kHeight = 240;

// Each test gets a new fixture and so a product without a model; a test that needs one calls
// load() first. Both backgrounds are set to white because the tests find the drawing by looking
// for pixels that are not white.
class Pictures : public testing::Test {
 protected:
  static void SetUpTestSuite() { zdraw_init(); }

  Pictures() {
    product_.setRenderBkgColor(255, 255, 255);
    product_.setWireframeBkgColor(255, 255, 255);
    product_.initPen(1, 0, 1, true, 0, 0, 0);
  }

  void load(const ModelBuilder& model) {
    const authoring::Bytes bytes = model.stream();
    CZbStreamBuffer stream;
    stream.copyDataFrom(bytes.data(), static_cast<int32_t>(bytes.size()));
    ASSERT_TRUE(product_.setZmodel(stream));
  }

  // Uses EXPECT because the fatal ASSERT macros cannot be used in a function that returns a value.
  Picture draw() {
    CByteBuffer png;
    EXPECT_TRUE(product_.drawPng(png, kWidth, kHeight));
    return Picture::fromPng(png.data(), png.dataLen());
  }

  CZ3dGeometry product_;
};

// A red ball above a blue one.
ModelBuilder twoBalls() {
  // With R = 50 the balls span heights from 50 to 150 and from -150 to -50, which leaves a gap
  // around the origin where the background must show.
  ModelBuilder model;
  model.parameter("R", 50);
  model.element("BA").at({0, 0, 100}).text(1519, "R").color({255, 0, 0});
  model.element("BA").at({0, 0, -100}).text(1519, "R").color({0, 0, 255});
  return model;
}

TEST_F(Pictures, ARenderingIsUprightAndLit) {
  load(twoBalls());
  product_.setViewAngle(270, 0);
  const Picture picture = draw();
  ASSERT_EQ(picture.width(), kWidth);
  ASSERT_EQ(picture.height(), kHeight);
  const PixelBox balls = picture.boxOfAllBut(kWhite);
  // The balls stand one above the other, so the box is one diameter wide. Going one radius in from
  // its top and bottom edges reaches the centres of the upper and the lower ball.
  const int radius = (balls.right - balls.left) / 2;
  const Colour upper = picture.at(kWidth / 2, balls.top + radius);
  const Colour lower = picture.at(kWidth / 2, balls.bottom - radius);
  EXPECT_GT(upper.red, upper.blue + 60) << upper;
  EXPECT_GT(lower.blue, lower.red + 60) << lower;
  // Compares a point near the left rim with the centre at the same height; equal colours would
  // mean a flat disc.
  EXPECT_NE(picture.at(balls.left + radius / 4, balls.top + radius), upper) << "a ball is shaded";
  EXPECT_EQ(picture.at(kWidth / 2, kHeight / 2), kWhite);
}

TEST_F(Pictures, AModelsOwnLampsLightIt) {
  // Ambient light alone, which does not shade.
  ModelBuilder balls = twoBalls();
  balls.record("ZL", "00000").points(1468, {{1, 1, 1}});
  balls.record("ZL", "00001").points(1451, {{0, -1000, 0}});
  load(balls);
  product_.setViewAngle(270, 0);
  const Picture picture = draw();
  picture.show("ambient_light");
  const PixelBox box = picture.boxOfAllBut(kWhite);
  const int radius = (box.right - box.left) / 2;
  const Colour middle = picture.at(kWidth / 2, box.top + radius);
  EXPECT_GT(middle.red, 100) << middle;
  // The same rim point as in the test above, but now it has to match the centre within 2. The
  // check on red before it rules out a ball that is flat only because it is dark.
  EXPECT_TRUE(picture.at(box.left + radius / 4, box.top + radius).isNear(middle, 2))
      << "the ball is not shaded";
}

TEST_F(Pictures, AModelsTexturesAndBitmapsAreShown) {
  // Green covers 4 by 4 of the 8 by 8 pixels, 16 of 64, which is the quarter expected in the
  // drawing.
  Picture checks(8, 8, kRed);
  for (int x = 0; x < 4; ++x) {
    for (int y = 0; y < 4; ++y) checks.set(x, y, kGreen);
  }
  const std::string texture = checks.toPng(), bitmap = Picture(4, 4, kBlue).toPng();
  ModelBuilder plate;
  const authoring::Record& tiles =
      plate.material("Tiles", {255, 255, 255}).attach({texture.begin(), texture.end()});
  plate.element("RF").at({}, {0, -1, 0}).text(1511, "400").text(1512, "300").material(tiles);
  plate.element("BM")
      .at({300, 0, 0}, {0, -1, 0})
      .attach({bitmap.begin(), bitmap.end()})
      .text(1511, "100")
      .text(1512, "0")
      .number(1133, 1);
  load(plate);
  product_.setViewAngle(270, 0);
  Picture picture = draw();
  picture.show("texture_and_bitmap");
  // The texture is stretched over the face once: a quarter of it is green.
  const double green = picture.count(kGreen, 80), red = picture.count(kRed, 80);
  const PixelBox face = picture.boxOfAllBut(kWhite);
  // Red and green together must fill over nine tenths of the drawn box, so the share measured next
  // comes from a face that is textured throughout.
  EXPECT_GT(green + red, 0.9 * (face.right - face.left) * (face.bottom - face.top));
  EXPECT_NEAR(green / (green + red), 0.25, 0.03);
  product_.setViewMode(CZ3dGeometry::vmWireframe, true);
  product_.setViewAngle(270, 0);
  picture = draw();
  picture.show("bitmap");
  // The bitmap is the only blue thing in the model, and it is looked for in the wireframe.
  EXPECT_GT(picture.count(kBlue, 40), 100);
}

TEST_F(Pictures, EverySampleFillsItsPictureInEveryMode) {
  for (const auto& [name, author] : authoring::kSampleProducts) {
    load(author());
    std::vector<Picture> pictures;
    // Relies on the view modes being consecutive numbers from the first to the last named here.
    for (int mode = CZ3dGeometry::vmRendered; mode <= CZ3dGeometry::vmRenderedDimLabels; ++mode) {
      product_.setViewMode(mode, true);
      const Picture picture = draw();
      picture.show(name + std::to_string(mode));
      const PixelBox box = picture.boxOfAllBut(kWhite);
      EXPECT_GT(std::max(box.right - box.left, box.bottom - box.top), kHeight / 2) << name << mode;
      // Compares with each earlier mode of the same sample, so a mode that silently draws like
      // another one is caught.
      for (const Picture& earlier : pictures) EXPECT_GT(picture.differenceFrom(earlier), 0) << name << mode;
      pictures.push_back(picture);
    }
  }
}

// The round ports of the samples must look open in a wireframe too: hollow ducts without an end disc.
TEST(Samples, EndInOpenDucts) {
  constexpr uint16_t kHollow = 0x100, kStartDisc = 0x10, kEndDisc = 0x20;
  for (const auto& [name, author] : authoring::kSampleProducts) {
    if (std::string(name) == "valve") continue;  // it ends in flanges
    const OwnedModel picture = Product(author()).picture();
    const auto nodes = nodesOf(picture);
    std::vector<Vec3> ports;
    Vec3 port, outward, up, sizes;
    uint16_t shape = 0;
    // Connection points are numbered from 1, and the first id that is refused ends the loop.
    for (uint16_t id = 1; gm_connection_point_get(&picture, id, port.data(), outward.data(), up.data(),
                                                  &shape, &sizes.x, &sizes.y, &sizes.z) == 0;
         ++id) {
      if (shape == 0) ports.push_back(port);  // round
    }
    EXPECT_GE(ports.size(), 1u) << name;
    for (const Vec3 port : ports) {
      bool found = false;
      // A duct takes three nodes in a row: its centre, its axis with the flags, and its sizes with
      // the length in y. The bound i + 2 keeps all three inside the list.
      for (size_t i = 0; i + 2 < nodes.size(); ++i) {
        if (nodes[i].kind != GMNODE_CDUCT_P) continue;
        const Vec3 centre = vectorOf(nodes[i]), axis = vectorOf(nodes[i + 1]);
        const uint16_t flags = nodes[i + 1].parameter;
        for (const double side : {-1.0, 1.0}) {
          // The ends lie half a length from the centre along the axis: with centre 0, axis x and
          // length 100 they are at x = -50, the start, and x = 50, the end.
          if (length(centre + side * nodes[i + 2].y / 2 * axis - port) > 1e-3) continue;
          found = true;
          // The mask holds the hollow flag and the disc flag of the end at the port. At the end
          // side 0x110 passes, as its disc is at the far end, while 0x120 fails.
          EXPECT_EQ(flags & (kHollow | (side < 0 ? kStartDisc : kEndDisc)), kHollow)
              << name << " at " << port;
        }
      }
      EXPECT_TRUE(found) << name << ": no duct ends at " << port;
    }
  }
}

TEST_F(Pictures, ASavedViewStateRepeatsThePicture) {
  load(authoring::tee());
  product_.setViewMode(CZ3dGeometry::vmWireframe, true);
  const Picture first = draw();
  // Holds all that setViewState needs to restore the view.
  double state[6];
  ASSERT_TRUE(product_.getViewState(state));

  product_.zoom(0.5f);
  product_.rotateViewAngleHorizontal(1e10f);
  // Makes sure that the view really changed, even with so large an angle; otherwise the exact
  // match after restoring would prove nothing.
  EXPECT_GT(draw().differenceFrom(first), 100);
  product_.setViewState(state);
  EXPECT_EQ(draw().differenceFrom(first), 0);
}

TEST_F(Pictures, NothingIsDrawnWithoutAModelOrASensibleSize) {
  CByteBuffer png;
  EXPECT_FALSE(product_.drawPng(png, kWidth, kHeight));
  load(twoBalls());
  // Each bad size is tried once as width and once as height, next to a valid other side.
  for (const int side : {-1, 9, 20001}) {
    EXPECT_FALSE(product_.drawPng(png, side, kHeight)) << side;
    EXPECT_FALSE(product_.drawPng(png, kWidth, side)) << side;
  }
}

TEST_F(Pictures, StoredValuesWinAndOutliveAReload) {
  load(twoBalls());
  product_.setZmodelParameterSetValues(WIDE("R=70"));
  // Set directly in the model, the 10 is lost when the model is read again, whereas the stored
  // R=70 is applied anew. The balls end up with 70, neither 10 nor the model's own 50.
  product_.zm().setParamValue("R", 10.0);
  // Passes the product its own stream, so setZmodel has to cope with a source that it is about to
  // replace.
  ASSERT_TRUE(product_.setZmodel(product_.zmdStream()));
  ASSERT_TRUE(product_.updatePicIfNeeded());
  EXPECT_TRUE(areSamePoints(payloadsOf(*static_cast<gm_model*>(product_.pic()), GMNODE_BALL_DIM),
                            {{70, 0, 0}, {70, 0, 0}}));
}

TEST_F(Pictures, AModelThatDoesNotRegenerateIsNotExported) {
  ModelBuilder model;
  // The radius names a parameter that does not exist. Loading still succeeds, as the expression
  // fails only on regeneration, and the exports must then write no bytes at all.
  model.element("BA").at({}).text(1519, "UNKNOWN");
  load(model);
  CByteStream out;
  EXPECT_FALSE(product_.write3dDxf(out, 0));
  EXPECT_FALSE(product_.writeZmdJson(out, 1, 0));
  EXPECT_EQ(out.dataLen(), 0);
}

}  // namespace
}  // namespace tervane::test
