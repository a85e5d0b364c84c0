/*
 * Places a model's elements in two passes over shared element positions. The first starts with all
 * placing vectors and planes due, lets one act once its base or host has settled, and wakes
 * whatever rests on the elements that settle as a result. It works with unrotated planes
 * throughout. The second pass then turns the elements carried by rotated coordinate systems, so it
 * must run after the first: it takes each carried element from its place in the unrotated system
 * to its place in the rotated one.
 */
#include "model/core/update/constraints.h"

#include <set>
#include <unordered_set>

#include "geometry/core/math/lines/intersections.h"
#include "geometry/core/math/lines/nearest.h"
#include "model/core/kinds/placement/coord_plane.h"
#include "model/core/kinds/placement/submodel_placement.h"

namespace tervane::model {
namespace {

constexpr size_t kPlanesThatFixAPoint = 3;

// A plane that a handle point of some element is to lie on.
struct PlaneUse {
  const CoordPlane* plane;
  int handle;
};

// Empty both for an index past the end and for a plane that yields no geometry, so callers need
// one test for either case.
std::optional<Plane> unrotated(std::span<const CoordPlane* const> planes, size_t index) {
  return index < planes.size() ? planes[index]->zm_dsgplane_get_plane(false) : std::nullopt;
}

// Onto one plane, the common line of two, or the common point of three.
void putOnPlanes(zm_object& element, int handle, std::span<const CoordPlane* const> planes) {
  // The planes count in order: without a first nothing moves, and without a second the third is
  // ignored.
  const std::optional<Plane> first = unrotated(planes, 0), second = unrotated(planes, 1),
                             third = unrotated(planes, 2);
  if (!first) return;
  if (!second) return element.project_handle_point(handle, first->point, first->normal);

  // `along` is the direction of the common line, and `toLine` runs inside the first plane at right
  // angles to it, so following it from the first plane's point reaches the second plane on that
  // line. With z = 0 and x = 5 the line is (5, y, 0): a handle at (2, 7, 3) goes to (5, 7, 0), or
  // to (5, 4, 0) if the third plane is y = 4.
  const Vec3 along = unitCross(first->normal, second->normal);
  const Vec3 toLine = unitCross(first->normal, along);
  const std::optional<Vec3> onLine = intersectLinePlane(first->point, toLine, second->point, second->normal);
  // Planes without a usable intersection, such as parallel ones, leave the handle where it is.
  if (!onLine) return;
  const std::optional<Vec3> place =
      third ? intersectLinePlane(*onLine, along, third->point, third->normal)
            : footOnLine(*onLine, along, zm_object_get_handle_point(element, handle).value_or(kOrigin));
  if (place) element.set_handle_point(handle, *place);
}

// Groups the uses by handle, keeping at most three different planes for each; a repeated plane
// counts once, as it would add no constraint. `handles` records first appearance because the map
// has no order of its own. Single handles go first, then the element as a whole, for which just
// the first plane counts.
void zm_object_apply_coord_planes(zm_object& element, std::span<const PlaneUse> uses) {
  std::vector<int> handles;
  std::unordered_map<int, std::vector<const CoordPlane*>> planesOf;
  for (const auto& [plane, handle] : uses) {
    std::vector<const CoordPlane*>& planes = planesOf[std::max(handle, kWholeElement)];
    if (planes.empty() && handle >= 0) handles.push_back(handle);
    if (planes.size() < kPlanesThatFixAPoint && std::count(planes.begin(), planes.end(), plane) == 0)
      planes.push_back(plane);
  }
  for (const int handle : handles) putOnPlanes(element, handle, planesOf[handle]);
  if (const std::optional<Plane> whole = unrotated(planesOf[kWholeElement], 0)) {
    element.project_handle_point(kWholeElement, whole->point, whole->normal);
  }
}

// Goes round the model's elements in their order until nothing more resolves. It visits only those for
// which something has changed, so a chain costs linear time whichever way it runs.
class Resolver {
 public:
  // Two passes are needed: mark() looks up targets, hosts and referred elements that may come
  // later in the model, and stateOf() throws for an element that has no entry yet.
  Resolver(const zmodel_datatype& model, const VectorIndex& vectors) : model_(model), vectors_(vectors) {
    states_.reserve(model.objects.size());
    for (size_t i = 0; i < model.objects.size(); ++i) states_[model.objects[i].get()].position = i;
    for (const auto& element : model.objects) mark(*element);
  }

  void run() {
    // `from` is a cursor that wraps round. With 2 and 9 due after a visit to 5, the next visits go
    // to 9 and then 2. Work scheduled ahead of the cursor is reached in the same round.
    for (size_t from = 0; !due_.empty();) {
      auto next = due_.lower_bound(from);
      if (next == due_.end()) next = due_.begin();
      const size_t position = due_.extract(next).value();
      visit(*model_.objects[position]);
      from = position + 1;
    }
  }

 private:
  // Differs from 0 so that isSettled() stays false, and dependants keep waiting, until the planes
  // have been applied.
  static constexpr int32_t kPlanesAreDue = -1;

  struct State {
    size_t position = 0;
    /// The vectors and planes that have yet to act on the element; they count themselves too.
    int32_t pending = 0;
    std::vector<PlaneUse> planeUses;
    // The planes to wake once this element settles.
    std::vector<const CoordPlane*> hostedPlanes;
  };

  State& stateOf(const zm_object& element) { return states_.at(&element); }
  // A vector without a base, or a plane without a host, has nothing to wait for.
  bool isSettled(const zm_object* element) { return element == nullptr || stateOf(*element).pending == 0; }
  void schedule(const zm_object& element) { due_.insert(stateOf(element).position); }

  // Each reference counts separately, just as resolve() releases each one: an element that is the
  // target of one vector and is named twice by a plane starts with 3 pending and is free after
  // three releases.
  void mark(zm_object& element) {
    if (const auto* vector = as<PositionVector>(&element); vector != nullptr && vector->places()) {
      stateOf(element).pending = 1;
      schedule(element);
      if (vector->target != nullptr) ++stateOf(*vector->target).pending;
    } else if (const auto* plane = as<CoordPlane>(&element)) {
      stateOf(element).pending = 1;
      schedule(element);
      if (plane->host != nullptr) stateOf(*plane->host).hostedPlanes.push_back(plane);
      for (const CoordPlane::Reference& reference : plane->references) {
        State& referred = stateOf(*reference.element);
        ++referred.pending;
        referred.planeUses.push_back({plane, reference.handle});
      }
    }
  }

  void visit(zm_object& element) {
    State& state = stateOf(element);
    if (state.pending == kPlanesAreDue) {
      // Taking the uses out of the state leaves it empty, so these planes are not applied a second
      // time.
      zm_object_apply_coord_planes(element, std::exchange(state.planeUses, {}));
      settle(element);
    } else if (state.pending > 0) {
      if (const auto* vector = as<PositionVector>(&element)) resolve(*vector);
      if (const auto* plane = as<CoordPlane>(&element)) resolve(*plane);
    }
  }

  void resolve(const PositionVector& vector) {
    // Returning here loses nothing: the vector has left the due set, but settle() on its base
    // schedules it again. In a circle that never happens, which is how run() comes to an end.
    if (!vector.places() || vector.target == nullptr || !isSettled(vector.base)) return;
    zm_object& target = *vector.target;
    const Vec3 place = vector.anchor() + vector.offset;
    if (vector.mode == PositionVector::kPlacePoint) {
      target.set_handle_point(vector.targetHandle, place);
    } else {
      // Shifts the whole element by what its handle lacks: a handle at (4, 0, 0) that belongs at
      // (10, 0, 0) moves everything by (6, 0, 0). The other mode sets that one handle point
      // instead.
      target.move(place - zm_object_get_handle_point(target, vector.targetHandle).value_or(kOrigin));
    }
    settle(vector);
    release(target);
  }

  void resolve(const CoordPlane& plane) {
    if (!isSettled(plane.host)) return;
    // The planes are not applied here. release() holds them back until the element's last vector
    // or plane has resolved, since a later move could take it off them again.
    for (const CoordPlane::Reference& reference : plane.references) release(*reference.element);
    settle(plane);
  }

  // An element's planes have the last word, whether a plane or a vector was the last to resolve.
  void release(const zm_object& element) {
    State& state = stateOf(element);
    if (--state.pending > 0) return;
    if (state.planeUses.empty()) return settle(element);
    state.pending = kPlanesAreDue;
    schedule(element);
  }

  void settle(const zm_object& element) {
    State& state = stateOf(element);
    state.pending = 0;
    for (const PositionVector* vector : vectors_.of(element)) {
      // The index also lists vectors that have the element as their target; those do not wait for
      // it.
      if (vector->base == &element) schedule(*vector);
    }
    for (const CoordPlane* plane : state.hostedPlanes) schedule(*plane);
  }

  const zmodel_datatype& model_;
  const VectorIndex& vectors_;
  std::unordered_map<const zm_object*, State> states_;
  std::set<size_t> due_;
};

// From a point's place in the unrotated system to its place in the rotated one.
SystemChange rotationOf(const CoordSystem& system) {
  const Frame base = system.zm_cs_object_get_base_cs();
  // This frame takes world coordinates into the base system, and the product then reads them in
  // the rotated one. With both origins at (10, 0, 0) and a quarter turn about Z, the point (12, 0,
  // 0) is (2, 0, 0) locally and ends at (10, 2, 0).
  const Frame intoBase = {base.toLocal(kOrigin), base.vectorToLocal(kAxisX), base.vectorToLocal(kAxisY),
                          base.vectorToLocal(kAxisZ)};
  return {system.zm_cs_object_get_cs() * intoBase};
}

// Collects direct dependants and does not follow chains to what rests on them. An element may
// appear several times; the caller's set drops the repeats.
std::vector<zm_object*> elementsCarriedBy(const CoordSystem& system, const zmodel_datatype& model) {
  std::vector<zm_object*> carried;
  for (const auto& element : model.objects) {
    const auto* vector = as<PositionVector>(element.get());
    // The comparison relies on the order of the enumerators: modes after kPlacePoint do not carry
    // their target.
    if (vector != nullptr && vector->mode <= PositionVector::kPlacePoint && vector->base != nullptr &&
        vector->baseId == system.id && vector->target != nullptr) {
      carried.push_back(vector->target);
    }
    if (const auto* plane = as<CoordPlane>(element.get());
        plane != nullptr && plane->zm_dsgplane_is_hosted_on(system.id)) {
      for (const CoordPlane::Reference& reference : plane->references) carried.push_back(reference.element);
    }
  }
  return carried;
}

void zm_submodel_carry_arrays(const SubmodelPlacement& placement, const SystemChange& rotation,
                              const VectorIndex& vectors) {
  // Must run after the placement itself has been transformed, because a sector array takes its
  // axis and offset from the pose as it now stands.
  for (PositionVector* vector : vectors.of(placement)) {
    if (vector->base != &placement) continue;
    if (vector->mode == PositionVector::kLinearArray) vector->transform(rotation);
    if (vector->mode == PositionVector::kSectorArray) {
      vector->axis = placement.pose.axis;
      vector->offset = placement.pose.reference();
    }
  }
}

}  // namespace

void resolvePlacements(zmodel_datatype& model, const VectorIndex& vectors) { Resolver(model, vectors).run(); }

void zm_model_apply_cs_rotations(zmodel_datatype& model, const VectorIndex& vectors) {
  std::unordered_set<const zm_object*> turned;
  for (const auto& element : model.objects) {
    const auto* system = as<CoordSystem>(element.get());
    // Unrotated systems are passed over before they can claim an element, so a rotated system
    // later in the model still turns it.
    if (system == nullptr || !system->isRotated()) continue;
    const SystemChange rotation = rotationOf(*system);
    for (zm_object* carried : elementsCarriedBy(*system, model)) {
      if (!turned.insert(carried).second) continue;
      carried->transform(rotation);
      const auto* placement = as<SubmodelPlacement>(carried);
      if (placement != nullptr && model.header.showsArrays())
        zm_submodel_carry_arrays(*placement, rotation, vectors);
    }
  }
}

}  // namespace tervane::model
