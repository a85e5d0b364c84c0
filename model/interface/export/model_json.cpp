/*
 * Writes a picture's surface model as one JSON object. The picture becomes a Scene, which is
 * scaled and centered if asked and then walked once with Elements as its visitor. The walk
 * delivers patches, lines and texts mixed, so Elements gathers them in separate buffers and writes
 * them as arrays afterwards. Materials get their numbers on first use during the walk, so their
 * array can be written only once it is over. Connection points are read from the picture itself,
 * not from the scene.
 */
#include "foundation/numeric.h"
#include "foundation/text/format.h"
#include "geometry/core/classes/conversions.h"
#include "model/interface/export/scene.h"
#include "model/interface/export/textures.h"
#include "model/interface/export/writers.h"
#include "tervane/geometry/connection_point.h"
#include "tervane/geometry/text_nodes.h"
#include "tervane/model/model_class.h"

namespace tervane::model {
namespace {

constexpr int kPointDecimals = 6, kDirectionDecimals = 8, kSizeDecimals = 3;
constexpr double kUnscaledWithin = 0.001;
// In percent. A surface at or below this is written without "tr".
constexpr double kLeastTransparency = 0.1;
constexpr short kHighestConnectionId = 9999;

Triple<Trimmed> numbers(Vec3 values, int decimals = kPointDecimals) { return {values, decimals, ','}; }

// The zero padding keeps six digits when red is small: 0, 128, 255 gives "#0080ff".
std::string colorText(const zm_export_material& material) {
  return formatText("#%06x", material.packedColor());
}

// Two letters, horizontal then vertical. Where several flags of one direction are set, the one
// tested first wins, so right beats center and bottom beats middle. No flags at all give "LA".
std::string alignmentLetters(uint16_t flags) {
  return {hasFlag(flags, GM_ALIGN_RIGHT)    ? 'R'
          : hasFlag(flags, GM_ALIGN_CENTER) ? 'C'
                                            : 'L',
          hasFlag(flags, GM_ALIGN_BOTTOM)   ? 'B'
          : hasFlag(flags, GM_ALIGN_MIDDLE) ? 'M'
          : hasFlag(flags, GM_ALIGN_TOP)    ? 'T'
                                            : 'A'};
}

void writePoints(ExportText& out, std::span<const Vec3> points) {
  Separator comma(",");
  out << "\"pts\":[";
  for (const Vec3 point : points) out << comma() << numbers(point);
  out << ']';
}

// Sorts a scene's elements into their arrays.
class Elements final : public SceneVisitor {
 public:
  Elements(const zmodel_datatype& model, double scale) : model_(model), textures_(model, scale) {}

  // The look stays in force for the patches that follow until the next call. Its material is
  // listed here, even if no patch comes after it.
  void surface(const SurfaceLook& look) override {
    look_ = look;
    surfaceId_ = idOf(zm_export_material::ofSurface(look));
  }

  void patch(const Patch& patch) override {
    meshes_.next(",\n") << "{\n\"mtrId\":\"" << surfaceId_ << "\",\n\"faces\":[";
    Separator comma(",");
    patch.forEachFace([&](const Patch::Face& face) {
      meshes_ << comma() << face.a << ',' << face.b << ',' << face.c;
      // A quadrilateral is split along its diagonal from a to c. Vertices 0, 3, 4, 1 become 0,3,4
      // and 0,4,1, which run round in the same direction.
      if (face.d) meshes_ << ", " << face.a << ',' << face.c << ',' << *face.d;
    });
    writePoints(meshes_ << "],\n", patch.vertices);
    if (look_.hasTexture()) writeTextureCoordinates(textures_.coordinatesOn(patch, *look_.textureId));
    meshes_ << "\n}";
  }

  void polyline(Linetype linetype, std::span<const Vec3> points) override {
    // This comes before idOf, so an undrawn line adds no material to the list.
    if (linetype == GM_LINETYPE_UNDRAWN) return;
    const LineLook look = lookOfLinetype(model_, linetype);
    // Dimension lines take the colour of the dimension texts, not that of their pen.
    const Rgb color = look.isDimension ? model_.header.dimtext_color : look.color;
    lines_.next(",\n") << "{\n\"mtrId\":\""
                       << idOf(zm_export_material::ofLine(color, look.styleCode, look.width)) << "\",\n";
    writePoints(lines_, points);
    lines_ << "\n}";
  }

  // Texts carry their colour themselves. The line material made for it only serves to format the
  // colour and never enters the material list.
  void text(const CGmTextLine& line, Nodes) override {
    WideString wording = line.text.wsz();
    // Done before escaping, so a quotation mark comes out as a blank and not as an escape
    // sequence.
    std::replace(wording.begin(), wording.end(), WideChar{'"'}, WideChar{' '});
    texts_.next(",\n") << "{\n\"pt\":[" << numbers(toVec3(line.position)) << "],\n\"vx\":["
                       << numbers(toVec3(line.xDirection), kDirectionDecimals) << "],\n\"vy\":["
                       << numbers(toVec3(line.yDirection), kDirectionDecimals) << "],\n\"ag\":\""
                       << alignmentLetters(line.alignFlags) << "\",\n\"clr\":\""
                       << colorText(zm_export_material::ofLine(colorOf(line), 0, 0))
                       << "\",\n\"h\":" << Fixed{line.height, kSizeDecimals} << ",\n\"txt\":\""
                       << JsonEscaped{wording} << "\"}";
  }

  // To be called after the walk. Each array begins with its own comma because members of the
  // object already stand before it, and an array without elements is left out altogether.
  void writeArrays(ExportText& out) {
    if (!meshes_.empty()) out << ",\n\"Meshes\": [\n" << meshes_ << ']';
    if (!lines_.empty()) out << ",\n\"Lines\": [\n" << lines_ << ']';
    if (!texts_.empty()) out << ",\n\"Texts\": [\n" << texts_ << ']';
    if (materials_.all().empty()) return;
    out << ",\n\"Materials\":[\n";
    Separator separator(",\n");
    // Counts from 1 in list order, which has to match the ids that idOf has already put into the
    // elements.
    int32_t id = 0;
    for (const zm_export_material& material : materials_.all())
      writeMaterial(out << separator(), ++id, material);
    out << "\n]";
  }

 private:
  // The list counts from 0 and the JSON from 1, so the first material is "1". A material not yet
  // known is added by this call.
  std::string idOf(const zm_export_material& material) {
    return std::to_string(materials_.indexOf(material) + 1);
  }

  // Patches too degenerate to measure have no coordinates, and their mesh then has no "uvs".
  void writeTextureCoordinates(const std::vector<Vec3>& coordinates) {
    if (coordinates.empty()) return;
    Separator comma(",");
    meshes_ << ",\n\"uvs\":[";
    for (const Vec3 uv : coordinates)
      meshes_ << comma() << Trimmed{uv.x, kPointDecimals} << ',' << Trimmed{uv.y, kPointDecimals};
    meshes_ << ']';
  }

  void writeMaterial(ExportText& out, int32_t id, const zm_export_material& material) {
    out << "{\"id\":\"" << id << "\",\"clr\":\"" << colorText(material) << '"';
    if (material.kind == zm_export_material::kLine) {
      out << ",\"lty\":" << int32_t{material.parameter} << '}';
      return;
    }
    out << ",\"shi\":" << int32_t{material.parameter};
    if (material.value > kLeastTransparency) out << ",\"tr\":" << Fixed{material.value, 0};
    // A texture without a usable image leaves the material with its colour alone. The second call
    // for the text costs no further conversion, since Textures keeps the result.
    if (material.textureId > 0 && !textures_.base64Png(material.textureId).empty()) {
      out << ",\"pic\":\"data:image/png;base64," << textures_.base64Png(material.textureId) << '"';
    }
    out << '}';
  }

  const zmodel_datatype& model_;
  Textures textures_;
  MaterialList materials_;
  SurfaceLook look_;
  std::string surfaceId_;
  ExportText meshes_, lines_, texts_;
};

// Must accept the same ids as the query in writeConnections, which uses this to tell a picture
// without connection points from a failed query.
bool isExportedConnection(const gm_node& node) {
  return node.kind == GMNODE_CONNPOINT_P && node.parameter <= kHighestConnectionId;
}

void writeConnections(ExportText& out, const CGmModel& picture) {
  CGmConnectionPointArray connections;
  picture.getConnectionPoints(0, kHighestConnectionId, connections);
  if (connections.length() < 1) {
    // The list is empty too when memory ran out.
    const Nodes nodes = nodesOf(recordOf(picture));
    // The picture holds a point that the list should have had, so the shortage is reported instead
    // of an export that silently lacks its connections.
    if (std::any_of(nodes.begin(), nodes.end(), isExportedConnection)) throw std::bad_alloc();
    return;
  }
  out << ",\n\"Connections\": [";
  Separator comma(",");
  for (int i = 0; i < connections.length(); ++i) {
    const CGmConnectionPoint& connection = *connections.cpAt(i);
    Vec3 sizes;
    connection.getDimensions(sizes.x, sizes.y, sizes.z);
    out << comma() << "\n{\n\"id\":" << int32_t{connection.id()} << ",\n\"pc\":["
        << numbers(toVec3(connection.pt())) << "],\n\"vx\":["
        << numbers(normalized(toVec3(connection.direction())), kDirectionDecimals) << "],\n\"vz\":["
        << numbers(normalized(toVec3(connection.normal())), kDirectionDecimals) << "],\n\"size\":["
        << numbers(sizes, kSizeDecimals) << "]}";
  }
  out << ']';
}

}  // namespace

// On a status other than kSuccess nothing has been written to `out`.
int zm_write_model_json(const zmodel_datatype& model, const CGmModel& picture, const JsonOptions& options,
                        ExportText& out) {
  Scene scene(model, recordOf(picture));
  if (scene.status() != kSuccess) return scene.status();
  // A factor such as 1.0005 counts as exactly 1. The textures get this same value, so their sizes
  // stay in step with the geometry.
  const double scale = std::abs(options.scale - 1) <= kUnscaledWithin ? 1 : options.scale;
  if (scale != 1) scene.scale(scale);
  if (hasFlag(options.flags, CZmodel::jsonCentered)) scene.center();
  // Measured after scaling and centering, so that it describes the coordinates that are written.
  const ModelBounds box = scene.bounds();

  const zm_model_header& header = model.header;
  out << "{\n\"dataFormat\":\"ZmodelJson\",\n\"dataVersion\":201906";
  if (!header.name.empty()) out << ",\n\"name\":\"" << JsonEscaped{header.name} << '"';
  if (!header.description.empty()) out << ",\n\"desc\":\"" << JsonEscaped{header.description} << '"';
  // The distance from the origin to the farther of the box's two extreme corners: (-3, -4, 0) and
  // (1, 2, 2) lie 5 and 3 away, which gives 5.
  out << ",\n\"bbr\":" << Trimmed{std::max(length(box.low), length(box.high)), kDirectionDecimals};
  out << ",\n\"vp\":[" << numbers(header.viewpoint) << ']';

  Elements elements(model, scale);
  scene.walk(elements);
  elements.writeArrays(out);
  if (hasFlag(options.flags, CZmodel::jsonConnectionPoints)) writeConnections(out, picture);
  out << "}\n";
  return kSuccess;
}

}  // namespace tervane::model
