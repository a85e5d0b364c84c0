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

// The passes copy nodes once, into their result: until then they hold pieces of the source.
using Runs = std::vector<Nodes>;

struct Group {
  const gm_node* first = nullptr;  ///< the node that opened the group; null for the leading nodes
  Runs runs;
};

bool anyOf(const Runs& runs, bool (*holds)(const gm_node&)) {
  return std::ranges::any_of(runs, [holds](Nodes run) { return std::ranges::any_of(run, holds); });
}

void appendTo(NodeList& list, const Runs& runs) {
  for (const Nodes run : runs) list.insert(list.end(), run.begin(), run.end());
}

// Sorts the runs that follow nodes of `kind` into groups. The first group holds the leading nodes.
// `groupOf(node, groups)` picks a group, or the next free number; only a node that opens a group is kept.
template <class GroupOf>
std::vector<Group> gatherRuns(const Runs& source, uint16_t kind, GroupOf groupOf) {
  std::vector<Group> groups(1);
  size_t current = 0;
  for (const Nodes run : source) {
    const gm_node* start = run.data();
    for (const gm_node& node : run) {
      if (node.kind != kind) continue;
      const size_t group = groupOf(node, groups);
      if (start != &node) groups[current].runs.emplace_back(start, &node);
      current = group;
      start = &node;
      if (group < groups.size()) {
        ++start;
      } else {
        groups.push_back({&node, {}});
      }
    }
    if (start != run.data() + run.size()) groups[current].runs.emplace_back(start, run.data() + run.size());
  }
  return groups;
}

std::vector<Group> gatherByFilter(const Runs& nodes) {
  std::unordered_map<uint16_t, size_t> groupOfValue{{0, 0}};
  return gatherRuns(nodes, GMNODE_FILTER, [&](const gm_node& filter, const std::vector<Group>& groups) {
    return groupOfValue.try_emplace(uint16_t{filter.parameter}, groups.size()).first->second;
  });
}

// Equality of colours is not transitive: each joins the earliest group whose first node it equals.
std::vector<Group> gatherByColor(const Runs& nodes) {
  PointGrid leaders(kColorTolerance);
  return gatherRuns(nodes, GMNODE_SURFACE_COLOR, [&](const gm_node& color, const std::vector<Group>& groups) {
    const auto leads = [&](size_t group) { return areEqualColors(*groups[group].first, color); };
    if (const std::optional<size_t> group = leaders.findFirst(vectorOf(color), leads)) return *group;
    leaders.add(vectorOf(color), groups.size());
    return groups.size();
  });
}

void appendWithoutRepeatedColors(NodeList& kept, const Runs& runs) {
  const gm_node* inForce = nullptr;
  for (const Nodes run : runs) {
    for (const gm_node& node : run) {
      if (node.kind == GMNODE_SURFACE_COLOR) {
        if (inForce != nullptr && areEqualColors(*inForce, node)) continue;
        inForce = &node;
      } else if (isFinish(node)) {
        inForce = nullptr;
      }
      kept.push_back(node);
    }
  }
}

void appendGroupedByColor(NodeList& grouped, const Runs& runs) {
  for (const Group& group : gatherByColor(runs)) appendTo(grouped, group.runs);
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
  appendWithoutRepeatedColors(kept, {nodes});
  return kept;
}

NodeList groupedByColor(Nodes nodes) {
  NodeList grouped;
  grouped.reserve(nodes.size());
  appendGroupedByColor(grouped, {nodes});
  return grouped;
}

NodeList inDrawingOrder(Nodes nodes) {
  // A skin reaches over the curves after it, whatever attribute nodes lie between them.
  if (std::ranges::any_of(nodes, isSkin)) return withoutRepeatedColors(nodes);
  NodeList ordered;
  ordered.reserve(nodes.size());
  for (const Group& group : gatherByFilter({nodes})) {
    if (anyOf(group.runs, isFinish)) {
      appendWithoutRepeatedColors(ordered, group.runs);
    } else {
      appendGroupedByColor(ordered, group.runs);
    }
  }
  return ordered;
}

}  // namespace tervane

using namespace tervane;

void gm_model_optimize_order(gm_model* model) { reorderInPlace(model, inDrawingOrder); }

void gm_model_dedupe_surface_colors(gm_model* model) { reorderInPlace(model, withoutRepeatedColors); }

void gm_model_group_by_surface_color(gm_model* model) { reorderInPlace(model, groupedByColor); }
