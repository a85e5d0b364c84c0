#include "examples/authoring/sample_products.h"
#include "tervane/foundation/byte_buffer.h"
#include "tervane/foundation/byte_stream.h"
#include "tervane/model/model_geometry.h"
#include "tervane/view/module.h"
#include "tests/support/picture.h"
#include "tests/support/product.h"

namespace tervane::test {
namespace {

constexpr int kWidth = 320, kHeight = 240;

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

  Picture draw() {
    CByteBuffer png;
    EXPECT_TRUE(product_.drawPng(png, kWidth, kHeight));
    return Picture::fromPng(png.data(), png.dataLen());
  }

  CZ3dGeometry product_;
};

// A red ball above a blue one.
ModelBuilder twoBalls() {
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
  const int radius = (balls.right - balls.left) / 2;
  const Colour upper = picture.at(kWidth / 2, balls.top + radius);
  const Colour lower = picture.at(kWidth / 2, balls.bottom - radius);
  EXPECT_GT(upper.red, upper.blue + 60) << upper;
  EXPECT_GT(lower.blue, lower.red + 60) << lower;
  EXPECT_NE(picture.at(balls.left + radius / 4, balls.top + radius), upper) << "a ball is shaded";
  EXPECT_EQ(picture.at(kWidth / 2, kHeight / 2), kWhite);
}

TEST_F(Pictures, EverySampleFillsItsPictureInEveryMode) {
  for (const auto& [name, author] : authoring::kSampleProducts) {
    load(author());
    std::vector<Picture> pictures;
    for (int mode = CZ3dGeometry::vmRendered; mode <= CZ3dGeometry::vmRenderedDimLabels; ++mode) {
      product_.setViewMode(mode, true);
      const Picture picture = draw();
      picture.show(name + std::to_string(mode));
      const PixelBox box = picture.boxOfAllBut(kWhite);
      EXPECT_GT(std::max(box.right - box.left, box.bottom - box.top), kHeight / 2) << name << mode;
      for (const Picture& earlier : pictures) EXPECT_GT(picture.differenceFrom(earlier), 0) << name << mode;
      pictures.push_back(picture);
    }
  }
}

TEST_F(Pictures, ASavedViewStateRepeatsThePicture) {
  load(authoring::tee());
  product_.setViewMode(CZ3dGeometry::vmWireframe, true);
  const Picture first = draw();
  double state[6];
  ASSERT_TRUE(product_.getViewState(state));

  product_.zoom(0.5f);
  product_.rotateViewAngleHorizontal(1e10f);
  EXPECT_GT(draw().differenceFrom(first), 100);
  product_.setViewState(state);
  EXPECT_EQ(draw().differenceFrom(first), 0);
}

TEST_F(Pictures, NothingIsDrawnWithoutAModelOrASensibleSize) {
  CByteBuffer png;
  EXPECT_FALSE(product_.drawPng(png, kWidth, kHeight));
  load(twoBalls());
  for (const int side : {-1, 9, 20001}) {
    EXPECT_FALSE(product_.drawPng(png, side, kHeight)) << side;
    EXPECT_FALSE(product_.drawPng(png, kWidth, side)) << side;
  }
}

TEST_F(Pictures, StoredValuesWinAndOutliveAReload) {
  load(twoBalls());
  product_.setZmodelParameterSetValues(WIDE("R=70"));
  product_.zm().setParamValue("R", 10.0);
  ASSERT_TRUE(product_.setZmodel(product_.zmdStream()));
  ASSERT_TRUE(product_.updatePicIfNeeded());
  EXPECT_TRUE(areSamePoints(payloadsOf(*static_cast<gm_model*>(product_.pic()), GMNODE_BALL_DIM),
                            {{70, 0, 0}, {70, 0, 0}}));
}

TEST_F(Pictures, AModelThatDoesNotRegenerateIsNotExported) {
  ModelBuilder model;
  model.element("BA").at({}).text(1519, "UNKNOWN");
  load(model);
  CByteStream out;
  EXPECT_FALSE(product_.write3dDxf(out, 0));
  EXPECT_FALSE(product_.writeZmdJson(out, 1, 0));
  EXPECT_EQ(out.dataLen(), 0);
}

}  // namespace
}  // namespace tervane::test
