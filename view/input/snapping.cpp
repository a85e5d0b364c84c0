#include "view/input/snapping.h"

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
    for (const int32_t dx : {0, -1, 1}) {
      for (const int32_t dy : {0, -1, 1}) {
        if (keys_.contains(keyOf(pixel.x + dx, pixel.y + dy))) return true;
      }
    }
    return false;
  }

 private:
  static uint64_t keyOf(uint32_t x, uint32_t y) { return uint64_t{x} << 32 | y; }

  std::unordered_set<uint64_t> keys_;
};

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
    node.marked = false;
    node.duplicate = originals.touches(node.pixel);
    if (!node.duplicate) originals.add(node.pixel);
  }
}

}  // namespace tervane::view
