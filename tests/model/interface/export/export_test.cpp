// Failures and exact texts. What outside readers make of the files is in check_samples.py.

#include "tervane/foundation/byte_stream.h"
#include "tervane/geometry/model.h"
#include "tervane/geometry/text_nodes.h"
#include "tervane/model/model_class.h"
#include "tests/support/allocation_failure.h"
#include "tests/support/product.h"
#include "tests/support/temp_folder.h"

namespace tervane::test {
namespace {

// One model read from a builder's stream, with its picture and a single output stream that the
// forms write to. The constructor can't use the fatal ASSERT forms, so a failed load is reported
// but the test goes on with whatever was loaded.
struct Exported {
  explicit Exported(const ModelBuilder& builder) {
    const authoring::Bytes stream = builder.stream();
    short error = 0;
    EXPECT_TRUE(model.readStream(nullptr, stream.data(), static_cast<int32_t>(stream.size()), error) &&
                model.update() && model.createPic(picture));
  }

  // Goes back to position 0 before reading, so that a test can ask for the text several times
  // after one export. The buffer takes its size from the stream, so bytes of zero don't end the
  // text early.
  std::string text() {
    std::string bytes(static_cast<size_t>(out.dataLen()), ' ');
    out.setCurPos(0);
    out.read(bytes.data(), out.dataLen());
    return bytes;
  }

  bool json(double scale = 1) {
    return model.writeZmdJson(out, picture, scale, CZmodel::jsonConnectionPoints);
  }
  bool threeJs(double scale = 1) { return model.writeThreeJsJSON(out, picture, nullptr, scale, 0); }
  bool x3d() { return model.writeX3d(out, picture, false, 0, 0); }
  bool dxf(short format = 32) {
    return model.exportDxfPic(nullptr, picture, nullptr, &out, nullptr, format, 0);
  }

  CZmodel model;
  CGmModel picture;
  CByteStream out;
};

// A name for messages, and a function that writes the form to e.out and returns whether it
// succeeded. The "built" entries use the overloads that take no picture, so nodes that a test adds
// to e.picture don't reach them. The order matters: NothingOfARunCutShortIsExported picks entries
// 0, 1 and 3 by index.
const std::pair<const char*, bool (*)(Exported&)> kStreamForms[] = {
    {"json", [](Exported& e) { return e.json(); }},
    {"three.js", [](Exported& e) { return e.threeJs(); }},
    {"three.js, built", [](Exported& e) { return e.model.writeThreeJsJSON(e.out, nullptr, 1, 0); }},
    {"x3d", [](Exported& e) { return e.x3d(); }},
    {"x3d, built", [](Exported& e) { return e.model.writeX3d(e.out, true, 1, 1); }},
    {"dxf", [](Exported& e) { return e.dxf(); }}};

// Five kinds of element, one of them with a material that has a 2 by 2 PNG attached, so that an
// export also goes through the handling of textures.
ModelBuilder mixture() {
  const std::string png = Picture(2, 2).toPng();
  ModelBuilder model("Mixture");
  model.element("BX").at({}).text(1511, "1").text(1512, "2").text(1513, "3").color({9, 9, 9});
  model.element("RF").at({}).text(1511, "4").text(1512, "2").material(
      model.material("Tiles", {1, 2, 3}).attach({png.begin(), png.end()}));
  model.element("AR").at({}).text(1519, "10").text(1521, "90");
  model.element("TE").number(1303, 10).text(1534, "T");
  model.element("PC").point(1451, {1, 2, 3}).number(1101, 1);
  return model;
}

// Appends a line straight to the picture, past the model, so x may even be NaN or infinite. The
// start's x of -1e-7 is there for rounding: the exact JSON expects it as 0, with no minus sign.
void addLine(CGmModel& picture, short linetype, double x) {
  picture.appendNode(GMNODE_PLINE_STARTPOINT, linetype, CGmPoint(-1e-7, 2.5, 100));
  picture.appendNode(GMNODE_PLINE_ENDPOINT, linetype, CGmPoint(x, 0, 0));
}

TEST(Export, ModelJsonHasItsExactLayoutAndDimensionsTheirColour) {
  Exported exported{ModelBuilder("N")};
  exported.model.setDefaultViewPoint(CGmPoint(0, 0, 1));
  // 1, 2 and 171 are 01, 02 and ab in hexadecimal, hence the "#0102ab" expected for a line of the
  // dimension type.
  exported.model.setDimtextColor(1, 2, 171);
  addLine(exported.picture, GM_LINETYPE_DIMENSION, 0);
  // A scale this close to 1 leaves the coordinates as they are: the expected points have 2.5 and
  // 100, not 2.50125 and 100.05.
  ASSERT_TRUE(exported.json(1.0005));
  // The bbr value is the square root of 2.5² + 100², the distance of the line's start from the
  // origin.
  EXPECT_EQ(
      exported.text(),
      "{\n\"dataFormat\":\"ZmodelJson\",\n\"dataVersion\":201906,\n\"name\":\"N\",\n\"bbr\":100.03124512,\n"
      "\"vp\":[0,0,1],\n\"Lines\": [\n{\n\"mtrId\":\"1\",\n\"pts\":[0,2.5,100,0,0,0]\n}],\n"
      "\"Materials\":[\n{\"id\":\"1\",\"clr\":\"#0102ab\",\"lty\":1}\n]}\n");
}

TEST(Export, ALongTextIsWrittenWhole) {
  Exported exported{ModelBuilder()};
  ASSERT_EQ(gm_textline(exported.picture, kOrigin.data(), kAxisX.data(), nullptr, 1, 1,
                        std::string(2000, 'x').c_str(), 0, 0, 0, "Arial", 0, 0, 0),
            0);
  // The quotes on both sides belong to the search, so a text cut short or broken up anywhere would
  // not be found.
  EXPECT_TRUE(exported.json() &&
              exported.text().find('"' + std::string(2000, 'x') + '"') != std::string::npos);
  EXPECT_TRUE(exported.x3d() &&
              exported.text().find('"' + std::string(2000, 'x') + '"') != std::string::npos);
}

// A list of strings that starts with a quote holds quoted strings, and an unquoted one loses its blanks.
TEST(Export, X3dTextsThatAListWouldChangeAreQuoted) {
  // The first text has no blank at its ends and doesn't start with a quote, so its quote just
  // becomes an XML entity. The second starts with one: it gets quotes around it and a backslash
  // before its own quote and backslash, and then the entities. The third is quoted for its
  // trailing blank.
  const std::pair<const char*, const char*> kTexts[] = {
      {"a\"b\\", "a&quot;b\\"}, {"\"a\\", "&quot;\\&quot;a\\\\&quot;"}, {"a ", "&quot;a &quot;"}};
  for (const auto& [text, written] : kTexts) {
    Exported exported{ModelBuilder()};
    ASSERT_EQ(gm_textline(exported.picture, kOrigin.data(), kAxisX.data(), nullptr, 1, 1, text, 0, 0, 0,
                          "Arial", 0, 0, 0),
              0);
    EXPECT_TRUE(exported.x3d()) << text;
    // The blank before the attribute's name and the quote and blank after its value make this a
    // match of the whole attribute, not of a part.
    EXPECT_NE(exported.text().find(std::string(" string=\"") + written + "\" "), std::string::npos) << text;
  }
}

TEST(Export, RepeatedDrawingsDifferOnlyInTheBlockName) {
  Exported exported(mixture());
  // Returns the drawing without its block names. Each erase runs from "ZMODEL_" up to the end of
  // that line and the search goes on from the same place, where the rest has moved up.
  const auto drawing = [&](short format) {
    EXPECT_TRUE(exported.dxf(format));
    std::string text = exported.text();
    for (size_t at = 0; (at = text.find("ZMODEL_", at)) != std::string::npos;)
      text.erase(at, text.find('\n', at) - at);
    return text;
  };
  EXPECT_EQ(drawing(32), drawing(33));
}

TEST(Export, ADrawingLeavesTheModelsSettingsAlone) {
  const TempFolder folder;
  const Product product(mixture());
  ASSERT_EQ(zm_update(product), 0);
  EXPECT_EQ(zm_export_dxf(nullptr, product, folder.file("a.dxf").narrow.c_str(), "L", 16, 0), 0);
  EXPECT_TRUE(folder.file("a.dxf").read().ends_with("EOF\n"));
  // The picture is asked for after the export, so a material setting that the export had switched
  // and not put back would show as a missing texture node.
  EXPECT_EQ(countOf(product.picture(), GMNODE_TEXTURE_ID), 1);
}

TEST(Export, EachFileFailureHasItsCode) {
  const TempFolder folder;
  // The X3D export takes a folder and a name, so `here` with "a" gives the same file as `scene`.
  // The three.js export takes the full path.
  const TestPath here = folder.file("."), scene = folder.file("a.x3d"), nowhere = folder.file("no/where");
  const Product product(mixture()), empty{ModelBuilder()};
  ASSERT_EQ(zm_update(product) + zm_update(empty), 0);
  const std::pair<zmodel_datatype*, const WideChar*> kBad[] = {
      {nullptr, here.wide.c_str()}, {product, nullptr}, {product, WIDE("")}, {product, nowhere.wide.c_str()}};
  for (const auto& [model, path] : kBad) {
    EXPECT_EQ(zm_export_dxfw(nullptr, model, path, nullptr, 32, 0), -1);
    EXPECT_EQ(zm_write_threejs_json(model, path, 1, 0), -1);
    EXPECT_EQ(zm_write_x3d(model, path, WIDE("a"), false, 0, 0), -1);
  }
  EXPECT_EQ(zm_write_x3d(product, here.wide.c_str(), nullptr, false, 0, 0), -1);

  // An export that fails with -4, here for a model without elements, must also remove a file of
  // that name left from before, or a caller could take the old scene for the new one.
  scene.write("stale");
  EXPECT_EQ(zm_write_x3d(empty, here.wide.c_str(), WIDE("a"), false, 0, 0), -4);
  EXPECT_FALSE(scene.exists());
  scene.write("stale");
  EXPECT_EQ(zm_write_threejs_json(empty, scene.wide.c_str(), 1, 0), -4);
  EXPECT_FALSE(scene.exists());
}

TEST(Export, AFailureLeavesTheStreamEmpty) {
  for (const auto& [name, write] : kStreamForms) {
    Exported exported(mixture());
    // The first export has to succeed, so that the stream holds data which the failing one must
    // clear. Without it an empty stream would prove nothing.
    ASSERT_TRUE(write(exported)) << name;
    exported.model.reset();
    EXPECT_FALSE(write(exported)) << name;
    EXPECT_EQ(exported.out.dataLen(), 0) << name;
  }
}

// A run that the end of the picture cuts short is left out, and so are the nodes that it has, though they
// would make a line alone.
TEST(Export, NothingOfARunCutShortIsExported) {
  // The x of 3.75 occurs in no other node here, so finding it in a text means that a node of the
  // cut run got out.
  const auto addCut = [](CGmModel& picture, uint16_t kind, CGmPoint payload) {
    picture.appendNode(kind, 1, payload);
    picture.appendNode(GMNODE_PLINE_STARTPOINT, 1, CGmPoint(1.25, 1, 1));
    picture.appendNode(GMNODE_PLINE_ENDPOINT, 0, CGmPoint(3.75, 1, 1));
  };
  // An arc, and a skin of two sections, the first of which is that line.
  const std::pair<uint16_t, CGmPoint> cutRuns[] = {{GMNODE_ARC_CENTER, CGmPoint(1, 1, 1)},
                                                   {GMNODE_SKIN_HEADER, CGmPoint(2, 1, 0)}};
  for (const auto& [name, write] : {kStreamForms[0], kStreamForms[1], kStreamForms[3]}) {
    // The reference has the complete line alone. The same line followed by a cut run must give
    // exactly the same text.
    Exported whole{ModelBuilder("N")};
    addLine(whole.picture, 1, 5);
    ASSERT_TRUE(write(whole)) << name;
    for (const auto& [kind, payload] : cutRuns) {
      Exported cut{ModelBuilder("N")};
      addLine(cut.picture, 1, 5);
      addCut(cut.picture, kind, payload);
      ASSERT_TRUE(write(cut)) << name;
      // three.js gives its objects new ids each time.
      if (std::string_view(name) == "three.js") {
        EXPECT_EQ(cut.text().find("3.75"), std::string::npos) << kind << '\n' << cut.text();
      } else {
        EXPECT_EQ(cut.text(), whole.text()) << name << ' ' << kind;
      }
    }
  }
}

TEST(Export, NumbersThatNoReaderAcceptsAreRefused) {
  for (const double bad : {NAN, INFINITY}) {
    Exported exported(mixture());
    // The DXF form takes no scale, so it is tried just with the bad coordinate below. JSON has no
    // way to write NaN or infinity.
    EXPECT_FALSE(exported.json(bad) || exported.threeJs(bad));
    addLine(exported.picture, 1, bad);
    EXPECT_FALSE(exported.json() || exported.threeJs() || exported.x3d() || exported.dxf());
  }
}

TEST(Export, APictureCutShortAnywhereIsSafe) {
  Exported exported(mixture());
  ASSERT_TRUE(exported.picture.generateSurfaceModel(0));
  // Takes the nodes off one by one from the end, so that the picture is tried at each length down
  // to none, where the delete fails and ends the loop. An export may refuse such a picture, but
  // its result must agree with whether the stream has data.
  while (exported.picture.deleteNodeAt(exported.picture.nmbOfNodes() - 1)) {
    for (const auto& [name, write] : kStreamForms) {
      const bool written = write(exported);
      EXPECT_EQ(written, exported.out.dataLen() > 0) << name;
    }
  }
  EXPECT_FALSE(exported.json() || exported.threeJs() || exported.x3d());
}

TEST(Export, ATextureThatDoesNotDecodeIsLeftOut) {
  std::string damaged = Picture(2, 2).toPng();
  // Overwrites 20 bytes in place. The PNG signature and the width in the header stay, while the
  // height and what follows it are spoilt, so the data still looks like a PNG at its start.
  damaged.replace(20, 20, 20, '\x7F');
  ModelBuilder builder("Damaged");
  builder.element("RF").at({}).text(1511, "4").text(1512, "2").material(
      builder.material("Tiles", {1, 2, 3}).attach({damaged.begin(), damaged.end()}));
  Exported exported(builder);
  ASSERT_TRUE(exported.json());
  EXPECT_EQ(exported.text().find("base64"), std::string::npos);
  // The export succeeds and the material keeps its plain colour, {1, 2, 3}, though its texture is
  // gone.
  EXPECT_NE(exported.text().find("#010203"), std::string::npos);
  ASSERT_TRUE(exported.x3d());
  EXPECT_EQ(exported.text().find("ImageTexture"), std::string::npos);
}

TEST(Export, LackOfMemoryNeverPassesForSuccess) {
  // A texture that does not decode is left out, but one that ran out of memory must not be.
  for (const bool textured : {true, false}) {
    Exported exported(mixture());
    // The constructor has already made a picture in the default mode. The mode set below reaches a
    // picture only when it is made again.
    exported.picture.reset();
    ASSERT_TRUE(exported.model.setMaterialMode(textured ? CZmodel::mmTextures : CZmodel::mmPlainColors) &&
                exported.model.update() && exported.model.createPic(exported.picture));
    for (const auto& form : kStreamForms) {
      ASSERT_TRUE(form.second(exported));
      // Lengths are compared, not texts, because the ids in three.js change from one export to the
      // next.
      const int32_t whole = exported.out.dataLen();
      failEachAllocation([&] { return form.second(exported); },
                         [&](bool written, bool failed) {
                           // An export may fail only when an allocation did. One that reports
                           // success must have its full length: a shorter one would mean that a
                           // texture was silently left out.
                           EXPECT_TRUE(written || failed) << form.first << textured;
                           EXPECT_EQ(exported.out.dataLen(), written ? whole : 0) << form.first << textured;
                         });
    }
  }
}

}  // namespace
}  // namespace tervane::test
