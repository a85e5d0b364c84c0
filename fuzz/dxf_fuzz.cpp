// The DXF writers, member by member, on any numbers: the drawing stays a sequence of groups whose numbers a
// reader can take, and a member that refuses an entity writes nothing of it.
//
// The input is the shorthand of the geometry targets: a few values for the drawing's settings, then for each
// call a member byte and what that member takes.

#include <algorithm>
#include <charconv>
#include <sstream>
#include <string>

#include "fuzz/shorthand.h"
#include "geometry/core/nodes/node.h"
#include "tervane/geometry/dxf.h"
#include "tervane/geometry/node_kinds.h"
#include "tests/support/byte_stream.h"

namespace tervane {
namespace {

using fuzz::require;

// Counts are taken modulo the last two, so a polyline gets at most 11 vertices and a model at most
// 23 nodes.
constexpr int kMostCalls = 64, kMostVertices = 12, kMostNodes = 24;
// WALLS is the layer that beginDrawing adds to the table; "unknown" is never added.
constexpr const char* kLayers[] = {nullptr, "0", "WALLS", "unknown"};
constexpr const char* kStyles[] = {nullptr, "Arial", "missing"};
// A line break written as it stands would split a value over two lines and shift each pair after
// it, which requireReadable relies on.
constexpr const char* kTexts[] = {"A", "two\r\nlines", "tab\there", "\xC4", ""};
constexpr uint16_t kModelKinds[] = {
    GMNODE_PLINE_STARTPOINT, GMNODE_PLINE_MIDPOINT,  GMNODE_PLINE_ENDPOINT,   GMNODE_ARC_CENTER,
    GMNODE_ARC_NORMAL,       GMNODE_ARC_BASEAXIS,    GMNODE_ARC_PARAMS,       GMNODE_CIRCLE_CENTER,
    GMNODE_CIRCLE_NORMAL,    GMNODE_CIRCLE_RADIUS,   GMNODE_TXTLINE_POS,      GMNODE_TXTLINE_XDIR,
    GMNODE_TXTLINE_YDIR,     GMNODE_TXTLINE_COLOR,   GMNODE_TXTLINE_FONT,     GMNODE_TXTLINE_BUF,
    GMNODE_DIMTXT_NORMAL,    GMNODE_TXT_WBUF,        GMNODE_PFACE_STARTPOINT, GMNODE_PFACE_MIDPOINT,
    GMNODE_PFACE_ENDPOINT,   GMNODE_MESH_STARTPOINT, GMNODE_MESH_MIDPOINT,    GMNODE_MESH_ENDPOINT,
    GMNODE_SURFACE_HEADER,   GMNODE_SURFACE_NORMAL,  GMNODE_SURFACE_POINT,    GMNODE_SURFACE_COLOR,
    GMNODE_LAYER_NMB};

// The remainder turns any byte into a valid index: with four layers, byte 6 picks kLayers[2],
// WALLS.
template <class Item, size_t n>
Item pick(fuzz::Shorthand& input, const Item (&items)[n]) {
  return items[input.take<uint8_t>() % n];
}

/// What any member may take; each call reads all of it, in this order.
struct Arguments {
  const char* layer;
  short color;
  int32_t owner;
  Vec3 p[4];
  double v[3];
  uint8_t flags, align;
};

/// A float as near as there is, where a cast could be undefined.
float nearestFloat(double value) {
  // A finite double beyond float's range must not be cast, so 1e300 becomes the largest float.
  // Infinities and NaN have float counterparts and go through unclamped.
  constexpr double kLargest = std::numeric_limits<float>::max();
  return static_cast<float>(std::isfinite(value) ? std::clamp(value, -kLargest, kLargest) : value);
}

class Calls {
 public:
  Calls(CGmDxf& dxf, fuzz::Shorthand& input, int32_t block) : dxf_(dxf), in_(input), block_(block) {}

  // Makes one call. All arguments are read before the switch, used or not, so each member takes
  // the same bytes up to there; only polylines, meshes and models read more.
  void next() {
    enum Member {
      kLine,
      kArc,
      kCircle,
      kEllipse,
      kPolyline,
      kMesh,
      kFace,
      kSolid,
      kText,
      kInsert,
      kModel,
      kCount
    };
    // The order of the enum is part of the input format: a member put in between changes what
    // existing inputs mean.
    const auto member = static_cast<Member>(in_.take<uint8_t>() % kCount);
    // Read afresh for each call, because the caller may change sections in between.
    length_ = dxf_.stream().dataLen();
    // Braces evaluate from left to right, which fixes the order of the bytes. The color runs from
    // 1 to 256; an even owner byte gives 0, an odd one the block.
    Arguments a{pick(in_, kLayers), static_cast<short>(in_.take<uint8_t>() + 1),
                in_.take<uint8_t>() % 2 == 0 ? 0 : block_};
    for (Vec3& point : a.p) point = in_.point();
    for (double& value : a.v) value = in_.value();
    a.flags = in_.take<uint8_t>();
    a.align = in_.take<uint8_t>();
    const auto p = [&](int i) { return a.p[i].data(); };
    const auto& [layer, color, owner, points, v, flags, align] = a;

    switch (member) {
      case kLine: return entity(dxf_.line(owner, layer, p(0), p(1), color));
      case kArc: return entity(dxf_.arc(owner, layer, p(0), p(1), v[0], v[1], v[2], color));
      case kCircle: return entity(dxf_.circle(owner, layer, p(0), p(1), v[0], color));
      case kEllipse: return entity(dxf_.ellipse(owner, layer, p(0), p(1), p(2), v[0], v[1], v[2], color));
      case kPolyline: return vertices(dxf_.beginPolyLine(owner, layer, flags, color), false);
      case kMesh:
        // One byte serves three arguments: flags 27 gives 3, 2 and 1.
        return vertices(dxf_.beginPolyMesh(owner, layer, flags % 4, flags / 4 % 4, flags / 16 % 2, 0, color),
                        true);
      case kFace: return entity(dxf_.face3d(owner, layer, p(0), p(1), p(2), p(3), flags % 16, color));
      case kSolid: return entity(dxf_.solid2d(owner, layer, p(0), p(1), p(2), p(3), color));
      case kText:
        // Flags are split again here: 72 gives no style (72 % 3 = 0), passes the third point (9 %
        // 4 = 1) and picks the text with the tab (72 / 32 = 2).
        return entity(dxf_.text(owner, layer, kStyles[flags % std::size(kStyles)], p(0), p(1),
                                flags / 8 % 4 == 0 ? nullptr : p(2), nearestFloat(v[0]), align,
                                kTexts[flags / 32 % std::size(kTexts)]));
      case kInsert: return entity(dxf_.insert(owner, layer, block_, p(0), p(1), v[0], color));
      case kModel: return model(owner, layer, color, flags);
      case kCount: break;
    }
  }

 private:
  /// A refused entity leaves no trace.
  void entity(int result) {
    // The length must stay put only on -1; a call that returns 0 need not have written anything.
    // The new length is then the base for the next vertex.
    require(result == 0 || result == -1);
    if (result != 0) require(dxf_.stream().dataLen() == length_);
    length_ = dxf_.stream().dataLen();
  }

  // The length is taken again after the begin call, so that what it wrote isn't charged to the
  // first vertex. The closing call is held to the same rule as a vertex.
  void vertices(int32_t polyline, bool isMesh) {
    require(polyline > 0);
    length_ = dxf_.stream().dataLen();
    for (int left = in_.take<uint8_t>() % kMostVertices; left > 0; --left) {
      const Vec3 vertex = in_.point();
      entity(isMesh ? dxf_.polyMeshVertex(polyline, vertex.data(), 0)
                    : dxf_.polyLineVertex(polyline, vertex.data(), 0));
    }
    entity(dxf_.endPolyLine(polyline, 0));
  }

  // Appends nodes of unrelated kinds, so runs may lack a start or an end. Unlike the single
  // entities, the model may not be refused: anything but 0 stops the run. Modes 13 splits into
  // layer mode 1, color mode 2 and flags 1.
  void model(int32_t owner, const char* layer, short color, uint8_t modes) {
    OwnedModel nodes;
    for (int left = in_.take<uint8_t>() % kMostNodes; left > 0; --left) {
      const uint16_t kind = pick(in_, kModelKinds), parameter = in_.take<uint8_t>();
      const gm_node node = makeNode(kind, parameter, in_.point());
      gm_model_append_node(&nodes, &node);
    }
    const auto layerMode = static_cast<short>(modes % 2), colorMode = static_cast<short>(modes / 2 % 4),
               flags = static_cast<short>(modes / 8 % 2);
    require(dxf_.writeGmModel(owner, layer, layerMode, color, colorMode, flags, &nodes) == 0);
  }

  CGmDxf& dxf_;
  fuzz::Shorthand& in_;
  int32_t block_;
  // Initialized through dxf_, so it has to be declared after it.
  int32_t length_ = dxf_.stream().dataLen();
};

// Writes everything up to an open block definition and returns the block's number, which later
// calls use as owner and as the block to insert.
int32_t beginDrawing(CGmDxf& dxf, fuzz::Shorthand& input) {
  dxf.beginDxf();
  // Separate declarators are evaluated in order; as arguments of one call, the two reads could
  // happen in either order.
  const Vec3 view = input.point(), up = input.point();
  dxf.setViewDirections(view.data(), up.data());
  const float widthFactor = nearestFloat(input.value()), heightFactor = nearestFloat(input.value());
  dxf.createTextStyle("Arial", "Arial.ttf", widthFactor, heightFactor);
  dxf.setDefaultTextStyle("Arial");
  dxf.setDimTextStyle("Arial", input.value());
  dxf.setDimTextHeight(input.value());
  dxf.setDimTextArrowLength(input.value());
  dxf.headerSection(kOrigin.data(), Vec3{100, 100, 0}.data(), 1);
  dxf.beginTablesSection();
  dxf.beginLayerTable();
  dxf.addLayerTableRec("WALLS", nullptr, 7, 1);
  dxf.endLayerTable();
  dxf.endTablesSection();
  dxf.beginBlocksSection(1);
  const int32_t block = dxf.registerBlock("BLOCK");
  dxf.endBlockRegistration();
  dxf.beginBlockDefinition(block, kOrigin.data(), "0");
  return block;
}

// Other codes, such as 8 or 62, only have their number checked, not their value.
bool holdsReal(int code) { return (code >= 10 && code <= 59) || (code >= 210 && code <= 239); }

/// Pairs of lines, a group code and its value; reals that any reader takes.
void requireReadable(const std::string& drawing) {
  std::istringstream lines(drawing);
  for (std::string code, value; std::getline(lines, code);) {
    require(std::getline(lines, value).good() || lines.eof());
    int number = -1;
    // The code must fill its line: from_chars skips no blanks, so a leading space or a trailing
    // carriage return fails.
    const auto [end, error] = std::from_chars(code.data(), code.data() + code.size(), number);
    require(error == std::errc() && end == code.data() + code.size());
    if (!holdsReal(number)) continue;
    // Leading blanks are allowed before a real, but a value of blanks alone is not.
    const size_t start = value.find_first_not_of(' ');
    require(start != std::string::npos);
    double real = 0;
    const auto parsed = std::from_chars(value.data() + start, value.data() + value.size(), real);
    // from_chars also accepts "inf" and "nan", hence the separate test for a finite number.
    require(parsed.ec == std::errc() && parsed.ptr == value.data() + value.size() && std::isfinite(real));
  }
}

}  // namespace
}  // namespace tervane

// Opens a drawing, lets Calls write to it until the input or the call limit ends, then parses the
// whole text. Checks on single calls happen along the way in Calls.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
  using namespace tervane;
  fuzz::Shorthand input(bytes, size);
  CGmDxf dxf;
  const int32_t block = beginDrawing(dxf, input);
  Calls calls(dxf, input, block);
  for (int call = 0; call < kMostCalls && !input.atEnd(); ++call) {
    // Calls 0 to 31 write while the block definition is open, calls from 32 on in the entities
    // section.
    if (call == kMostCalls / 2) {
      dxf.endBlockDefinition(block);
      dxf.endBlocksSection();
      dxf.beginEntitiesSection();
    }
    calls.next();
  }
  dxf.endEntitiesSection();
  requireReadable(test::textOf(dxf.stream()));
  return 0;
}
