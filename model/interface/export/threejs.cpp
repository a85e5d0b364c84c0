/*
 * Writes a picture as a three.js JSON scene: a list of geometries, then the materials, then one
 * object tree that refers to both by UUID. A scene walk calls Elements back with surface looks,
 * patches, polylines and texts. Geometries go straight to the output during the walk, whereas
 * objects and materials gather in members, since their sections come later in the text. The walk
 * must therefore end before writeMaterials() and objects() are used.
 */
#include "foundation/numeric.h"
#include "foundation/uuid.h"
#include "geometry/core/classes/conversions.h"
#include "model/interface/export/scene.h"
#include "model/interface/export/writers.h"
#include "tervane/model/model_class.h"

namespace tervane::model {
namespace {

constexpr int kDecimals = 6;
constexpr double kLeastTransparency = 0.5;
constexpr int32_t kGreyStep = 0x010101;

std::string zm_uuid_text() {
  std::string text = formatUuid(createUuid().value_or(Uuid{}));
  for (char& c : text) c = toAsciiUpper(c);
  return text;
}

void writeMaterial(ExportText& out, std::string_view uuid, const zm_export_material& material) {
  out << "{\n\"uuid\":\"" << uuid << "\",\n";
  if (material.kind == zm_export_material::kLine) {
    out << "\"type\":\"LineBasicMaterial\",\n\"color\":\"" << material.packedColor()
        << "\",\n\"depthFunc\":3,\n\"depthTest\":true,\n\"depthWrite\":true\n}";
    return;
  }
  // Turns a percentage into a grey level, rounded and held to 0 to 255. A parameter of 50 gives
  // 127.5 + 0.5 = 128, and 128 * 0x010101 = 8421504 puts that level into red, green and blue
  // alike.
  const int32_t gloss = std::clamp(truncateTo(std::floor(material.parameter * 255.0 / 100 + 0.5)), 0, 255);
  // A transparency below half a percent still lowers the opacity but keeps the transparent flag
  // off: 0.4 gives opacity 0.996 and false, 30 gives 0.7 and true.
  out << "\"type\":\"MeshPhongMaterial\",\n\"color\":\"" << material.packedColor()
      << "\",\n\"ambient\":\"16777215\",\n\"side\":2,\n\"emissive\":0,\n\"specular\":\"" << gloss * kGreyStep
      << "\",\n\"opacity\":\"" << Fixed{1 - material.value / 100.0, kDecimals}
      << "\",\n\"transparent\":" << (material.value < kLeastTransparency ? "false" : "true")
      << ",\n\"wireframe\":false\n}";
}

// Every element is a geometry and the object that shows it, whose matrix turns the model's Z up into Y.
class Elements final : public SceneVisitor {
 public:
  Elements(const zmodel_datatype& model, double scale, ExportText& geometries)
      : model_(model), scale_(scale), geometries_(geometries) {}

  const ExportText& objects() const { return objects_; }

  // Holds for the patches that follow, until the next look; patch() writes this id as their
  // material.
  void surface(const SurfaceLook& look) override {
    surfaceUuid_ = uuidOf(zm_export_material::ofSurface(look));
  }

  void patch(const Patch& patch) override {
    const std::string uuid = zm_uuid_text();
    geometries_ << separator_() << "{\n\"version\": 4,\n\"uuid\": \"" << uuid
                << "\",\n\"type\": \"Geometry\",\n\"data\": {\n\"faces\": [";
    Separator comma(", ");
    const auto writeTriangle = [&](int32_t a, int32_t b, int32_t c) {
      geometries_ << comma() << "0, " << a << ", " << b << ", " << c;
    };
    patch.forEachFace([&](const Patch::Face& face) {
      writeTriangle(face.a, face.b, face.c);
      // A face with four corners is cut along a-c, so corners 0, 1, 2, 3 give the triangles 0, 1,
      // 2 and 0, 2, 3, which both turn the same way.
      if (face.d) writeTriangle(face.a, face.c, *face.d);
    });
    geometries_ << "],\n";
    writeVertices(patch.vertices);
    geometries_ << ",\n\"normals\": [],\n\"uvs\": []\n}}";

    // The matrix is listed by columns and maps (x, y, z) to (x, z, -y), so (1, 2, 3) is shown at
    // (1, 3, -2). writeLine() repeats it and has to stay in step.
    objects_.next(",\n") << "{\n\"uuid\": \"" << zm_uuid_text()
                         << "\",\n\"type\": \"Mesh\",\n\"name\": \"mesh\",\n"
                         << "\"matrix\": [1, 0, 0, 0, 0, 0, -1, 0, 0, 1, 0, 0, 0, 0, 0, 1],\n"
                         << "\"geometry\": \"" << uuid << "\",\n\"material\": \"" << surfaceUuid_ << "\"\n}";
  }

  void polyline(Linetype linetype, std::span<const Vec3> points) override {
    const LineLook look = lookOfLinetype(model_, linetype);
    writeLine(points,
              textUuid_.empty() ? uuidOf(zm_export_material::ofLine(look.color, 0, look.width)) : textUuid_);
  }

  // Drawn in the stroke font, whose lines and circles come back to polyline().
  void text(const CGmTextLine& line, Nodes) override {
    CGmModel strokes;
    if (!line.buildStrokeModel(strokes, 1)) throw std::bad_alloc();
    // Must be set before the walk: while it is not empty, polyline() uses it in place of the
    // material of the line type. Clearing it afterwards brings the line types back.
    textUuid_ = uuidOf(zm_export_material::ofLine(colorOf(line), 0, 0));
    walkScene(recordOf(strokes), model_.header.solid_resolution, *this);
    textUuid_.clear();
  }

  void writeMaterials(ExportText& out) const {
    if (uuids_.empty()) return;
    out << "\"materials\": [\n";
    Separator separator(",\n");
    for (size_t i = 0; i < uuids_.size(); ++i)
      writeMaterial(out << separator(), uuids_[i], materials_.all()[i]);
    out << "],\n";
  }

 private:
  std::string uuidOf(const zm_export_material& material) {
    // An index equal to the number of ids means that the material is new to the list. Both lists
    // grow here and nowhere else, so uuids_[i] belongs to materials_.all()[i], which
    // writeMaterials() relies on.
    const int32_t index = materials_.indexOf(material);
    if (index == std::ssize(uuids_)) uuids_.push_back(zm_uuid_text());
    return uuids_[index];
  }

  // The scale enters here alone, for patches and lines alike; the matrices carry none.
  void writeVertices(std::span<const Vec3> points) {
    Separator comma(",");
    geometries_ << "\"vertices\": [";
    for (const Vec3 point : points) geometries_ << comma() << Triple<Fixed>{point * scale_, kDecimals, ','};
    geometries_ << ']';
  }

  void writeLine(std::span<const Vec3> points, std::string_view material) {
    const std::string uuid = zm_uuid_text();
    geometries_ << separator_() << "{\n\"version\":4,\n\"uuid\":\"" << uuid
                << "\",\n\"type\":\"Geometry\",\n\"data\":{\n";
    writeVertices(points);
    geometries_ << ",\n\"normals\":[],\"faces\":[]\n}}";

    objects_.next(",\n") << "{\n\"uuid\":\"" << zm_uuid_text() << "\",\n\"type\":\"Line\",\n"
                         << "\"matrix\":[1,0,0,0,0,0,-1,0,0,1,0,0,0,0,0,1],\n"
                         << "\"geometry\":\"" << uuid << "\",\n\"material\":\"" << material << "\"\n}";
  }

  const zmodel_datatype& model_;
  double scale_;
  ExportText& geometries_;
  Separator separator_{",\n"};
  ExportText objects_;
  MaterialList materials_;
  std::vector<std::string> uuids_;
  std::string surfaceUuid_;
  std::string textUuid_;  // while a text is drawn
};

}  // namespace

int zm_write_threejs_picture(const zmodel_datatype& model, const CGmModel& picture,
                             const JsonOptions& options, ExportText& out) {
  // A scene that fails returns its status before anything is written to the output.
  Scene scene(model, recordOf(picture));
  if (scene.status() != kSuccess) return scene.status();
  if (hasFlag(options.flags, CZmodel::jsonCentered)) scene.center();

  out << "{\n\"metadata\": {\"version\": 4.4, \"type\": \"Object\", \"generator\": "
         "\"Halvern\"},\n\"geometries\": [\n";
  Elements elements(model, options.scale, out);
  scene.walk(elements);
  elements.writeMaterials(out << "],\n");
  out << "\"object\": {\n\"uuid\": \"" << zm_uuid_text() << "\",\n\"type\": \"Object\",\n\"name\": \""
      << JsonEscaped{model.header.name}
      << "\",\n\"matrix\": [1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1],\n\"children\": [\n"
      << elements.objects() << "]\n}\n}\n";
  return kSuccess;
}

}  // namespace tervane::model
