/*
 * Hides the edges of a picture behind faces given as shadow records. selfHideGroups() splits the
 * edges at their markers and runs each group against the faces that neither it nor its neighbour
 * owns, looked up by their boxes in plan. The results are appended in the order of the groups, and
 * only then transformed by the eye's frame. hideBehindOwnFaces() makes one run of all the edges
 * against the whole shadow instead, and replaces them in place.
 */
#include "geometry/solids/hiding/self_hiding.h"

#include <cstring>
#include <unordered_map>

#include "geometry/core/math/tolerances.h"
#include "geometry/core/nodes/passes/transforms.h"
#include "geometry/solids/hiding/hide_run.h"
#include "geometry/solids/hiding/shadow_writer.h"
#include "geometry/solids/representations/edge_passes.h"

namespace tervane {
namespace {

constexpr double kMinPieceInTolerances = 100;

gm_edgepic_hide_options gaplessOptions() {
  gm_edgepic_hide_options options = defaultHideOptions();
  options.junctionGap = 0;
  // ShadowFace does not cut a segment shorter than this in plan: unless both ends lie on the
  // border, it is hidden whole as soon as one end is.
  options.minPieceLength = kMinPieceInTolerances * tolerances().point;
  return options;
}

bool isMarker(const gm_node& node) { return node.kind == GMNODE_EDGE_GROUP; }

struct EdgeGroup {
  uint16_t number = 0, neighbour = 0;
  Nodes edges;

  // Group 3 with neighbour 4 owns the faces of 3 and 4. As 0 owns nothing and is never owned,
  // edges before the first marker are tested against every face whose box they meet.
  bool owns(uint16_t faceGroup) const {
    return number != 0 && faceGroup != 0 && (faceGroup == number || faceGroup == neighbour);
  }
};

// The first group holds what precedes the first marker.
std::vector<EdgeGroup> groupsOf(Nodes edges) {
  // Group k thus follows the k-th marker, even where it is empty; the test against keptCount
  // relies on that.
  std::vector<EdgeGroup> groups(1);
  for (auto at = edges.begin();;) {
    const auto marker = std::find_if(at, edges.end(), isMarker);
    groups.back().edges = Nodes(at, marker);
    if (marker == edges.end()) return groups;
    EdgeGroup& group = groups.emplace_back();
    group.number = marker->parameter;
    std::memcpy(&group.neighbour, bytesOf(*marker).data(), sizeof group.neighbour);
    at = marker + 1;
  }
}

// The faces refer to the prepared records, which must stay in place meanwhile. A box has the same
// index as its face.
class GroupedShadow {
 public:
  explicit GroupedShadow(Nodes prepared) {
    std::vector<BoxXy> boxes;
    forEachShadowFace(prepared, [&](const ShadowFace& face, uint16_t group) {
      faces_.emplace_back(face, group);
      boxes.push_back(face.box());
      return true;
    });
    index_ = BoxIndex(std::move(boxes));
  }

  /// `edgesOf` gives the edges of a group by its number.
  template <class EdgesOf>
  void addHidden(NodeWriter& out, const EdgeGroup& group, const HideRules& rules, EdgesOf&& edgesOf) const {
    HideRun run(group.edges, Eye(), rules);
    std::vector<size_t> nearby;
    index_.forEachMeeting(run.box(), [&](size_t i) {
      if (!group.owns(faces_[i].second)) nearby.push_back(i);
    });
    // Where two faces hide a piece in different ways, the earlier one decides.
    std::ranges::sort(nearby);
    for (const size_t i : nearby) run.hideBehind(faces_[i].first, edgesOf(faces_[i].second));
    if (run.status() > GM_HIDE_NOTHING_HIDDEN) {
      run.addResult(out);
    } else {
      out.add(group.edges);
    }
  }

 private:
  std::vector<std::pair<ShadowFace, uint16_t>> faces_;
  BoxIndex index_;
};

void addHiddenGroups(NodeWriter& out, std::span<const EdgeGroup> groups, Nodes prepared, int keptCount,
                     HideRules& rules) {
  const GroupedShadow shadow(prepared);
  std::unordered_map<uint16_t, Nodes> edgesByNumber;
  // Where a number comes twice, its first group stays.
  for (const EdgeGroup& group : groups) edgesByNumber.try_emplace(group.number, group.edges);
  const auto edgesOf = [&](uint16_t number) {
    const auto found = edgesByNumber.find(number);
    return found != edgesByNumber.end() ? found->second : Nodes();
  };
  OwnedModel hidden;
  NodeWriter hiddenWriter(&hidden);
  for (int k = 0; k < std::ssize(groups); ++k) {
    // With keptCount 2, groups 0 to 2 get undrawn hidden lines and groups from 3 on hidden ones;
    // with 0, the caller's line type holds for all.
    if (keptCount > 0)
      rules.options.hiddenLinetype = k > keptCount ? GM_LINETYPE_HIDDEN : GM_LINETYPE_UNDRAWN;
    hidden.count = 0;
    shadow.addHidden(hiddenWriter, groups[k], rules, edgesOf);
    // Done before the group joins the output, so that undrawn lines already there stay.
    if (rules.options.hiddenLinetype == GM_LINETYPE_UNDRAWN) removeLines(hidden, GM_LINETYPE_UNDRAWN);
    out.add(nodesOf(hidden));
  }
}

}  // namespace

gm_node groupMarker(uint16_t group, uint16_t neighbour) {
  gm_node marker = makeNode(GMNODE_EDGE_GROUP, group);
  std::memcpy(bytesOf(marker).data(), &neighbour, sizeof neighbour);
  return marker;
}

void selfHideGroups(Nodes edges, std::span<gm_node> shadow, const Eye& eye, NodeWriter& out, int keptCount,
                    Linetype hiddenLinetype, int segments) {
  if (!out) return;
  HideRules rules{gaplessOptions(), /*selfHiding=*/true};
  rules.options.hiddenLinetype = hiddenLinetype;
  rules.options.circleSegments = static_cast<uint16_t>(segments);

  const int32_t start = out.count();
  const std::vector<EdgeGroup> groups = groupsOf(edges);
  if (shadow.empty()) {
    for (const EdgeGroup& group : groups) out.add(group.edges);
  } else {
    // Hiding is worked out for the default eye, in the input's own coordinates.
    prepareShadow(shadow, Eye());
    addHiddenGroups(out, groups, shadow, keptCount, rules);
  }
  if (!looksStraightDown(eye.direction)) transformNodes(out.since(start), {eye.frame, true});
  // addHiddenGroups() may have changed the line type: what counts here is that of the last group.
  if (!shadow.empty() && rules.options.hiddenLinetype == GM_LINETYPE_HIDDEN) orderByHidden(*out.model());
}

void hideBehindOwnFaces(gm_model& edges, std::span<gm_node> shadow, const Eye& eye) {
  prepareShadow(shadow, eye);
  HideRun run(nodesOf(edges), eye, {gaplessOptions()});
  run.hideBehind(shadow);
  // Leaves before the model is emptied, so edges with nothing hidden stay as they are.
  if (run.status() <= GM_HIDE_NOTHING_HIDDEN) return;
  edges.count = 0;
  NodeWriter out(&edges);
  run.addResult(out);
}

}  // namespace tervane
