/*
 * Finds where a plane lies by following its chain of hosts and adding up their offsets. read keeps
 * only ids, link_refs turns them into pointers, and evaluate sets the offset from its text, so the
 * queries about position need all three to have run. They share the walk in root, while
 * zm_dsgplane_is_hosted_on walks the chain by itself.
 */
#include "model/core/kinds/placement/coord_plane.h"

#include "model/core/elements/element_kinds.h"

namespace tervane::model {
namespace {

enum : AttributeId {
  kHandles = 1102,
  kAxis = 1150,
  kHost = 1201,
  kElements = 1202,
  kOffset = 1304,
  kOffsetText = 1537
};

// A longer chain of hosts is taken for a loop.
constexpr int kMostHosts = 1000;

}  // namespace

std::unique_ptr<zm_object> createCoordPlane() { return std::make_unique<CoordPlane>(); }

std::optional<CoordPlane::Root> CoordPlane::root() const {
  double sum = 0;
  const CoordPlane* plane = this;
  // The chain ends well at the world or at a coordinate system; a host of another kind stops it
  // without a result. A plane offset by 50 on a plane offset by 200 from the world gives 250.
  for (int passed = 0; plane != nullptr && passed < kMostHosts; ++passed) {
    sum += plane->offset;
    if (plane->hostId < 1) return Root{nullptr, sum};
    if (const auto* system = as<CoordSystem>(plane->host)) return Root{system, sum};
    plane = as<CoordPlane>(plane->host);
  }
  return std::nullopt;
}

std::optional<Plane> CoordPlane::zm_dsgplane_get_plane(bool rotated) const {
  const std::optional<Root> found = root();
  if (!found) return std::nullopt;
  Frame frame;
  if (found->system != nullptr)
    frame = rotated ? found->system->zm_cs_object_get_cs() : found->system->zm_cs_object_get_base_cs();
  // The whole sum runs along this plane's own axis; host planes add only their offsets.
  const Vec3 normal = axisOf(frame, axisCode);
  return Plane{movedAlong(frame.origin, normal, found->offset), normal};
}

std::optional<int32_t> CoordPlane::zm_dsgplane_find_host_cs() const {
  const std::optional<Root> found = root();
  if (!found) return std::nullopt;
  return found->system != nullptr ? found->system->id : 0;
}

bool CoordPlane::zm_dsgplane_is_hosted_on(int32_t elementId) const {
  const CoordPlane* plane = this;
  for (int passed = 0; plane != nullptr && plane->host != nullptr && passed < kMostHosts; ++passed) {
    // The coordinate system at the end of the chain matches too, but its own hosts are not
    // followed.
    if (plane->hostId == elementId) return true;
    plane = as<CoordPlane>(plane->host);
  }
  return false;
}

std::vector<int32_t> CoordPlane::zm_dsgplane_collect_refs() const {
  std::vector<int32_t> ids = {hostId};
  for (const Reference& reference : references) ids.push_back(reference.id);
  return ids;
}

void CoordPlane::read(const Attributes& record) {
  zm_object_read_common(*this, record, Colored::kNo);
  hostId = record.zm_att_i32(kHost);
  point = record.zm_att_vector(kPointAttribute);
  axisCode = record.zm_att_u16(kAxis);
  definedOffset = offset = record.zm_att_f32(kOffset);
  offsetText = record.zm_att_text(kOffsetText);

  const auto ids = record.items<int32_t>(kElements);
  const auto handles = record.items<int16_t>(kHandles);
  // Ids and handles pair up by index, so lists of unequal length leave no references at all. The
  // other fields are read before this return and are kept.
  if (ids.size() != handles.size()) return;
  for (size_t i = 0; i < ids.size(); ++i) references.push_back({ids[i], handles[i]});
}

bool CoordPlane::link_refs(const zmodel_datatype& model) {
  bool linked = linkOptional(host, hostId, model);
  for (Reference& reference : references) {
    // There is no early stop, so each reference gets its lookup even after another has failed.
    reference.element = zm_model_find_object(model, reference.id);
    linked &= reference.element != nullptr;
  }
  return linked;
}

bool CoordPlane::evaluate(const zmodel_datatype& model) {
  // Starts from the defined offset each time, so a failed lookup leaves that value and not an
  // older result.
  offset = definedOffset;
  if (offsetText.empty()) return true;
  const std::optional<double> value = signedParameter(model.params, offsetText);
  if (value) offset = toFloat(*value);
  return value.has_value();
}

}  // namespace tervane::model
