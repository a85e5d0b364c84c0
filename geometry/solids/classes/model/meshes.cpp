// CGmModel: grids that are given point by point. A grid's header rides on the parameters of its first nodes,
// so those are appended at once, as placeholders that the first points then fill.

#include "geometry/core/nodes/writers/meshes.h"
#include "geometry/core/classes/conversions.h"
#include "geometry/core/nodes/node_writer.h"

using namespace tervane;

namespace {

constexpr int kColorMeshHeaderNodes = 3;
constexpr int kLeastGridPoints = 4;
constexpr int kFullShininess = 100;
constexpr int kFullChannel = 255;

// Checks the size, then appends the header in one guarded write. 2 by 2 and 1 by 4 both reach the
// least 4 points, 1 by 3 does not; testing rows first keeps -2 by -2 from passing with its product
// of 4.
bool beginGrid(gm_model& model, int rows, int columns, std::initializer_list<gm_node> header) {
  if (rows < 1 || rows * columns < kLeastGridPoints) return false;
  return writeTo(&model, [&](NodeWriter& out) {
           out.reserve(rows * columns);
           out.add(Nodes(header.begin(), header.size()));
         }) == kSuccess;
}

gm_node placeholder(int parameter) {
  return makeNode(GMNODE_MESH_TMPPOINT, static_cast<uint16_t>(parameter));
}
bool isPlaceholder(const gm_node& node) { return node.kind == GMNODE_MESH_TMPPOINT; }
// The old parameter is read before the node is overwritten, so the header value it carries
// survives.
void fill(gm_node& node, uint16_t kind, Vec3 payload) { node = makeNode(kind, node.parameter, payload); }

double channel(int value) { return std::clamp(value, 0, kFullChannel); }

}  // namespace

bool CGmModel::addMesh(short rows, short columns, short gmLinetype, int flags) {
  return beginGrid(model_, rows, columns,
                   {placeholder(gmLinetype), placeholder(rows), placeholder(columns), placeholder(flags)});
}

bool CGmModel::addMeshPoint(const CGmPoint& p) {
  const std::span<gm_node> nodes = nodesOf(model_);
  // Searches from the oldest of the last nodes forward, so points fill the header in the order
  // given. Filling adds no node, which keeps the window in place until no placeholder is left.
  for (size_t back = std::min<size_t>(nodes.size(), MeshHeader::kNodeCount); back > 0; --back) {
    gm_node& node = nodes[nodes.size() - back];
    if (!isPlaceholder(node)) continue;
    fill(node, back == MeshHeader::kNodeCount ? GMNODE_MESH_STARTPOINT : GMNODE_MESH_MIDPOINT, toVec3(p));
    return true;
  }
  return appendNode(GMNODE_MESH_MIDPOINT, 0, p);
}

bool CGmModel::addColorMesh(short rows, short columns, short shininess, int) {
  // The first node has its final kind from the start, as it needs only a position; the other two
  // still wait as placeholders.
  return beginGrid(model_, rows, columns,
                   {makeNode(GMNODE_CMESH_STARTPOINT, rows), placeholder(columns),
                    placeholder(std::clamp<int>(shininess, 0, kFullShininess))});
}

bool CGmModel::addColorMeshPoint(const CGmPoint& p, short r, short g, short b) {
  if (model_.count < kColorMeshHeaderNodes) return false;
  const Vec3 color{channel(r), channel(g), channel(b)};
  const std::span<gm_node> tail = nodesOf(model_).last(kColorMeshHeaderNodes);

  // Two placeholders left mean this is the first point: its position goes into the start node and
  // its color into the second.
  if (isPlaceholder(tail[1]) && isPlaceholder(tail[2])) {
    if (tail[0].kind != GMNODE_CMESH_STARTPOINT) return false;
    setVector(tail[0], toVec3(p));
    fill(tail[1], GMNODE_VERTEX_COLOR, color);
    return true;
  }
  // The second point puts its position into the last placeholder and appends its color; later
  // points append both. The node count thus runs 3, 4, 6, 8.
  if (isPlaceholder(tail[2])) {
    fill(tail[2], GMNODE_CMESH_POINT, toVec3(p));
  } else if (!appendNode(GMNODE_CMESH_POINT, 0, p)) {
    return false;
  }
  return appendNode(GMNODE_VERTEX_COLOR, 0, toVector(color));
}
