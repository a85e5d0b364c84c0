/*
 * Collects the points of the objects' models that the cursor can snap to, finds the one nearest to
 * a pixel and draws the markers. `rebuildSnapNodes` fills the list and `updateSnapPixels` places
 * it on the screen, on which search and markers rely. Markers are drawn by inversion, so `marked`
 * has to agree with the window.
 */
#include "view/input/snapping.h"

#include "view/paint/feedback.h"

#include <unordered_set>

#include "tervane/geometry/node_kinds.h"

namespace tervane::view {
namespace {

constexpr uint16_t kFirstSnapKind = GMNODE_PSNAP_LEFT;
constexpr uint16_t kLastSnapKind = 1929;

bool givesSnapNode(const SnapState& osnap, uint16_t kind) {
  return kind >= kFirstSnapKind && kind <= kLastSnapKind && std::ranges::count(osnap.kinds, kind) > 0;
}

class PixelSet {
 public:
  void add(Pixel pixel) { keys_.insert(keyOf(pixel.x, pixel.y)); }

  bool touches(Pixel pixel) const {
    // The pixel itself and its eight neighbours.
    for (const int32_t dx : {0, -1, 1}) {
      for (const int32_t dy : {0, -1, 1}) {
        if (keys_.contains(keyOf(pixel.x + dx, pixel.y + dy))) return true;
      }
    }
    return false;
  }

 private:
  // Negative coordinates wrap to large unsigned values, which still give distinct keys.
  static uint64_t keyOf(uint32_t x, uint32_t y) { return uint64_t{x} << 32 | y; }

  std::unordered_set<uint64_t> keys_;
};

void flipMarker(HDC dc, SnapNode& node, int32_t halfSize) {
  node.marked = !node.marked;
  for (int32_t y = node.pixel.y - halfSize; y <= node.pixel.y + halfSize; ++y) {
    MoveToEx(dc, node.pixel.x - halfSize, y, nullptr);
    // `LineTo` leaves out its end pixel, hence the 1: a half size of 2 fills 5 by 5 pixels.
    LineTo(dc, node.pixel.x + halfSize + 1, y);
  }
}

}  // namespace

void rebuildSnapNodes(View& view) {
  SnapState& osnap = view.osnap;
  osnap.nodes.clear();
  if (!osnap.on || view.isRendered()) return;
  for (const Object& object : view.objects.rows) {
    if (object.hidden) continue;
    for (const gm_node& node : nodesOf(object.model)) {
      if (givesSnapNode(osnap, node.kind)) osnap.nodes.push_back({vectorOf(node), object.id});
    }
  }
  updateSnapPixels(view);
}

void updateSnapPixels(View& view) {
  PixelSet originals;
  for (SnapNode& node : view.osnap.nodes) {
    node.pixel = view.transform.pixelOfWorld(node.point);
    // Nothing is drawn here, so markers still on the window must be taken away first or painted
    // over.
    node.marked = false;
    // Compared with originals alone: of nodes at x = 10, 11 and 12 in one row, 11 is a duplicate
    // and 12 is not.
    node.duplicate = originals.touches(node.pixel);
    if (!node.duplicate) originals.add(node.pixel);
  }
}

const SnapNode* nearestSnapNode(const View& view, Pixel pixel, int32_t searchDistance, bool onlyMarked) {
  if (view.isRendered()) return nullptr;
  const SnapNode* nearest = nullptr;
  int64_t least = INT64_MAX;
  for (const SnapNode& node : view.osnap.nodes) {
    if (node.duplicate || (onlyMarked && !node.marked) || !isWithinSearchBox(node, pixel, searchDistance))
      continue;
    const int64_t dx = node.pixel.x - pixel.x, dy = node.pixel.y - pixel.y;
    // On a tie the earlier node stays.
    if (dx * dx + dy * dy >= least) continue;
    least = dx * dx + dy * dy;
    nearest = &node;
  }
  return nearest;
}

void showSnapMarkers(View& view, std::optional<Pixel> cursor) {
  SnapState& osnap = view.osnap;
  if (osnap.nodes.empty() || view.isRendered() || view.hwnd == nullptr) return;
  const XorCanvas canvas(view, view.tools.osnapPen);
  const HDC dc = canvas.dc();
  if (dc == nullptr) return;

  const SnapNode* nearest = cursor ? nearestSnapNode(view, *cursor, osnap.searchDistance) : nullptr;
  const bool marksAllNear = cursor && !osnap.marksNearestOnly;
  for (SnapNode& node : osnap.nodes) {
    const bool wanted = marksAllNear
                            ? !node.duplicate && isWithinSearchBox(node, *cursor, osnap.searchDistance)
                            : &node == nearest;
    // Flipping a marker that is already right would erase it. Without a cursor no node is wanted,
    // so every marker shown goes.
    if (node.marked != wanted) flipMarker(dc, node, osnap.halfSize);
  }
}

}  // namespace tervane::view
