// CGmDxf: single entities.

#include "geometry/solids/dxf/entities.h"

using namespace tervane;
using namespace tervane::dxf;

namespace {

bool anyMissing(std::initializer_list<const double*> points) {
  return std::ranges::find(points, nullptr) != points.end();
}

// False from an EntityWriter means that a number was not finite, which is the caller's error.
int statusOf(bool written) { return written ? kSuccess : kBadArgument; }

// Call this only inside the work given to write(), which has by then turned away a null drawing_.
// The result refers to `out` and the drawing and must not outlive that work.
EntityWriter entities(GroupWriter& out, Drawing* drawing, int32_t owner, const char* layer, short color) {
  return {out, *drawing, owner, drawing->layerName(layer), color};
}

/// For vertices and end marks, which have no layer of their own.
EntityWriter vertices(GroupWriter& out, Drawing* drawing, short color) {
  // The owner 0 and the empty layer do not reach the output, because the vertex and end mark
  // members use the polyline's handle and the default layer instead. Other members, such as
  // line(), would write the empty layer name.
  return {out, *drawing, 0, {}, color};
}

Quad quadOf(const double* p1, const double* p2, const double* p3, const double* p4) {
  return {Vec3::from(p1), Vec3::from(p2), Vec3::from(p3), Vec3::from(p4)};
}

}  // namespace

int CGmDxf::line(int32_t owner, const char* layer, const double p1[3], const double p2[3], short color) {
  // Tested ahead of write(), so a missing point gives kBadArgument even when there is no drawing.
  if (anyMissing({p1, p2})) return kBadArgument;
  // write() flushes the groups once the lambda is done and passes its status on as the result.
  return write([&](GroupWriter& out) {
    return statusOf(entities(out, drawing_, owner, layer, color).line(Vec3::from(p1), Vec3::from(p2)));
  });
}

int CGmDxf::arc(int32_t owner, const char* layer, const double center[3], const double normal[3],
                double radius, double start, double end, short color) {
  if (anyMissing({center, normal})) return kBadArgument;
  return write([&](GroupWriter& out) {
    return statusOf(entities(out, drawing_, owner, layer, color)
                        .arc(Vec3::from(center), Vec3::from(normal), radius, start, end));
  });
}

int CGmDxf::circle(int32_t owner, const char* layer, const double center[3], const double normal[3],
                   double radius, short color) {
  if (anyMissing({center, normal})) return kBadArgument;
  return write([&](GroupWriter& out) {
    return statusOf(
        entities(out, drawing_, owner, layer, color).circle(Vec3::from(center), Vec3::from(normal), radius));
  });
}

int CGmDxf::ellipse(int32_t owner, const char* layer, const double center[3], const double normal[3],
                    const double majorAxis[3], double ratio, double start, double end, short color) {
  if (anyMissing({center, normal, majorAxis})) return kBadArgument;
  // The struct takes the two angles before the ratio, the arguments the ratio before the angles.
  // All three are doubles, so a mix-up would compile unnoticed.
  const EllipticArc shape{Vec3::from(center), Vec3::from(normal), Vec3::from(majorAxis), start, end, ratio};
  return write([&](GroupWriter& out) {
    return statusOf(entities(out, drawing_, owner, layer, color).ellipse(shape));
  });
}

int32_t CGmDxf::beginPolyLine(int32_t owner, const char* layer, int flags, short color) {
  // The result is a handle and not a status; handles count up from 0x1001, which is 4097. The
  // caller needs it for the vertices and the end mark. Without a drawing, kOutOfMemory comes back
  // through the same int.
  return write(
      [&](GroupWriter& out) { return entities(out, drawing_, owner, layer, color).beginPolyline(flags); });
}

int32_t CGmDxf::beginPolyMesh(int32_t owner, const char* layer, int m, int n, int closedN, int closedM,
                              short color) {
  // closedN comes before closedM, although m comes before n. With closedN = 1 and closedM = 0 the
  // mesh flags are 16 + 32 = 48.
  return write([&](GroupWriter& out) {
    return entities(out, drawing_, owner, layer, color).beginMesh(m, n, closedN != 0, closedM != 0);
  });
}

int CGmDxf::polyLineVertex(int32_t polyline, const double vertex[3], short color) {
  if (vertex == nullptr) return kBadArgument;
  return write([&](GroupWriter& out) {
    return statusOf(vertices(out, drawing_, color).polylineVertex(polyline, Vec3::from(vertex)));
  });
}

int CGmDxf::polyMeshVertex(int32_t mesh, const double vertex[3], short color) {
  if (vertex == nullptr) return kBadArgument;
  return write([&](GroupWriter& out) {
    return statusOf(vertices(out, drawing_, color).meshVertex(mesh, Vec3::from(vertex)));
  });
}

int CGmDxf::endPolyLine(int32_t polyline, short color) {
  // The lambda returns nothing, so write() reports kSuccess once it has run. The handle may be
  // that of a mesh as well, since both kinds end with the same mark.
  return write([&](GroupWriter& out) { vertices(out, drawing_, color).endVertices(polyline); });
}

int CGmDxf::face3d(int32_t owner, const char* layer, const double p1[3], const double p2[3],
                   const double p3[3], const double p4[3], int edgeFlags, short color) {
  if (anyMissing({p1, p2, p3, p4})) return kBadArgument;
  return write([&](GroupWriter& out) {
    return statusOf(entities(out, drawing_, owner, layer, color).face(quadOf(p1, p2, p3, p4), edgeFlags));
  });
}

int CGmDxf::solid2d(int32_t owner, const char* layer, const double p1[3], const double p2[3],
                    const double p3[3], const double p4[3], short color) {
  // Must come before quadOf(), which reads three numbers through each pointer. The points are
  // expected in order around the outline; solid() rearranges them.
  if (anyMissing({p1, p2, p3, p4})) return kBadArgument;
  return write([&](GroupWriter& out) {
    return statusOf(entities(out, drawing_, owner, layer, color).solid(quadOf(p1, p2, p3, p4)));
  });
}

int CGmDxf::text(int32_t owner, const char* layer, const char* style, const double position[3],
                 const double direction[3], const double normal[3], float height, short alignFlags,
                 const char* text) {
  // The normal may be missing, in which case the text lies in a plane facing the world's Z.
  if (anyMissing({position, direction})) return kBadArgument;
  const TextPlacement place{Vec3::from(position), Vec3::from(direction),
                            Vec3::fromOptional(normal).value_or(kAxisZ), height,
                            static_cast<uint16_t>(alignFlags)};
  // There is no colour argument, as a text takes the colour of its layer. The escaped string is a
  // temporary that lives until the whole expression ends, so the view passed to text() stays valid
  // while it is written.
  return write([&](GroupWriter& out) {
    return statusOf(
        entities(out, drawing_, owner, layer, kColorByLayer).text(style, place, escapedText(viewOf(text))));
  });
}

int CGmDxf::insert(int32_t owner, const char* layer, int32_t block, const double point[3],
                   const double extrusion[3], double rotation, short color) {
  return write([&](GroupWriter& out) {
    // The lookup needs the drawing, so these tests sit inside write(), and a missing drawing is
    // reported ahead of a bad argument. An unknown handle is refused because the entity refers to
    // its block by name.
    const Drawing::Block* found = drawing_->findBlock(block);
    if (found == nullptr || anyMissing({point, extrusion})) return kBadArgument;
    return statusOf(entities(out, drawing_, owner, layer, color)
                        .insert(found->name, Vec3::from(point), Vec3::from(extrusion), rotation));
  });
}
