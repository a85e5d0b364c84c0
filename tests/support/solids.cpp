#include "tests/support/solids.h"

#include "tervane/geometry/coordinate_systems.h"
#include "tervane/geometry/model_transforms.h"

namespace tervane::test {
namespace {

constexpr int kSegmentsPerTurn = 360;

Frame frameOf(const gm_eyeinfo& eye) {
  const auto column = [&](int c) { return Vec3{eye.cs[0][c], eye.cs[1][c], eye.cs[2][c]}; };
  return {kOrigin, column(0), column(1), column(2)};
}

OwnedModel built(int (*create)(const gm_model*, gm_model*, uint32_t), const gm_model& solids,
                 uint32_t options) {
  OwnedModel out;
  EXPECT_EQ(create(&solids, &out, options), 0);
  return out;
}

OwnedModel seen(int (*create)(const gm_model*, const gm_eyeinfo*, gm_model*, uint32_t),
                const gm_model& solids, Vec3 view, uint32_t options) {
  const gm_eyeinfo eye = eyeLooking(view);
  OwnedModel out;
  EXPECT_EQ(create(&solids, &eye, &out, options), 0);
  return out;
}

// The points among the nodes from `first` on, as long as their kinds lie in a range.
Face pointsFrom(Nodes nodes, size_t first, uint16_t lowest, uint16_t highest, uint16_t skipped = 0) {
  Face points;
  for (size_t i = first; i < nodes.size() && nodes[i].kind >= lowest && nodes[i].kind <= highest; ++i) {
    if (nodes[i].kind != skipped) points.push_back(vectorOf(nodes[i]));
  }
  return points;
}

void addGrid(std::vector<Face>& faces, const Face& points, size_t rows, size_t columns, bool wrapped) {
  ASSERT_GE(points.size(), rows * columns);
  for (size_t row = 0; row + 1 < rows; ++row) {
    for (size_t column = 0; column + (wrapped ? 0 : 1) < columns; ++column) {
      const size_t a = row * columns + column, b = row * columns + (column + 1) % columns;
      faces.push_back({points[a], points[b], points[b + columns], points[a + columns]});
    }
  }
}

void addPatch(std::vector<Face>& faces, Nodes nodes, size_t header) {
  enum { kWrappedGrid = 2, kWrappedFlatGrid = 4, kFan = 5, kClosedFan = 6 };
  const int type = nodes[header].parameter;
  const Face points =
      pointsFrom(nodes, header + 1, GMNODE_SURFACE_NORMAL, GMNODE_SURFACE_POINT, GMNODE_SURFACE_NORMAL);
  if (type != kFan && type != kClosedFan) {
    return addGrid(faces, points, static_cast<size_t>(nodes[header].x), static_cast<size_t>(nodes[header].y),
                   type == kWrappedGrid || type == kWrappedFlatGrid);
  }
  for (size_t i = 2; i < points.size(); ++i) faces.push_back({points[0], points[i - 1], points[i]});
  if (type == kClosedFan && points.size() > 2) faces.push_back({points[0], points.back(), points[1]});
}

Vec3 areaVector(const Face& face) {
  Vec3 sum;
  for (size_t i = 2; i < face.size(); ++i) sum += cross(face[i - 1] - face[0], face[i] - face[0]) / 2;
  return sum;
}

bool coversXy(const Face& face, Vec3 p) {
  bool inside = false;
  for (size_t i = 0, j = face.size() - 1; i < face.size(); j = i++) {
    const Vec3 a = face[i], b = face[j];
    if ((a.y > p.y) != (b.y > p.y) && p.x < a.x + (b.x - a.x) * (p.y - a.y) / (b.y - a.y)) inside = !inside;
  }
  return inside;
}

struct Extent {
  Vec3 low{1e300, 1e300, 1e300}, high = -low;

  void add(Vec3 p) {
    low = minimum(low, p);
    high = maximum(high, p);
  }
};

void addEllipse(std::vector<Segment>& segments, const gm_node& center, Vec3 major, Vec3 minor, double from,
                double to) {
  if (to <= from) to += kTwoPi;
  const auto at = [&](double t) { return vectorOf(center) + major * std::cos(t) + minor * std::sin(t); };
  const int steps = 1 + static_cast<int>((to - from) / kTwoPi * kSegmentsPerTurn);
  for (int i = 0; i < steps; ++i)
    segments.push_back(
        {at(from + (to - from) * i / steps), at(from + (to - from) * (i + 1) / steps), center.parameter});
}

}  // namespace

gm_eyeinfo eyeLooking(Vec3 direction) {
  gm_eyeinfo eye;
  gm_eyeinfo_init(&eye, direction.data(), lengthSquaredXy(direction) > 0 ? kAxisZ.data() : kAxisY.data());
  return eye;
}

OwnedModel faceModelOf(const gm_model& solids, uint32_t options) {
  return built(gm_model_create_facemodel, solids, options);
}
OwnedModel meshModelOf(const gm_model& solids, uint32_t options) {
  return built(gm_model_create_meshmodel, solids, options);
}
OwnedModel surfaceModelOf(const gm_model& solids, uint32_t options) {
  return built(gm_model_create_surfacemodel, solids, options);
}
OwnedModel edgesOf(const gm_model& solids, Vec3 view, uint32_t options) {
  return seen(gm_model_create_edgepic, solids, view, options);
}
OwnedModel shadowOf(const gm_model& solids, Vec3 view, uint32_t options) {
  return seen(gm_model_create_shadow, solids, view, options);
}

std::vector<Face> facesOf(const gm_model& representation) {
  constexpr uint16_t kWrappedMesh = 0x40;
  const Nodes nodes = nodesOf(representation);
  std::vector<Face> faces;
  for (size_t i = 0; i < nodes.size(); ++i) {
    switch (nodes[i].kind) {
      case GMNODE_PFACE_STARTPOINT:
        faces.push_back(pointsFrom(nodes, i + 1, GMNODE_PFACE_MIDPOINT, GMNODE_PFACE_ENDPOINT));
        faces.back().insert(faces.back().begin(), vectorOf(nodes[i]));
        break;
      case GMNODE_MESH_STARTPOINT: {
        Face points = pointsFrom(nodes, i + 1, GMNODE_MESH_MIDPOINT, GMNODE_MESH_ENDPOINT);
        points.insert(points.begin(), vectorOf(nodes[i]));
        addGrid(faces, points, nodes[i + 1].parameter, nodes[i + 2].parameter,
                (nodes[i + 3].parameter & kWrappedMesh) != 0);
        break;
      }
      case GMNODE_SURFACE_HEADER: addPatch(faces, nodes, i); break;
      case GMNODE_SHADOW_BBOX_MAX:
        faces.push_back(pointsFrom(nodes, i + 1, GMNODE_SHADOW_POINT, GMNODE_SHADOW_POINT));
        break;
      default: break;
    }
  }
  return faces;
}

double areaOf(const gm_model& representation) {
  double area = 0;
  for (const Face& face : facesOf(representation)) area += length(areaVector(face));
  return area;
}

double enclosedVolume(const gm_model& representation) {
  double volume = 0;
  for (const Face& face : facesOf(representation)) volume += dot(face.front(), areaVector(face)) / 3;
  return volume;
}

double shadowMismatch(const gm_model& solids, Vec3 view, uint32_t options) {
  constexpr int kSamples = 40;
  const Frame frame = frameOf(eyeLooking(view));
  // For each face, the sample points that it covers are marked with its side's bit.
  std::vector<Face> sides[] = {facesOf(faceModelOf(solids, options)),
                               facesOf(shadowOf(solids, view, options))};
  Extent extent;
  for (auto& faces : sides) {
    for (Face& face : faces) {
      for (Vec3& corner : face) extent.add(corner = frame.toLocal(corner));
    }
  }
  const Vec3 cell = (extent.high - extent.low) / kSamples;
  if (!(std::min(cell.x, cell.y) > 1e-9)) return 0;
  int covered[kSamples + 1][kSamples + 1] = {};
  for (int side = 0; side < 2; ++side) {
    for (const Face& face : sides[side]) {
      Extent box;
      for (const Vec3 corner : face) box.add(corner - extent.low);
      for (int x = static_cast<int>(box.low.x / cell.x); x <= box.high.x / cell.x; ++x) {
        for (int y = static_cast<int>(box.low.y / cell.y); y <= box.high.y / cell.y; ++y) {
          if (coversXy(face, extent.low + Vec3{cell.x * (x + 0.47), cell.y * (y + 0.52), 0}))
            covered[x][y] |= 1 << side;
        }
      }
    }
  }
  int byAny = 0, byOne = 0;
  for (const auto& column : covered) {
    for (const int bits : column) {
      byAny += bits != 0;
      byOne += bits == 1 || bits == 2;
    }
  }
  return byAny > 0 ? 1.0 * byOne / byAny : 0;
}

int countOf(const gm_model& model, uint16_t kind) {
  const Nodes nodes = nodesOf(model);
  return static_cast<int>(
      std::count_if(nodes.begin(), nodes.end(), [&](const gm_node& node) { return node.kind == kind; }));
}

std::vector<Segment> segmentsOf(const gm_model& edges) {
  const Nodes nodes = nodesOf(edges);
  std::vector<Segment> segments;
  for (size_t i = 0; i + 1 < nodes.size(); ++i) {
    const gm_node& node = nodes[i];
    const Vec3 next = vectorOf(nodes[i + 1]);
    if (node.kind == GMNODE_PLINE_STARTPOINT || node.kind == GMNODE_PLINE_MIDPOINT) {
      segments.push_back({vectorOf(node), next, node.parameter});
    } else if (node.kind == GMNODE_CIRCLE_CENTER) {
      const Vec3 major = unit(cross(next, std::abs(next.x) < 0.5 ? kAxisX : kAxisY)) * nodes[i + 2].x;
      addEllipse(segments, node, major, cross(next, major), 0, kTwoPi);
    } else if (node.kind == GMNODE_ARC_CENTER) {
      const Vec3 major = vectorOf(nodes[i + 2]), range = vectorOf(nodes[i + 3]);
      addEllipse(segments, node, major, cross(next, major) * range.z, range.x, range.y);
    }
  }
  return segments;
}

double lengthOf(const gm_model& edges, Linetype linetype) {
  double sum = 0;
  for (const Segment& segment : segmentsOf(edges))
    sum += segment.linetype == linetype ? length(segment.to - segment.from) : 0;
  return sum;
}

testing::AssertionResult survivesTruncation(const gm_model& solids) {
  const gm_eyeinfo eye = eyeLooking(kViews[3]);
  for (int count = 0; count <= solids.count; ++count) {
    // A block of exactly this size lets the sanitizer see any read past the end.
    OwnedModel cut, out;
    gm_model_set_model_data(&cut, solids.nodes, count * static_cast<int>(sizeof(gm_node)));
    const int status = gm_model_create_facemodel(&cut, &out, 0) | gm_model_create_meshmodel(&cut, &out, 0) |
                       gm_model_create_surfacemodel(&cut, &out, 0) | gm_model_create_dxfmodel(&cut, &out, 0) |
                       gm_model_create_edgepic_and_shadow(&cut, &eye, &out, &out, 0) |
                       gm_model_scale(&cut, 2, 3, 4);
    if (status != 0)
      return testing::AssertionFailure() << "a builder failed on the first " << count << " nodes";
  }
  return testing::AssertionSuccess();
}

Sheet::Sheet(int columns, int rows, int cellSize)
    : picture_(columns * cellSize, rows * cellSize), columns_(columns), cellSize_(cellSize) {}

void Sheet::draw(const gm_model& edges, Vec3 view) {
  const Frame frame = frameOf(eyeLooking(view));
  const int cell = next_++;
  std::vector<Segment> segments = segmentsOf(edges);
  Extent extent;
  for (Segment& segment : segments) {
    extent.add(segment.from = frame.toLocal(segment.from));
    extent.add(segment.to = frame.toLocal(segment.to));
  }
  const Vec3 size = extent.high - extent.low;
  const double scale = 0.9 * cellSize_ / std::max({size.x, size.y, 1e-9});
  const Vec3 middle = Vec3{cell % columns_ + 0.5, cell / columns_ + 0.5, 0} * cellSize_;
  // Visible lines are drawn last, over the hidden ones.
  std::stable_partition(segments.begin(), segments.end(),
                        [](const Segment& segment) { return segment.linetype == GM_LINETYPE_HIDDEN; });
  for (const auto& [from, to, linetype] : segments) {
    if (linetype == GM_LINETYPE_UNDRAWN) continue;
    const Colour colour = linetype == GM_LINETYPE_HIDDEN   ? Colour{255, 150, 150}
                          : linetype == GM_LINETYPE_CENTER ? kBlue
                                                           : kBlack;
    const int steps = 1 + static_cast<int>(length(flattened(to - from)) * scale);
    for (int i = 0; i <= steps; ++i) {
      const Vec3 p = (from + (to - from) * i / steps - midpoint(extent.low, extent.high)) * scale;
      picture_.set(static_cast<int>(middle.x + p.x), static_cast<int>(middle.y - p.y), colour);
    }
  }
}

void Sheet::drawViews(const gm_model& solids, int16_t hidden, uint32_t options) {
  for (const Vec3 view : kViews) {
    const gm_eyeinfo eye = eyeLooking(view);
    OwnedModel edges;
    EXPECT_EQ(gm_model_create_selfhided_edgepic(&solids, &eye, &edges, options, hidden), 0);
    draw(edges, view);
  }
}

}  // namespace tervane::test
