// The exported record of a skin. Each function turns it into a Skin, and back if it has changed.

#include <new>

#include "foundation/memory/allocator.h"
#include "geometry/solids/skins/section_record.h"
#include "geometry/solids/skins/skin.h"

namespace tervane {
namespace {

// What the record remembers of the planarity test. Untested is 0, so a zeroed record starts out
// untested.
enum Planarity : uint8_t { kUntested = 0, kPlanar = 1, kNotPlanar = 2 };

// Copies the record into a Skin that can be changed freely. The summary fields, such as the
// section count and the least and most points, are not read, because storeSkin works them out
// afresh.
Skin skinOf(const gm_skin_info& record) {
  Skin skin;
  skin.linetype = record.lineType;
  skin.flags = record.flags;
  // An automatic count is held as 0 in the Skin; storeSkin turns 0 back into the `automatic` flag.
  skin.givenPoints = record.automatic != 0 ? 0 : record.givenPoints;
  skin.points = record.points;
  skin.segments = record.segments;
  skin.step = record.step;
  skin.pathNormal = Vec3::from(record.normal);
  skin.hasCurves = record.hasCurves != 0;
  skin.hasClosed = record.hasClosed != 0;
  skin.closed = record.closed != 0;
  skin.bend = record.bend != 0;
  skin.prepared = record.prepared != 0;
  if (record.path != nullptr) skin.path = sectionOf(*record.path);
  for (const gm_skin_section* at = record.first; at != nullptr; at = at->next)
    skin.sections.push_back(sectionOf(*at));
  return skin;
}

// The link is a reference to the caller's pointer and moves on before each record is released, so
// it never points to freed memory and ends up null.
void freeSectionsFrom(gm_skin_section*& link) {
  while (gm_skin_section* section = link) {
    link = section->next;
    gm_skin_section_free(section);
    release(section);
  }
}

// Records that are there already are used again, so that the caller's pointers to them stay valid.
void storeSections(std::span<const SkinSection> sections, gm_skin_section*& first) {
  // Points at the pointer to fill next, first the list's head and then each record's `next`, so
  // that appending to an empty list needs no special case.
  gm_skin_section** link = &first;
  gm_skin_section* previous = nullptr;
  for (const SkinSection& section : sections) {
    // Zeroed memory gives the new record a null `next`, which ends the chain until another is hung
    // on.
    if (*link == nullptr) *link = static_cast<gm_skin_section*>(allocateZeroed(sizeof(gm_skin_section)));
    // Records linked so far stay in the list, where gm_skin_free still reaches them.
    if (*link == nullptr) throw std::bad_alloc();
    (*link)->prev = std::exchange(previous, *link);
    storeSection(section, **link);
    link = &(*link)->next;
  }
  // Frees what is left beyond the last section: storing 2 sections over a list of 5 reuses two
  // records and frees three. An empty span frees the whole list.
  freeSectionsFrom(*link);
}

void summarizeSections(std::span<const SkinSection> sections, gm_skin_info& record) {
  record.sections = static_cast<int16_t>(std::min<size_t>(sections.size(), INT16_MAX));
  record.hasArcs = std::ranges::any_of(sections, &SkinSection::isArc);
  record.hasPlain = false;
  record.minPoints = record.maxPoints = 0;
  for (const SkinSection& section : sections) {
    if (section.isArc) continue;
    // `hasPlain` is still false at the first plain section, which therefore sets the minimum;
    // compared with the initial 0, it would stay 0. Plain sections of 7 and 4 points give 4 and 7,
    // and arcs alone leave both at 0.
    record.minPoints = record.hasPlain ? std::min(record.minPoints, section.size()) : section.size();
    record.maxPoints = std::max(record.maxPoints, section.size());
    record.hasPlain = true;
  }
}

int storeSkin(const Skin& skin, gm_skin_info& record) {
  // The lists come first because they can throw; the plain fields below are then still as they
  // were.
  storeSections(skin.sections, record.first);
  // The path is stored as a list of one or none, so a skin without a path frees the one the record
  // had.
  storeSections(skin.path ? std::span(&*skin.path, 1) : std::span<const SkinSection>(), record.path);
  summarizeSections(skin.sections, record);
  record.lineType = skin.linetype;
  record.flags = skin.flags;
  record.givenPoints = skin.givenPoints;
  record.points = skin.points;
  record.segments = static_cast<int16_t>(skin.segments);
  record.step = skin.step;
  skin.pathNormal.storeTo(record.normal);
  record.isPath = skin.path.has_value();
  record.hasCurves = skin.hasCurves;
  record.hasClosed = skin.hasClosed;
  record.closed = skin.closed;
  record.automatic = skin.givenPoints == 0;
  record.bend = skin.bend;
  record.prepared = skin.prepared;
  // The stored shape may differ from the one tested before, so the old answer is dropped.
  record.planar = kUntested;
  return kSuccess;
}

// Stores the skin back if `change(skin)` holds.
template <class Change>
int changeSkin(gm_skin_info* record, Change change) {
  if (record == nullptr) return kBadArgument;
  return guardedStatus([&] {
    // The change works on a copy, so a refused one leaves the record as it was.
    Skin skin = skinOf(*record);
    return change(skin) ? storeSkin(skin, *record) : kBadArgument;
  });
}

int generateFrom(const gm_skin_info* record, gm_model* model, bool (*generate)(Skin&, NodeWriter&)) {
  return writeTo(ifGiven(model, record), [&](NodeWriter& out) {
    // Generators prepare the skin in place; the copy keeps the caller's record const.
    Skin skin = skinOf(*record);
    return successIf(generate(skin, out));
  });
}

}  // namespace
}  // namespace tervane

using namespace tervane;

// Frees both lists but not the record itself, which belongs to the caller. The pointers end up
// null, so a second call finds nothing to free.
void gm_skin_free(gm_skin_info* skin) {
  if (skin == nullptr) return;
  freeSectionsFrom(skin->first);
  freeSectionsFrom(skin->path);
}

void gm_skin_clear(gm_skin_info* skin) {
  // Must come before the reset, which would lose the only pointers to the lists.
  gm_skin_free(skin);
  if (skin != nullptr) *skin = {};
}

gm_skin_section* gm_skin_last_section(const gm_skin_info* skin) {
  gm_skin_section* last = skin != nullptr ? skin->first : nullptr;
  while (last != nullptr && last->next != nullptr) last = last->next;
  return last;
}

int gm_skin_append_section_copy(gm_skin_info* skin, const gm_skin_section* section) {
  if (section == nullptr) return kBadArgument;
  return changeSkin(skin, [&](Skin& target) {
    target.sections.push_back(sectionOf(*section));
    target.hasCurves |= section->curved != 0;
    target.hasClosed |= section->closed != 0;
    // Prepared sections all have the skin's point count. With 9 points, a new section of 9 keeps
    // the skin prepared, while one of 5 makes it unprepared.
    target.prepared &= section->count == target.points;
    return true;
  });
}

int gm_skin_read(gm_skin_info* skin, const gm_model* model, int* index, int16_t segments, double step,
                 bool countOnly) {
  if (skin == nullptr) return kBadArgument;
  // The old lists are freed here, so the record must be initialized, if only with zeros. A failed
  // read leaves it empty.
  gm_skin_clear(skin);
  const auto read = [&](NodeReader& nodes) {
    const std::optional<Skin> found = Skin::read(nodes, segments, step);
    if (!found) return kBadArgument;
    storeSkin(*found, *skin);
    // With `countOnly`, `points` holds the likely total instead of the points per section, and the
    // section list is freed; the section count stays.
    if (countOnly) {
      skin->points = static_cast<int32_t>(std::min<int64_t>(found->likelyPointTotal(), INT32_MAX));
      freeSectionsFrom(skin->first);
    }
    return kSuccess;
  };
  return guardedStatus([&] { return readAt(model, index, read); });
}

int gm_skin_prepare(gm_skin_info* skin) {
  return changeSkin(skin, [](Skin& target) { return target.prepare(); });
}

bool gm_skin_is_planar(gm_skin_info* skin) {
  if (skin == nullptr) return false;
  if (skin->planar == kUntested) {
    // If the test throws, the field stays untested: this call answers false and the next one tries
    // again.
    guardedStatus([&] {
      skin->planar = skinOf(*skin).isPlanar() ? kPlanar : kNotPlanar;
      return kSuccess;
    });
  }
  return skin->planar == kPlanar;
}

int gm_skin_bend_sections(gm_skin_info* skin) {
  // A skin with nothing to bend counts as success.
  return changeSkin(skin, [](Skin& target) { return !target.bend || target.prepareAndBend(); });
}

int gm_skin_to_cs(gm_skin_info* skin, const gm_cs cs) {
  if (cs == nullptr) return kBadArgument;
  return changeSkin(skin, [&](Skin& target) {
    target.moveInto(Frame::from(cs));
    return true;
  });
}

int gm_pathskin_to_skin(gm_skin_info* out, const gm_skin_info* pathSkin) {
  if (out == nullptr || pathSkin == nullptr) return kBadArgument;
  return guardedStatus([&] {
    // The swept skin is complete before anything is stored, so `out` may be the same record as
    // `pathSkin`.
    const std::optional<Skin> swept = skinOf(*pathSkin).swept();
    return swept ? storeSkin(*swept, *out) : kBadArgument;
  });
}

int gm_skin_info_faces(const gm_skin_info* skin, gm_model* out, uint32_t /*options*/) {
  return generateFrom(skin, out, addSkinFaces);
}

int gm_skin_info_face_count(const gm_skin_info* skin) {
  if (skin == nullptr) return 0;
  return guarded(0, [&] {
    Skin copy = skinOf(*skin);
    // Capped, since the count is 64 bits wide and the result is an int.
    return static_cast<int>(std::min<int64_t>(countSkinFaceNodes(copy), INT32_MAX));
  });
}

int gm_skin_info_mesh(const gm_skin_info* skin, gm_model* out) {
  // The skin becomes one mesh here, without the split at drawn sections that gm_skin_meshmodel
  // makes for curved skins.
  return generateFrom(skin, out, addSkinMesh);
}

int gm_skin_info_surface(const gm_skin_info* skin, gm_model* out) {
  return generateFrom(skin, out, addSkinSurface);
}

int gm_skin_info_edges(const gm_skin_info* skin, const gm_eyeinfo* eye, gm_model* edges, gm_model* shadow,
                       bool selfHide, uint16_t hiddenLt) {
  if (skin == nullptr || eye == nullptr) return kBadArgument;
  // The writers are nested because the scene uses both until addSkinEdges returns.
  return writeToOptional(edges, [&](NodeWriter& edgeOutput) {
    return writeToOptional(shadow, [&](NodeWriter& shadowOutput) {
      EdgeScene scene(Eye::from(*eye), {}, edgeOutput, shadowOutput);
      scene.selfHiding = selfHide;
      scene.hiddenLinetype = hiddenLt;
      // Drawing may move the skin into view coordinates, which must not reach the caller's record.
      Skin copy = skinOf(*skin);
      return successIf(addSkinEdges(copy, scene));
    });
  });
}
