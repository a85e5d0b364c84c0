/*
 * Reads a surface patch from its run of nodes into numbered vertices. The header's type and counts
 * determine how long the run must be, and a shorter one is refused. Pole rows are reduced to one
 * vertex here, because numberOf and forEachFace count on that numbering.
 */
#include "model/interface/export/patch.h"

#include "foundation/numeric.h"
#include "geometry/core/nodes/writers/meshes.h"

namespace tervane::model {
namespace {

// The parameter of a curved grid's first normal.
enum PoleFlags : uint16_t { kStartPole = 1, kEndPole = 2 };

// The added 0.1 makes a 3 that was stored as 2.9999999 come out as 3 and not as 2.
int32_t countOf(double stored) { return truncateTo(std::floor(stored + 0.1)); }

}  // namespace

bool Patch::read(NodeReader& nodes) {
  const gm_node header = nodes.next();
  const uint16_t type = header.parameter;
  form = type <= kSurfaceWrappedGrid ? kCurvedGrid : type <= kSurfaceWrappedFlatGrid ? kFlatGrid : kFan;
  closed = type == kSurfaceWrappedGrid || type == kSurfaceWrappedFlatGrid || type == kSurfaceClosedFan;
  rows = form == kFan ? 2 : countOf(header.x);
  columns = countOf(header.y);
  if (type < kSurfaceGrid || type > kSurfaceClosedFan || rows < 1 || columns < 1) return false;

  // A fan has its center besides the rim points. The product is taken in 64 bits because two large
  // counts could overflow 32.
  const int64_t points = form == kFan ? int64_t{columns} + 1 : int64_t{rows} * columns;
  // Curved grids store a normal before each point, the others one normal for all: 3 by 4 points
  // take 24 nodes when curved and 13 when flat.
  const Nodes run = nodes.take(form == kCurvedGrid ? 2 * points : points + 1);
  if (run.empty()) return false;
  const uint16_t poles = form == kFan                      ? uint16_t{kStartPole}
                         : form == kCurvedGrid && rows > 2 ? run[0].parameter
                                                           : 0;
  startPole = hasFlag(poles, kStartPole);
  endPole = hasFlag(poles, kEndPole);
  normal = vectorOf(run[0]);

  vertices.clear();
  for (int32_t i = 0; i < points; ++i) {
    if (form != kCurvedGrid) {
      vertices.push_back(vectorOf(run[i + 1]));
    } else if (i % columns == 0 || !isPole(i / columns)) {
      vertices.push_back(vectorOf(run[2 * i + 1]));
    }
  }
  return true;
}

}  // namespace tervane::model
