/*
 * Writes a picture as an X3D scene, on request inside an HTML page that shows it with x3dom. The
 * scene is centered first, as the viewpoint is placed relative to the origin, and then walked with
 * Shapes as the visitor, which writes a complete element for each patch and polyline and two for a
 * text. Surface looks and transparencies write nothing themselves; they change the look kept for
 * the patches after them.
 */
#include "foundation/numeric.h"
#include "geometry/core/classes/conversions.h"
#include "geometry/core/text/text_nodes.h"
#include "model/interface/export/scene.h"
#include "model/interface/export/textures.h"
#include "model/interface/export/writers.h"
#include "tervane/geometry/text_nodes.h"

namespace tervane::model {
namespace {

constexpr std::string_view kHtmlHead =
    "<!DOCTYPE html PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\" "
    "\"https://www.w3.org/TR/html4/loose.dtd\">\n"
    "<html>\n"
    "<head>\n"
    "<meta content=\"text/html; charset=utf-8\" http-equiv=\"Content-Type\">\n"
    "<title>Zmodel/x3d</title>\n"
    "<link type=\"text/css\" rel=\"stylesheet\" href=\"https://www.x3dom.org/release/x3dom.css\">\n"
    "<script type=\"text/javascript\" src=\"https://www.x3dom.org/release/x3dom.js\"></script>\n"
    "</head>\n\n"
    "<body>\n";

constexpr int kFine = 6, kCoarse = 2, kTextColorDecimals = 4;
constexpr double kFullChannel = 255;

Triple<Fixed> numbers(Vec3 values, int decimals) { return {values, decimals, ' '}; }

// The rotation that carries one pair of perpendicular directions onto another.
void writeRotation(ExportText& out, std::array<Vec3, 2> from, std::array<Vec3, 2> to, int decimals) {
  CGmVector axis;
  double angle = 0;
  CGmCoordSystem::buildRotationAxisAndAngle(toVector(from[0]), toVector(from[1]), toVector(to[0]),
                                            toVector(to[1]), axis, angle);
  out << numbers(toVec3(axis), decimals) << ' ' << Fixed{angle, decimals};
}

void writeViewpoint(ExportText& out, Vec3 viewpoint, const ModelBounds& box) {
  constexpr double kNoViewpoint = 0.01, kSteep = 0.999;
  constexpr Vec3 kUsualViewpoint = {-1, -1, 0.5};
  // Just the direction of the viewpoint counts. One shorter than 0.01 has no usable direction and
  // gives way to the usual one.
  const Vec3 back = normalized(length(viewpoint) < kNoViewpoint ? kUsualViewpoint : viewpoint);
  // When looking almost straight up or down, the Z axis cannot serve as the up direction, so up is
  // derived from X: seen from above, back is (0, 0, 1) and X cross -Z gives (0, 1, 0).
  const Vec3 up = std::abs(back.z) > kSteep ? unitCross(kAxisX, -back) : defaultNormal(-back);
  // The eye stands two box diagonals from the origin: a box of 6 by 8 by 0 has the diagonal 10, so
  // the distance is 20.
  out << "<Viewpoint position=\"" << numbers(back * (2 * length(box.high - box.low)), kCoarse)
      << "\" orientation=\"";
  // An X3D viewpoint looks along -Z with Y up until it is turned, hence this starting pair.
  writeRotation(out, {-kAxisZ, kAxisY}, {-back, up}, kCoarse);
  out << "\" fieldOfView=\"0.5\"></Viewpoint>\n";
}

// The views do not own their text: what they point to must live until writeLettering() returns.
// The color is in channels of 0 to 255.
struct Lettering {
  Vec3 position, along, normal;
  double height;
  Vec3 color;
  WideView text;
  std::string_view family, style, justifyAlong, justifyAcross;
};

std::string_view familyOf(WideView font) {
  const WideString name = toUpper(font);
  if (name.find(WIDE("ROMAN")) != WideString::npos) return "SERIF";
  return name.find(WIDE("COURIER")) != WideString::npos ? "TYPEWRITER" : "SANS";
}

/// White space, and the line ends, as web readers trim them.
bool isBlank(WideChar c) {
  constexpr WideChar kNoBreakSpace = 0xA0, kOghamSpace = 0x1680, kFirstSpace = 0x2000, kLastSpace = 0x200A,
                     kLineSeparator = 0x2028, kParagraphSeparator = 0x2029, kNarrowSpace = 0x202F,
                     kMathSpace = 0x205F, kIdeographicSpace = 0x3000, kByteOrderMark = 0xFEFF;
  return c <= ' ' || c == kNoBreakSpace || c == kOghamSpace || (c >= kFirstSpace && c <= kLastSpace) ||
         c == kLineSeparator || c == kParagraphSeparator || c == kNarrowSpace || c == kMathSpace ||
         c == kIdeographicSpace || c == kByteOrderMark;
}

// A string list whose value starts with a double quote is read as quoted strings, and blanks around an
// unquoted one are dropped; such a text is written as one quoted string, with its quotes and backslashes
// escaped.
WideString asTextList(WideView text) {
  // Testing for the empty text first keeps front() and back() valid. A quote matters at the start
  // alone: 5" pipe stays as it is, while "A" pipe becomes "\"A\" pipe".
  if (text.empty() || (text.front() != '"' && !isBlank(text.front()) && !isBlank(text.back())))
    return WideString(text);
  WideString quoted(1, '"');
  for (const WideChar c : text) {
    if (c == '"' || c == '\\') quoted += '\\';
    quoted += c;
  }
  return quoted += '"';
}

void writeLettering(ExportText& out, const Lettering& text) {
  const Triple<Fixed> color = numbers(text.color / kFullChannel, kTextColorDecimals);
  // An X3D text runs along X and faces Z, so this pair is carried onto the text's own directions.
  // The font size stays 1 and the scale brings in the height.
  writeRotation(out << " <Transform rotation=\"", {kAxisX, kAxisZ}, {text.along, text.normal}, kFine);
  out << "\" translation=\"" << numbers(text.position, kFine) << "\" scale=\"" << Fixed{text.height, kCoarse}
      << ' ' << Fixed{text.height, kCoarse} << " 0.0\">\n"
      << " <Shape>\n <Appearance>\n  <Material ambientIntensity=\"1.0\" diffuseColor=\"" << color
      << "\" specularColor=\"" << color << "\" shininess=\"0.0\" transparency=\"0.0\"/>\n </Appearance>\n"
      << " <Text string=\"" << XmlEscaped{text.text} << "\" origin=\"0 0 0\">\n"
      << " <FontStyle leftToRight=\"TRUE\" topToBottom=\"FALSE\" family=\"" << text.family << "\" style=\""
      << text.style << "\" justify='\"" << text.justifyAlong << "\" \"" << text.justifyAcross
      << "\"' size=\"1\" spacing=\"1\" quality=\"1\"/>\n"
      << " </Text>\n </Shape>\n </Transform>\n\n";
}

class Shapes final : public SceneVisitor {
 public:
  // textures_ keeps its default scale of 1, which fits the vertices, as patch() writes them
  // unscaled.
  Shapes(const zmodel_datatype& model, ExportText& out) : model_(model), textures_(model), out_(out) {}

  void surface(const SurfaceLook& look) override { look_ = look; }
  void transparency(double percent) override { look_.transparency = percent; }

  void patch(const Patch& patch) override {
    out_ << "<Shape>\n";
    writeAppearance();
    out_ << " <IndexedFaceSet solid=\"false\" creaseAngle=\"1.5\"\n  coordIndex=\"";
    patch.forEachFace([&](const Patch::Face& face) {
      out_ << face.a << ' ' << face.b << ' ' << face.c << ' ';
      if (face.d) out_ << *face.d << ' ';
      out_ << "-1 ";
    });
    // Takes off the blank after the last -1. The fan must have a face, or the opening quote of the
    // attribute would go instead.
    if (patch.form == Patch::kFan && patch.closed) out_.dropLastCharacter();
    out_ << "\">\n  <Coordinate point=\"";
    for (const Vec3 vertex : patch.vertices) out_ << numbers(vertex, kFine) << ' ';
    out_ << "\">\n  </Coordinate>\n";
    // No index list of their own is written for these, so X3D applies coordIndex: there must be
    // one pair per vertex, in the order of the vertices.
    if (look_.hasTexture()) writeTextureCoordinates(textures_.coordinatesOn(patch, *look_.textureId));
    out_ << " </IndexedFaceSet>\n</Shape>\n\n";
  }

  void polyline(Linetype linetype, std::span<const Vec3> points) override {
    const LineLook look = lookOfLinetype(model_, linetype);
    out_ << "<Shape>\n <Appearance>\n  <Material emissiveColor=\""
         << numbers(channelsOf(look.color) / kFullChannel, kCoarse)
         << "\" separateBackColor=\"FALSE\" backTransparency=\"0.00\"/>\n"
         << "  <LineProperties applied=\"TRUE\" linetype=\"" << int32_t{look.styleCode}
         << "\" linewidthScaleFactor=\"" << Fixed{look.width, kCoarse}
         << "\"/>\n </Appearance>\n <LineSet>\n  <Coordinate point=\"";
    // Writes each segment with both its ends: points A, B, C come out as A B B C, and a single
    // point as an empty list.
    for (size_t i = 1; i < points.size(); ++i)
      out_ << numbers(points[i - 1], kFine) << ' ' << numbers(points[i], kFine) << ' ';
    out_ << "\"/>\n </LineSet>\n</Shape>\n\n";
  }

  void curve(Linetype, std::span<const Vec3>) override {}

  // A text shows on one side only, so it is written a second time, turned round in its place.
  void text(const CGmTextLine& line, Nodes nodes) override {
    constexpr double kDescent = 0.2;
    const bool bold = nodes[0].parameter != 0, italic = nodes[1].parameter != 0;
    const uint16_t align = nodes[kTextLineFontNode].parameter;
    const bool atEnd = hasFlag(align, GM_ALIGN_RIGHT), centered = !atEnd && hasFlag(align, GM_ALIGN_CENTER);
    const Vec3 along = toVec3(line.xDirection), up = toVec3(line.yDirection);

    // A named local, because the lettering holds a view of it through both rounds of the loop.
    const WideString wording = asTextList(line.text.wsz());
    Lettering text = {toVec3(line.position),     along,   normalized(cross(along, up)), length(up),
                      channelsOf(colorOf(line)), wording, familyOf(line.font.wsz())};
    text.style = bold ? (italic ? "BOLDITALIC" : "BOLD") : (italic ? "ITALIC" : "PLAIN");
    text.justifyAcross = hasFlag(align, GM_ALIGN_TOP)      ? "END"
                         : hasFlag(align, GM_ALIGN_MIDDLE) ? "MIDDLE"
                                                           : "BEGIN";
    // With no vertical flag the text is set one fifth of its height lower: letters 10 high move
    // down by 2.
    if (!hasFlag(align, GM_ALIGN_TOP | GM_ALIGN_MIDDLE | GM_ALIGN_BOTTOM)) text.position -= up * kDescent;
    for (const bool isBack : {false, true}) {
      // The back runs the other way, so its justification is swapped to cover the same stretch: a
      // text that begins at its position on the front has to end there on the back.
      text.justifyAlong = centered ? "MIDDLE" : atEnd != isBack ? "END" : "BEGIN";
      writeLettering(out_, text);
      // Turning both directions leaves the up direction as it was, so the back is not upside down.
      text.along = -text.along;
      text.normal = -text.normal;
    }
  }

 private:
  void writeAppearance() {
    const double gloss = look_.shininess / 100.0;
    out_ << " <Appearance>\n  <Material ambientIntensity=\"1.000000\" diffuseColor=\""
         << numbers(look_.color / kFullChannel, kCoarse) << "\" specularColor=\""
         << numbers({gloss, gloss, gloss}, kCoarse) << "\" shininess=\"" << Fixed{gloss, kCoarse}
         << "\" transparency=\"" << Fixed{look_.transparency / 100, kCoarse} << "\"></Material>\n";
    // A picture that is missing or cannot be decoded gives an empty text, and the plain material
    // stands alone.
    if (look_.textureId && !textures_.base64Png(*look_.textureId).empty()) {
      out_ << "  <ImageTexture url=\"data:image/png;base64," << textures_.base64Png(*look_.textureId)
           << "\"></ImageTexture>\n";
    }
    out_ << " </Appearance>\n";
  }

  void writeTextureCoordinates(const std::vector<Vec3>& coordinates) {
    if (coordinates.empty()) return;
    out_ << "  <TextureCoordinate point=\"";
    for (const Vec3 uv : coordinates) out_ << Fixed{uv.x, kFine} << ' ' << Fixed{uv.y, kFine} << ' ';
    out_ << "\">\n  </TextureCoordinate>\n";
  }

  const zmodel_datatype& model_;
  Textures textures_;
  ExportText& out_;
  // Used for patches that come before any surface(): a grey of 127.5, written as 0.50.
  SurfaceLook look_ = {.color = Vec3{0.5, 0.5, 0.5} * kFullChannel, .shininess = 50};
};

}  // namespace

int zm_write_x3d_picture(const zmodel_datatype& model, const CGmModel& picture, const X3dOptions& options,
                         ExportText& out) {
  Scene scene(model, recordOf(picture));
  if (scene.status() != kSuccess) return scene.status();
  // Has to come before bounds() and walk(), so that the viewpoint and the shapes share one origin.
  scene.center();

  if (options.html) out << kHtmlHead;
  out << "<X3D";
  if (options.width > 0) out << " width=\"" << options.width << "px\"";
  if (options.height > 0) out << " height=\"" << options.height << "px\"";
  writeViewpoint(out << ">\n<Scene>\n", model.header.viewpoint, scene.bounds());
  Shapes shapes(model, out);
  scene.walk(shapes);
  out << "</Scene>\n</X3D>\n";
  if (options.html) out << "</body>\n</html>\n";
  return kSuccess;
}

}  // namespace tervane::model
