/*
 * Sorts the elements of a model into those that take part in its family description and those left
 * out. The constructor does the work in three steps: it judges each element by itself and notes
 * which planes hold what, spreads use from the kept elements to their planes and hosts, then
 * excludes the profiles, coordinate systems and planes that nothing used. The later queries just
 * read the resulting sets. The model is held by reference and the planes by pointer, so it must
 * outlive the selection.
 */
#include "model/interface/family/selection.h"

#include "foundation/numeric.h"
#include "model/core/kinds/drawing/connection_point.h"
#include "model/core/kinds/placement/coord_plane.h"
#include "model/core/kinds/placement/position_vector.h"
#include "model/core/kinds/placement/submodel_placement.h"
#include "model/core/kinds/profiles/solid.h"
#include "tervane/model/family_model.h"

namespace tervane::model {
namespace {

constexpr int kLeastConnectionId = 200;
constexpr std::string_view kCatalogueOnly = "CAT";

// An extrusion that ends on another one needs that one's profile for its cutter.
std::vector<int32_t> profilesUsedBy(const Solid& solid) {
  std::vector<int32_t> ids = solid.zm_solid_collect_refs();
  if (solid.type == Solid::kExtrusion && solid.endMode == Solid::kOnRoundSolid) {
    const Solid* end = as<Solid>(solid.reference);
    // An end that is no extrusion, or has no profile, gives 0, which use() ignores.
    const Profile* profile = end != nullptr && end->type == Solid::kExtrusion ? end->firstProfile() : nullptr;
    ids.front() = profile != nullptr ? profile->id : 0;
  }
  return ids;
}

}  // namespace

FamilySelection::FamilySelection(const zmodel_datatype& model, int flags) : model_(model), flags_(flags) {
  // This pass has to finish before useHostPlanes, because a plane may stand after the element it
  // holds.
  for (const auto& element : model.objects) select(*element);
  useHostPlanes();
  for (const auto& element : model.objects) {
    const bool servesOthers = element->kind == otProfile || element->kind == otCoordSystem;
    if ((servesOthers && !used_.contains(element->id)) ||
        (element->kind == otCoordPlane && !usedPlanes_.contains(element->id)))
      excluded_.insert(element->id);
  }
}

// A plane's references are noted one after the other, so comparing with the last id is enough to
// avoid repeats. If plane 7 holds element 3 by handles 0 and 1, asking without a handle gives 7
// once.
std::vector<int32_t> FamilySelection::hostPlanesOf(int32_t elementId, std::optional<int> handle) const {
  std::vector<int32_t> ids;
  const auto found = holds_.find(elementId);
  if (found == holds_.end()) return ids;
  for (const Hold& hold : found->second) {
    const int32_t id = hold.plane->id;
    if (id != 0 && (!handle || *handle == hold.handle) && (ids.empty() || ids.back() != id))
      ids.push_back(id);
  }
  return ids;
}

bool FamilySelection::isDropped(const zm_object& element, std::string_view condition) const {
  return (hasFlag(flags_, CZmodelRfa::bfDropAllNotExistingItems) && element.hidden) ||
         (hasFlag(flags_, CZmodelRfa::bfDropAllCatUserItems) &&
          equalIgnoringAsciiCase(condition, kCatalogueOnly));
}

bool FamilySelection::lacksPlatform(const zm_object& element) const {
  return hasFlag(flags_, CZmodelRfa::bfLODDetailMode) && !hasFlag(element.platforms, kFamilyPlatform);
}

// Also decides for the array vector of a placement, so that both are kept or left out together.
bool FamilySelection::keepsPlacement(const zm_object* element) const {
  const auto* placement = as<SubmodelPlacement>(element);
  return placement != nullptr && hasFlag(flags_, CZmodelRfa::bfBuildSubModels) &&
         !isDropped(*placement, placement->conditionName) && !lacksPlatform(*placement);
}

void FamilySelection::select(const zm_object& element) {
  bool kept = true;
  if (const auto* point = as<ConnectionPoint>(&element)) {
    kept = point->connectionId >= kLeastConnectionId &&
           !isDropped(element, zm_fnc_to_sz(point->formula[ConnectionPoint::kExistence]));
    if (kept) use(element.id);
  } else if (element.kind == otSubmodelPlacement) {
    kept = keepsPlacement(&element);
    if (kept) use(element.id);
  } else if (const auto* vector = as<PositionVector>(&element)) {
    kept = vector->isArray() && keepsPlacement(vector->base);
  } else if (const auto* solid = as<Solid>(&element)) {
    kept = !isDropped(element, solid->existenceVariable) && !lacksPlatform(element);
    if (kept) {
      // The solid's own id is not marked as used; planes are reached through its profiles.
      for (const int32_t id : profilesUsedBy(*solid)) use(id);
    }
  } else if (const auto* plane = as<CoordPlane>(&element)) {
    for (const CoordPlane::Reference& reference : plane->references)
      holds_[reference.id].push_back({plane, reference.handle});
  }
  if (!kept) excluded_.insert(element.id);
}

void FamilySelection::use(int32_t id) {
  // An id enters the queue once at most, which ends the search even where elements refer to one
  // another in a circle.
  if (id > 0 && used_.insert(id).second) waiting_.push_back(id);
}

// A plane that holds a used element is used, and so are its hosts. A coordinate system among them may be held
// by further planes.
void FamilySelection::useHostPlanes() {
  while (!waiting_.empty()) {
    const auto found = holds_.find(waiting_.back());
    waiting_.pop_back();
    if (found == holds_.end()) continue;
    for (const Hold& hold : found->second) {
      const CoordPlane* plane = hold.plane;
      // The walk up the hosts stops at a plane already marked, since its hosts were followed when
      // it was marked.
      for (; plane != nullptr && usedPlanes_.insert(plane->id).second; plane = as<CoordPlane>(plane->host)) {
        if (as<CoordSystem>(plane->host) != nullptr) use(plane->hostId);
      }
    }
  }
}

}  // namespace tervane::model
