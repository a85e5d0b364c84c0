#include "view/input/modes/selection_edit.h"

#include <unordered_set>

#include "geometry/core/nodes/passes/transforms.h"
#include "view/input/cursors.h"
#include "view/input/modes/lifecycle.h"
#include "view/input/mouse_modes.h"
#include "view/input/selection.h"
#include "view/scene/camera/camera.h"
#include "view/scene/handle/events.h"
#include "view/scene/pictures/pictures.h"

namespace tervane::view {
namespace {

constexpr int32_t kLeastCopyPixels = 5;
constexpr int32_t kZProbePixels = 20;
constexpr double kLongestHandle = 1000;
constexpr int kMostHandleHalvings = 100;
constexpr double kShortestHandle = 0.001;
constexpr double kOrthoRotateStep = 15;

/// What the running mode does to the world: a turn about a vertical, if any, and then a shift.
struct Motion {
  Frame frame() const {
    if (!turnsXTo) return {shift};
    Frame turned{kOrigin, *turnsXTo, {-turnsXTo->y, turnsXTo->x, 0}, kAxisZ};
    turned.origin = pivot - turned.vectorToWorld(pivot) + shift;
    return turned;
  }

  OwnedModel appliedTo(const gm_model& model) const {
    OwnedModel moved = copyOfNodes(nodesOf(model));
    if (turnsXTo) {
      transformToWorld(moved, frame());
    } else {
      moveNodes(nodesOf(moved), shift);
    }
    return moved;
  }

  Vec3 pivot;
  std::optional<Vec3> turnsXTo;
  Vec3 shift;
};

Motion motionOf(const ModeState& mode) {
  const SelectionDrag& drag = mode.drag;
  if (mode.current == MouseMode::kRotate) return {drag.rotateBase, drag.rotateDir, kOrigin};
  return {drag.base, drag.rotated ? std::optional(drag.rotation) : std::nullopt, drag.vector};
}

Object movedTwin(View& view, const Object& object, const Motion& motion) {
  Object moved{object.id, object.flags, object.selected, object.hidden, motion.appliedTo(object.model), {}};
  // Surfaces wait for the regeneration.
  if (!view.isRendered()) makePicture(view, moved);
  return moved;
}

void moveDragPicture(View& view, const Motion& motion) {
  OwnedModel picture;
  if (motion.turnsXTo) {
    for (const Object* object : selectedObjects(view))
      appendNodes(picture, nodesOf(movedTwin(view, *object, motion).picture));
  } else {
    picture = copyOfNodes(nodesOf(view.mode.askPicture2));
    moveNodes(nodesOf(picture), view.transform.viewCs.vectorToLocal(motion.shift));
  }
  // The host reads these back as world points.
  appendNodes(picture, nodesOf(motion.appliedTo(view.selection.snaps)));
  view.mode.askPicture = std::move(picture);
}

/// The geometry that an object does not have at present: first the new, then the old.
struct Spare {
  size_t index;
  Object twin;
};

void exchangeGeometry(Object& object, Spare& spare) {
  std::swap(object.model, spare.twin.model);
  std::swap(object.picture, spare.twin.picture);
}

/// Moves all of the objects or, if memory runs out, none. Returns what they were.
std::vector<Spare> applyMotion(View& view, std::span<Object* const> objects) {
  const Motion motion = motionOf(view.mode);
  std::vector<Spare> spares;
  for (const Object* object : objects)
    spares.push_back(
        {static_cast<size_t>(object - view.objects.rows.data()), movedTwin(view, *object, motion)});
  for (Spare& spare : spares) exchangeGeometry(view.objects.rows[spare.index], spare);
  view.mode.drag.lastEditCs = motion.frame();
  if (view.isRendered()) view.pictures.valid = false;
  return spares;
}

/// The host may have changed the list meanwhile. Allocates nothing.
void takeBack(View& view, std::span<Spare> spares) {
  std::vector<Object>& rows = view.objects.rows;
  for (Spare& spare : spares) {
    const bool isInPlace = spare.index < rows.size() && rows[spare.index].id == spare.twin.id;
    if (Object* object = isInPlace ? &rows[spare.index] : view.objects.find(spare.twin.id))
      exchangeGeometry(*object, spare);
  }
  requestRegeneration(view);
}

/// `work()`, after which a motion stands; if memory runs out before the host has heard of it, it is taken
/// back. The mode stays paused then, so another click may end it.
template <class Work>
bool untilHeard(View& view, std::vector<Spare>& spares, Work work) {
  try {
    return work();
  } catch (const std::bad_alloc&) {
    takeBack(view, spares);
    throw;
  }
}

/// Whether the host lets the result stand. The mode ends, unless the host has started another meanwhile.
bool conclude(View& view, zd_event question) {
  const uint32_t run = view.mode.run;
  view.mode.concluding = true;
  const bool agrees = hostAgrees(view, question);
  if (view.mode.run == run) endMode(view);
  requestRegeneration(view);
  return agrees;
}

std::vector<Object*> copiesOf(View& view, uint32_t run) {
  std::vector<Object*> copies;
  for (Object& object : view.objects.rows) {
    if (object.copiedInRun == run) copies.push_back(&object);
  }
  return copies;
}

/// A surface has no other way to empty its selection.
void deselectAll(View& view) {
  clearSelection(view, true);
  view.selection.clear();
  for (Object& object : view.objects.rows) object.selected = false;
}

bool isProvisional(uint32_t id) { return static_cast<int32_t>(id) < 0; }

void selectNewCopies(View& view) {
  std::vector<Object>& rows = view.objects.rows;
  std::vector<Object> copies;
  for (const Object* original : selectedObjects(view)) copies.push_back(original->copy());
  rows.reserve(rows.size() + copies.size());
  deselectAll(view);
  for (Object& copy : copies) {
    if (!isProvisional(copy.id)) copy.id = 0 - copy.id;
    copy.copiedInRun = view.mode.run;
    rows.push_back(std::move(copy));
    selectObject(view, rows.size() - 1, false);
  }
}

/// The copies that the host has not named get new ids. Nothing changes if memory runs out.
void adoptCopies(View& view, uint32_t run) {
  std::vector<Object>& rows = view.objects.rows;
  std::vector<uint32_t> idsBefore(rows.size());
  for (size_t i = 0; i < rows.size(); ++i) idsBefore[i] = rows[i].id;
  SelectionState selection;
  try {
    // Each id is taken at once: once the ids have run out, the search for a free one looks at the rows.
    for (Object& object : rows) {
      const bool isNamed = !isProvisional(object.id) && object.id != 0;
      if (object.copiedInRun == run && !isNamed) object.id = view.objects.newId().value_or(object.id);
    }
    for (const SelectionState::Row& row : view.selection.rows) {
      if (row.index < rows.size()) selection.add({rows[row.index].id, row.index});
    }
  } catch (const std::bad_alloc&) {
    for (size_t i = 0; i < rows.size(); ++i) rows[i].id = idsBefore[i];
    throw;
  }

  for (Object& object : rows) {
    if (object.copiedInRun == run) object.copiedInRun = 0;
  }
  selection.snaps = std::move(view.selection.snaps);
  view.selection = std::move(selection);
  for (const SelectionState::Row& row : view.selection.rows) rows[row.index].selected = true;
}

/// Drops the copies of a mode that has ended, and the selection with them. Allocates nothing.
void dropCopies(View& view, uint32_t run) {
  std::erase_if(view.objects.rows, [&](const Object& object) { return object.copiedInRun == run; });
  view.selection.clear();
  for (Object& object : view.objects.rows) object.selected = false;
  requestRegeneration(view);
}

bool isTooShortForCopy(const View& view) {
  const SelectionDrag& drag = view.mode.drag;
  const Pixel from = view.transform.pixelOfWorld(drag.base),
              to = view.transform.pixelOfWorld(drag.base + drag.vector);
  return (std::abs(to.x - from.x) < kLeastCopyPixels && std::abs(to.y - from.y) < kLeastCopyPixels) ||
         length(drag.vector) < view.plane.snapStep;
}

Vec3 middleOfSelection(View& view) {
  const ModelBounds bounds = selectionBounds(view);
  const Vec3 middle = midpoint(bounds.low, bounds.high);
  return isFinite(middle) ? middle : kOrigin;
}

/// A point along X from the centre that is in sight.
Vec3 firstHandle(const View& view, Vec3 centre) {
  PixelRect inner = viewportRect(view);
  ++inner.left;
  ++inner.top;
  Vec3 arm = kAxisX * kLongestHandle;
  for (int i = 0; i < kMostHandleHalvings && !inner.contains(view.transform.pixelOfWorld(centre + arm)); ++i)
    arm *= 0.5;
  return centre + arm;
}

Vec3 snappedDirection(const View& view, Vec3 centre, Vec3 handle) {
  const Vec3 towards = direction(centre, handle);
  const double degrees = angleBetweenUnits(towards, kAxisX) / kOneDegree * (towards.y < 0 ? -1 : 1);
  double step = view.mode.drag.rotateStep;
  if (view.plane.orthoMode && !(step >= kOrthoRotateStep)) step = kOrthoRotateStep;
  const double angle = roundedToStep(degrees, step) * kOneDegree;
  return {std::cos(angle), std::sin(angle), 0};
}

/// How high the cursor's row lies above the base point; 0 where heights do not show.
double heightAtCursor(const View& view, Pixel cursor) {
  const Vec3 underCursor = planePointAt(view, cursor);
  const double drop = distance(underCursor, planePointAt(view, {cursor.x + kZProbePixels, cursor.y}));
  const int32_t loweredY = view.transform.pixelOfWorld(underCursor - kAxisZ * drop).y;
  if (loweredY == cursor.y) return 0;
  const double unitsPerPixel = drop / std::abs(cursor.y - loweredY);
  const double height = (view.transform.pixelOfWorld(view.mode.drag.base).y - loweredY) * unitsPerPixel;
  return std::isfinite(height) ? roundedToStep(height, view.plane.snapStep) : 0;
}

zd_event startQuestionOf(MouseMode mode) {
  if (mode == MouseMode::kRotate) return ZD_EVENT_ASK_ROTATE_START;
  return mode == MouseMode::kCopy ? ZD_EVENT_ASK_COPY_START : ZD_EVENT_ASK_MOVE_START;
}

/// Returns where the cursor belongs.
Vec3 resetDrag(View& view, Vec3 base) {
  SelectionDrag& drag = view.mode.drag;
  view.plane.elevation = base.z;
  if (view.mode.current == MouseMode::kRotate) {
    drag.rotateBase = base;
    drag.rotateDir = kAxisX;
    return drag.rotateHandle = firstHandle(view, base);
  }
  drag.vector = kOrigin;
  drag.zMoveDz = 0;
  drag.rotation = kAxisX;
  drag.rotated = false;
  return drag.base = view.plane.snapped(base);
}

}  // namespace

bool startSelectionEdit(View& view, MouseMode mode, std::optional<Vec3> base) {
  view.mode.drag.hostBase.reset();
  if (!hostAgrees(view, startQuestionOf(mode))) {
    if (!view.mode.editsSelection()) view.selection.snaps = {};
    return false;
  }
  displaceMode(view);
  regenerateIfInvalid(view);
  if (view.mode.drag.hostBase) base = view.mode.drag.hostBase;
  if (!base) base = middleOfSelection(view);

  // A start cut short would leave a mode that ends with part of its work.
  std::vector<SelectionState::Row> selected = view.selection.rows;
  std::unordered_set<uint32_t> selectedIds = view.selection.ids;
  beginMode(view, mode);
  try {
    const Vec3 grip = resetDrag(view, *base);
    if (mode == MouseMode::kCopy) selectNewCopies(view);
    buildDragPicture(view);
    if (mode != MouseMode::kCopy) drawSelection(view, ZD_DRAW_ERASE);
    showFeedback(view);
    placeCursorAt(view, grip);
    captureMouse(view);
    updateCursor(view);
  } catch (const std::bad_alloc&) {
    dropCopies(view, view.mode.run);
    view.selection.rows = std::move(selected);
    view.selection.ids = std::move(selectedIds);
    for (const SelectionState::Row& row : view.selection.rows) {
      if (row.index < view.objects.rows.size()) view.objects.rows[row.index].selected = true;
    }
    forgetMode(view);
    throw;
  }
  return true;
}

void buildDragPicture(View& view) {
  regenerateIfInvalid(view);
  OwnedModel picture;
  for (const Object* object : selectedObjects(view)) appendNodes(picture, nodesOf(object->picture));
  view.mode.askPicture2 = std::move(picture);
  moveDragPicture(view, Motion());
}

void followMove(View& view, Pixel cursor) {
  SelectionDrag& drag = view.mode.drag;
  const Vec3 vector = flattened(view.plane.snapped(planePointAt(view, cursor), drag.base) - drag.base);
  if (isFinite(vector)) drag.vector = vector;
  moveDragPicture(view, motionOf(view.mode));
}

void followZMove(View& view, Pixel cursor) {
  SelectionDrag& drag = view.mode.drag;
  drag.zMoveDz = heightAtCursor(view, cursor);
  drag.vector = {0, 0, drag.zMoveDz};
  moveDragPicture(view, motionOf(view.mode));
}

void followRotation(View& view, Pixel cursor) {
  SelectionDrag& drag = view.mode.drag;
  drag.rotateHandle = planePointAt(view, cursor);
  if (isFinite(drag.rotateHandle) && distance(drag.rotateBase, drag.rotateHandle) > kShortestHandle)
    drag.rotateDir = snappedDirection(view, drag.rotateBase, drag.rotateHandle);
  moveDragPicture(view, motionOf(view.mode));
}

void finishMoveOrRotation(View& view) {
  const bool rotates = view.mode.current == MouseMode::kRotate;
  pauseMode(view);
  std::vector<Spare> before = applyMotion(view, selectedObjects(view));
  const bool agrees = untilHeard(view, before, [&] {
    drawSelection(view, ZD_DRAW_NORMAL);
    return conclude(view, rotates ? ZD_EVENT_ASK_ROTATE_END : ZD_EVENT_ASK_MOVE_END);
  });
  if (agrees) {
    notify(view, rotates ? ZD_EVENT_ROTATED : ZD_EVENT_MOVED);
  } else {
    takeBack(view, before);
  }
}

void finishCopy(View& view) {
  if (isTooShortForCopy(view)) return cancelMode(view);
  const uint32_t run = view.mode.run;
  pauseMode(view);
  std::vector<Spare> before = applyMotion(view, copiesOf(view, run));
  const bool agrees = untilHeard(view, before, [&] {
    drawSelection(view, ZD_DRAW_NORMAL);
    return conclude(view, ZD_EVENT_ASK_COPY_END);
  });
  if (!agrees) return removeCopies(view, run);
  try {
    adoptCopies(view, run);
  } catch (const std::bad_alloc&) {
    // The mode has ended, so copies left behind would stay unknown to the host.
    dropCopies(view, run);
    throw;
  }
  notify(view, ZD_EVENT_COPIED);
}

void removeCopies(View& view, uint32_t run) {
  deselectAll(view);
  std::erase_if(view.objects.rows, [&](const Object& object) { return object.copiedInRun == run; });
  requestRegeneration(view);
}

}  // namespace tervane::view
