#include "geometry/core/nodes/passes/reordering.h"

#include <unordered_map>

#include "geometry/core/math/point_grid.h"
#include "geometry/core/nodes/kind_table.h"
#include "geometry/core/status.h"
#include "tervane/geometry/model_queries.h"

namespace tervane {
namespace {

constexpr double kColorTolerance = 0.001;

using NodeList = std::vector<gm_node>;

bool areEqualColors(const gm_node& a, const gm_node& b) {
  const Vec3 difference = vectorOf(a) - vectorOf(b);
  return a.parameter == b.parameter && std::abs(difference.x) < kColorTolerance &&
         std::abs(difference.y) < kColorTolerance && std::abs(difference.z) < kColorTolerance;
}

bool isFinish(const gm_node& node) { return isKindWithin(node.kind, GMNODE_TEXTURE_INFO, GMNODE_TEXTURE_ID); }

bool isSkin(const gm_node& node) {
  return node.kind == GMNODE_SKIN_HEADER || node.kind == GMNODE_PATHSKIN_HEADER;
}

void appendTo(NodeList& list, Nodes nodes) { list.insert(list.end(), nodes.begin(), nodes.end()); }

// Sorts the runs that follow nodes of `kind` into groups. The first group holds the leading nodes.
// `groupOf(node, groups)` picks a group, or the next free number; only a node that opens a group is kept.
template <class GroupOf>
std::vector<NodeList> gatherRuns(Nodes nodes, uint16_t kind, GroupOf groupOf) {
  std::vector<NodeList> groups(1);
  size_t current = 0;
  for (const gm_node& node : nodes) {
    if (node.kind == kind) {
      current = groupOf(node, groups);
      if (current < groups.size()) continue;
      groups.emplace_back();
    }
    groups[current].push_back(node);
  }
  return groups;
}

std::vector<NodeList> gatherByFilter(Nodes nodes) {
  std::unordered_map<uint16_t, size_t> groupOfValue{{0, 0}};
  return gatherRuns(nodes, GMNODE_FILTER, [&](const gm_node& filter, const std::vector<NodeList>& groups) {
    return groupOfValue.try_emplace(uint16_t{filter.parameter}, groups.size()).first->second;
  });
}

// Equality of colours is not transitive: each joins the earliest group whose first node it equals.
std::vector<NodeList> gatherByColor(Nodes nodes) {
  PointGrid leaders(kColorTolerance);
  return gatherRuns(
      nodes, GMNODE_SURFACE_COLOR, [&](const gm_node& color, const std::vector<NodeList>& groups) {
        const auto leads = [&](size_t group) { return areEqualColors(groups[group].front(), color); };
        if (const std::optional<size_t> group = leaders.findFirst(vectorOf(color), leads)) return *group;
        leaders.add(vectorOf(color), groups.size());
        return groups.size();
      });
}

void reorderInPlace(gm_model* model, NodeList (*reordered)(Nodes)) {
  if (model == nullptr) return;
  guardedStatus([&] {
    const NodeList nodes = reordered(nodesOf(*model));
    std::ranges::copy(nodes, model->nodes);
    model->count = static_cast<int32_t>(nodes.size());
    return kSuccess;
  });
}

}  // namespace

NodeList withoutRepeatedColors(Nodes nodes) {
  NodeList kept;
  kept.reserve(nodes.size());
  const gm_node* inForce = nullptr;
  for (const gm_node& node : nodes) {
    if (node.kind == GMNODE_SURFACE_COLOR) {
      if (inForce != nullptr && areEqualColors(*inForce, node)) continue;
      inForce = &node;
    } else if (isFinish(node)) {
      inForce = nullptr;
    }
    kept.push_back(node);
  }
  return kept;
}

NodeList groupedByColor(Nodes nodes) {
  NodeList grouped;
  grouped.reserve(nodes.size());
  for (const NodeList& group : gatherByColor(nodes)) appendTo(grouped, group);
  return grouped;
}

NodeList inDrawingOrder(Nodes nodes) {
  // A skin reaches over the curves after it, whatever attribute nodes lie between them.
  if (std::ranges::any_of(nodes, isSkin)) return withoutRepeatedColors(nodes);
  NodeList ordered;
  ordered.reserve(nodes.size());
  for (const NodeList& group : gatherByFilter(nodes)) {
    appendTo(ordered,
             std::ranges::any_of(group, isFinish) ? withoutRepeatedColors(group) : groupedByColor(group));
  }
  return ordered;
}

}  // namespace tervane

using namespace tervane;

void gm_model_optimize_order(gm_model* model) { reorderInPlace(model, inDrawingOrder); }

void gm_model_dedupe_surface_colors(gm_model* model) { reorderInPlace(model, withoutRepeatedColors); }

void gm_model_group_by_surface_color(gm_model* model) { reorderInPlace(model, groupedByColor); }
