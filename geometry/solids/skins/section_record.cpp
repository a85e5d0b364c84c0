/*
 * Converts between the exported section record, with its parallel arrays of points and flags, and
 * the SkinSection that does the computing. Most exported calls take a record through
 * changeSection: it is copied into a value, changed, and stored back only on success. Inserting
 * and removing a point work on the arrays directly. Both arrays have room for `capacity` entries,
 * of which the first `count` are in use.
 */
#include "geometry/solids/skins/section_record.h"

#include <new>

#include "foundation/memory/allocator.h"
#include "foundation/numeric.h"
#include "geometry/core/flat_arguments.h"

namespace tervane {
namespace {

constexpr int32_t kFirstCapacity = 100;
constexpr int32_t kCapacityStep = 20;

// Sets the room of both arrays, up or down. If either cannot be had, the whole record is freed
// before the throw, so no caller sees arrays of different lengths.
void setCapacity(gm_skin_section& record, int32_t capacity) {
  gm_point* points = growArray(record.pts, capacity);
  // Stored before the flags are tried, because the old address may be gone and the cleanup below
  // must release the current block.
  if (points != nullptr) record.pts = points;
  uint8_t* flags = points != nullptr ? growArray(record.pointFlags, capacity) : nullptr;
  if (flags == nullptr) {
    gm_skin_section_free(&record);
    throw std::bad_alloc();
  }
  record.pointFlags = flags;
  record.capacity = capacity;
  // Shrinking drops the points at the end: 8 points in a capacity of 5 leave 5.
  record.count = std::min(record.count, capacity);
}

// Stores the section back if `change(section)` holds.
template <class Change>
int changeSection(gm_skin_section* record, Change change) {
  if (record == nullptr) return kBadArgument;
  return guardedStatus([&] {
    // The change works on a copy, so a refused change leaves the record as it was. Only a failed
    // allocation while storing empties it.
    SkinSection section = sectionOf(*record);
    if (!change(section)) return kBadArgument;
    storeSection(section, *record);
    return kSuccess;
  });
}

}  // namespace

// Reads `count` entries of both arrays, so the record must have been initialized. The stored sweep
// is not read, since storeSection derives it anew from the arc.
SkinSection sectionOf(const gm_skin_section& record) {
  SkinSection section;
  section.isArc = record.kind != 0;
  section.closed = record.closed != 0;
  section.curved = record.curved != 0;
  section.linetype = record.lineType;
  section.arc = {Vec3::from(record.centre), Vec3::from(record.normal), Vec3::from(record.baseAxis),
                 record.startAngle,         record.endAngle,           record.ratio};
  for (int32_t i = 0; i < record.count; ++i) section.add(Vec3::from(record.pts[i]), record.pointFlags[i]);
  return section;
}

void storeSection(const SkinSection& section, gm_skin_section& record) {
  // A record without an array gets room for 100 points even if the section has 7. One with an
  // array grows only when it is too small, and then to the exact size.
  const int32_t needed = std::max(section.size(), record.pts == nullptr ? kFirstCapacity : 0);
  // Comes before the fields are written, as it may throw and also reads the old count.
  if (record.capacity < needed) setCapacity(record, needed);
  record.kind = section.isArc;
  record.closed = section.closed;
  record.curved = section.curved;
  record.lineType = section.linetype;
  section.arc.center.storeTo(record.centre);
  section.arc.normal.storeTo(record.normal);
  section.arc.baseAxis.storeTo(record.baseAxis);
  record.startAngle = section.arc.startAngle;
  record.endAngle = section.arc.endAngle;
  record.sweep = section.sweep();
  record.ratio = section.arc.ratio;
  record.count = section.size();
  std::ranges::copy(section.points, pointsAt(record.pts, record.count).begin());
  std::ranges::copy(section.pointFlags, record.pointFlags);
}

}  // namespace tervane

using namespace tervane;

// Overwrites the record without releasing anything, so one that already owns arrays has to be
// freed first. Null falls through to the reserve call, which reports it.
int gm_skin_section_init(gm_skin_section* section) {
  if (section != nullptr) *section = {};
  return gm_skin_section_reserve(section, kFirstCapacity);
}

// Clears the pointers and the counts but keeps the other fields. storeSection can fill the record
// again, because it allocates when `pts` is null.
void gm_skin_section_free(gm_skin_section* section) {
  if (section == nullptr) return;
  release(std::exchange(section->pts, nullptr));
  release(std::exchange(section->pointFlags, nullptr));
  section->count = section->capacity = 0;
}

int gm_skin_section_reserve(gm_skin_section* section, int capacity) {
  if (section == nullptr || capacity < 0) return kBadArgument;
  return guardedStatus([&] {
    setCapacity(*section, capacity);
    return kSuccess;
  });
}

int gm_skin_section_add_point(gm_skin_section* section, const double point[3], uint8_t flag) {
  // -1 is never a valid index, so the point is appended.
  return gm_skin_section_insert_point(section, -1, point, flag);
}

int gm_skin_section_insert_point(gm_skin_section* section, int index, const double point[3], uint8_t flag) {
  if (section == nullptr || point == nullptr) return kBadArgument;
  // Copied before the arrays grow, because `point` may lie inside `pts`, which growing can move.
  const Vec3 inserted = vectorAt(point);
  if (section->count == section->capacity) {
    // A full record grows by 20, from 100 to 120 for instance. If that fails, the points it had
    // are gone too.
    if (const int status = gm_skin_section_reserve(section, section->capacity + kCapacityStep)) return status;
  }
  if (!isIndexInto(index, section->count)) index = section->count;
  // Takes the old count and then raises it: with 5 points and index 2, `later` is 3, and entries 2
  // to 4 move to 3 to 5.
  const size_t later = section->count++ - index;
  std::memmove(section->pts + index + 1, section->pts + index, later * sizeof(gm_point));
  std::memmove(section->pointFlags + index + 1, section->pointFlags + index, later);
  inserted.storeTo(section->pts[index]);
  section->pointFlags[index] = flag;
  return kSuccess;
}

int gm_skin_section_remove_point(gm_skin_section* section, int index) {
  if (section == nullptr || !isIndexInto(index, section->count)) return kBadArgument;
  // Lowers the count first: with 5 points and index 1, `later` is 3, and entries 2 to 4 move to 1
  // to 3. The capacity stays.
  const size_t later = --section->count - index;
  std::memmove(section->pts + index, section->pts + index + 1, later * sizeof(gm_point));
  std::memmove(section->pointFlags + index, section->pointFlags + index + 1, later);
  return kSuccess;
}

int gm_skin_section_copy(gm_skin_section* dst, const gm_skin_section* src) {
  if (src == nullptr) return kBadArgument;
  return changeSection(dst, [&](SkinSection& section) {
    section = sectionOf(*src);
    return true;
  });
}

int gm_skin_section_read(gm_skin_section* section, const gm_model* model, int* index, double step) {
  return readAt(model, index, [&](NodeReader& nodes) {
    return changeSection(section, [&](SkinSection& target) {
      std::optional<SkinSection> read = SkinSection::read(nodes, step);
      if (read) target = std::move(*read);
      return read.has_value();
    });
  });
}

int gm_skin_section_point_count(const gm_skin_info* /*skin*/, const gm_model* model, int16_t segments,
                                double step, int* index, bool* arcs) {
  const auto count = [&](NodeReader& nodes) {
    const std::optional<SkinSection> section = SkinSection::read(nodes, step);
    // Written even when no section could be read, and then false.
    if (arcs != nullptr) *arcs = section && section->curved;
    return section ? section->likelySize(segments) : 0;
  };
  return guardedStatus([&] { return readAt(model, index, count, 0); });
}

int gm_skin_section_resample(gm_skin_section* section, int n, double step) {
  return changeSection(section, [&](SkinSection& target) { return target.resample(n, step); });
}

int gm_skin_section_densify(gm_skin_section* section, int n) {
  // Refuses a number of points that no single block could hold before densify is asked for them.
  // Zero and negative numbers go on to densify.
  if (n > 0 && static_cast<size_t>(n) > kMaxBlockSize / sizeof(gm_point)) return reportOutOfMemory();
  return changeSection(section, [&](SkinSection& target) { return target.densify(n); });
}

int gm_skin_match_sections(const gm_skin_info* /*skin*/, const gm_skin_section* more,
                           gm_skin_section* fewer) {
  return changeSection(
      fewer, [&](SkinSection& target) { return more != nullptr && target.matchTo(sectionOf(*more)); });
}

void gm_skin_section_plane(gm_skin_section* section) {
  // The status is dropped, so a null record is passed over silently.
  changeSection(section, [](SkinSection& target) {
    target.fitPlane();
    return true;
  });
}

int gm_skin_section_directions(const gm_skin_section* section, gm_point* directions, int capacity) {
  // There must be room for one direction more than there are points, 5 for 4 points, whether or
  // not the section is an arc. Only an arc fills the extra place, with the tangent at its first
  // point.
  if (section == nullptr || directions == nullptr || section->count < 2 || capacity <= section->count)
    return kBadArgument;
  return guardedStatus([&] {
    const SkinSection source = sectionOf(*section);
    std::ranges::copy(source.directions(), pointsAt(directions, capacity).begin());
    if (source.isArc) source.tangentAt(source.points.front()).storeTo(directions[source.size()]);
    return kSuccess;
  });
}
