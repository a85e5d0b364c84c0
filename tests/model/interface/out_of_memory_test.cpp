// Each allocation of the main roads fails once: the road reports it, and what the caller holds survives.

#include <functional>

#include "tervane/foundation/byte_buffer.h"
#include "tervane/model/exports.h"
#include "tervane/model/model_geometry.h"
#include "tervane/view/module.h"
#include "tests/support/allocation_failure.h"
#include "tests/support/picture.h"
#include "tests/support/product.h"
#include "tests/support/temp_folder.h"

namespace tervane::test {
namespace {

// The status of the zm_ functions when memory runs out. The reading functions store it in an
// unsigned 16-bit error, where it appears as 65534 until cast back.
constexpr int kOutOfMemory = -2;

// Made before any allocation fails, since the test's own fail with them on Linux.
const std::string kTexture = Picture(4, 4, kRed).toPng();

// A little of everything that has a picture: solids, a textured face, an arc and a text.
ModelBuilder sample() {
  ModelBuilder model("Sample");
  // The box takes one of its sizes from L, so the picture depends on the parameter. A test below
  // sets L to this same 300 again, which keeps the geometry unchanged.
  model.parameter("L", 300);
  model.element("BX").at({}).text(1511, "L").text(1512, "200").text(1513, "100").color({9, 9, 200});
  model.element("RF")
      .at({0, 0, 150})
      .text(1511, "400")
      .text(1512, "200")
      .material(model.material("Tiles", {255, 255, 255}).attach({kTexture.begin(), kTexture.end()}));
  model.element("AR").at({}).text(1519, "100").text(1521, "90");
  model.element("TE").number(1303, 10).text(1534, "T");
  return model;
}

// Takes the raw bytes of the node array, so two pictures are equal only if they match node for
// node. An empty picture gives an empty string.
std::string bytesOf(const gm_model& picture) {
  return std::string(reinterpret_cast<const char*>(picture.nodes), picture.count * sizeof(gm_node));
}

TEST(OutOfMemory, ReadingUpdatingAndPicturingAModel) {
  const authoring::Bytes stream = sample().stream();
  const TempFolder folder;
  const TestPath file = folder.file("sample.zmd");
  file.write({reinterpret_cast<const char*>(stream.data()), stream.size()});
  // The reference is made while memory is still plentiful; later pictures are compared with it
  // byte for byte.
  const Product whole(stream);
  const std::string wholePicture = bytesOf(whole.picture());

  for (const bool fromFile : {false, true}) {
    failEachAllocation(
        [&] {
          // Starts at 1 so that a success has to write the 0 itself.
          uint16_t error = 1;
          zmodel_datatype* model = fromFile
                                       ? zm_readw(nullptr, file.wide.c_str(), &error)
                                       : zm_read_streambuf(nullptr, stream.data(), stream.size(), &error);
          return std::pair(model, error);
        },
        [&](std::pair<zmodel_datatype*, uint16_t> read, bool failed) {
          const auto [model, error] = read;
          // A model comes with error 0. No model is accepted only if an allocation really failed,
          // and then the code must say so. A model may also appear despite a failed allocation,
          // provided that it is complete, which the comparison below checks.
          EXPECT_TRUE(model != nullptr ? error == 0 : failed && static_cast<int16_t>(error) == kOutOfMemory)
              << fromFile;
          if (model != nullptr) {
            OwnedModel picture;
            EXPECT_TRUE(zm_update(model) == 0 && zm_create_pic(model, &picture) == 0 &&
                        bytesOf(picture) == wholePicture);
          }
          // Also reached with null after a failed read.
          zm_release(model);
        });
  }
  uint32_t length = 0;
  // The returned bytes belong to the caller, who gives them back through zm_release_streambuf. On
  // success they have to equal the file exactly.
  failEachAllocation([&] { return zm_read_to_streambufw(nullptr, file.wide.c_str(), &length); },
                     [&](uint8_t* bytes, bool failed) {
                       EXPECT_TRUE(bytes != nullptr || failed);
                       if (bytes != nullptr) {
                         EXPECT_EQ(std::string(bytes, bytes + length), file.read());
                       }
                       zm_release_streambuf(bytes);
                     });

  const Product product(stream);
  // Setting the value has to succeed even without memory: -9 is neither 0 nor the out-of-memory
  // code, so a refusal here fails the check below. Only zm_update may report the shortage.
  failEachAllocation([&] { return zm_set_param_value(product, "L", 300) == 0 ? zm_update(product) : -9; },
                     [&](int status, bool failed) {
                       EXPECT_TRUE(status == 0 || (failed && status == kOutOfMemory)) << status;
                       // The model still regenerates whole.
                       EXPECT_EQ(bytesOf(product.picture()), wholePicture);
                     });
  // Picturing needs an updated model, and this update runs outside the failing attempts, so the
  // loop below tests zm_create_pic alone.
  ASSERT_EQ(zm_update(product), 0);
  OwnedModel picture;
  failEachAllocation([&] { return zm_create_pic(product, &picture); },
                     [&](int status, bool failed) {
                       EXPECT_TRUE(status == 0 || (failed && status == kOutOfMemory)) << status;
                       // A failed call leaves the picture empty instead of partly filled.
                       EXPECT_EQ(bytesOf(picture), status == 0 ? wholePicture : "");
                       // The picture outlives the attempt, so it is emptied here before the next
                       // one fills it again.
                       gm_model_reset(&picture);
                     });
}

TEST(OutOfMemory, AProductTakesAModelStreamWholeOrHasNone) {
  const authoring::Bytes first = ModelBuilder("First").stream(), second = sample().stream();
  CZbStreamBuffer old, stream;
  ASSERT_TRUE(old.copyDataFrom(first.data(), static_cast<int32_t>(first.size())) &&
              stream.copyDataFrom(second.data(), static_cast<int32_t>(second.size())));
  CZ3dGeometry product;
  ASSERT_TRUE(product.setZmodel(old));
  // The product already holds First at each attempt, so a failure that merely kept the old model
  // would be noticed.
  failEachAllocation([&] { return product.setZmodel(stream); },
                     [&](bool taken, bool failed) {
                       EXPECT_TRUE(taken || failed);
                       CWsz name;
                       // A failure leaves no model, never the one before.
                       EXPECT_EQ(product.zm().getName(name) && !product.zm().isEmpty(), taken);
                       if (taken) {
                         // The length tells the two models apart: Sample has six letters, First
                         // has five.
                         EXPECT_EQ(name.len(), 6) << "Sample";
                       }
                       // The kept stream goes with the model: its length is 0 after a failure, not
                       // that of the old stream.
                       EXPECT_EQ(product.zmdStream().length(), taken ? stream.length() : 0);
                       // Puts First back, so that the next attempt again has a model to replace.
                       ASSERT_TRUE(product.setZmodel(old));
                     });
}

TEST(OutOfMemory, ExportingIntoFiles) {
  const TempFolder folder;
  // The X3D export is given a folder and a bare name and adds the ending itself, hence the path to
  // the folder in addition to those of the two files it makes.
  const TestPath dxf = folder.file("sample.dxf"), three = folder.file("sample.json"),
                 scene = folder.file("sample.x3d"), page = folder.file("sample.html"),
                 here = folder.file(".");
  const Product product(sample());
  ASSERT_EQ(zm_update(product), 0);
  // The entries refer to the paths above and the functions capture them by reference, so both must
  // stay in scope while the table is used.
  const struct {
    const TestPath& file;
    std::function<int()> write;
  } exports[] = {
      {dxf, [&] { return zm_export_dxfw(nullptr, product, dxf.wide.c_str(), "L", 32, 0); }},
      {three, [&] { return zm_write_threejs_json(product, three.wide.c_str(), 1, 0); }},
      {scene, [&] { return zm_write_x3d(product, here.wide.c_str(), WIDE("sample"), false, 0, 0); }},
      {page, [&] { return zm_write_x3d(product, here.wide.c_str(), WIDE("sample"), true, 400, 300); }},
  };
  for (const auto& each : exports) {
    const TestPath& file = each.file;
    const std::function<int()>& write = each.write;
    SCOPED_TRACE(file.narrow);
    // The first export runs with all its memory. It supplies the reference and also the old file
    // that a failing attempt finds in place.
    ASSERT_EQ(write(), 0);
    const std::string whole = file.read();
    failEachAllocation(write, [&](int status, bool failed) {
      EXPECT_TRUE(status == 0 || (failed && status == kOutOfMemory)) << status;
      // Block names and object ids are new each time, but of one length.
      if (status == 0) {
        EXPECT_EQ(file.read().size(), whole.size());
      }
      // Never a file cut short, nor one made after memory ran out: the old one, or none.
      if (status != 0 && file.exists()) {
        EXPECT_TRUE(file.read() == whole) << "a new file after a failure";
      }
    });
  }
}

// The parameter is the view mode, so each test here runs once rendered and once as a wireframe.
class Drawing : public testing::TestWithParam<int> {
 protected:
  // Runs once before the first test of the suite, since the drawing module has to be initialised
  // before a product draws.
  static void SetUpTestSuite() { zdraw_init(); }
};

TEST_P(Drawing, APictureIsWholeOrRefusedAndTheProductDrawsOnAfterwards) {
  const authoring::Bytes bytes = sample().stream();
  CZbStreamBuffer stream;
  ASSERT_TRUE(stream.copyDataFrom(bytes.data(), static_cast<int32_t>(bytes.size())));
  CZ3dGeometry product;
  ASSERT_TRUE(product.setZmodel(stream));
  product.setViewMode(GetParam(), true);
  product.setViewAngle(300, 30);
  CByteBuffer png;
  ASSERT_TRUE(product.drawPng(png, 160, 120));
  const Picture whole = Picture::fromPng(png.data(), png.dataLen());
  // The corner pixel stands for the background. Of the 19200 pixels fewer than 18700 may have its
  // colour, so more than 500 must be drawn; otherwise two blank pictures would compare as equal.
  ASSERT_LT(whole.count(whole.at(0, 0)), 160 * 120 - 500) << "something is drawn";
  whole.show(GetParam() == CZ3dGeometry::vmRendered ? "sample-rendered" : "sample-wireframe");
  failEachAllocation([&] { return product.drawPng(png, 160, 120); },
                     [&](bool drawn, bool failed) {
                       EXPECT_TRUE(drawn || failed);
                       if (!drawn) {
                         // Draws again into the same buffer. The comparison below therefore sees
                         // either the picture of the attempt or that of the retry, and both must
                         // equal the reference in every pixel.
                         EXPECT_TRUE(product.drawPng(png, 160, 120)) << "the product draws on";
                       }
                       EXPECT_EQ(Picture::fromPng(png.data(), png.dataLen()).differenceFrom(whole), 0)
                           << drawn;
                     });
}

INSTANTIATE_TEST_SUITE_P(EveryMode, Drawing,
                         testing::Values(CZ3dGeometry::vmRendered, CZ3dGeometry::vmWireframe));

}  // namespace
}  // namespace tervane::test
