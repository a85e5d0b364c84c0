/*
 * Changes and reads the settings by which a view is drawn and reacts to input. Settings that shape
 * the stored pictures clear pictures.valid, so that the pictures are made anew before they are
 * next drawn. Grid and limits ask for a redraw, while values such as the drag delay or the snap
 * step are simply stored. The costly case is a new picture mode for a view with a window, where
 * the OpenGL context is created or deleted and the selection is dropped.
 */
#include "tervane/view/settings.h"

#include "foundation/memory/allocator.h"
#include "view/api/frames.h"
#include "view/input/selection.h"
#include "view/opengl/rendering.h"
#include "view/scene/pictures/extents.h"
#include "view/scene/pictures/pictures.h"

using namespace tervane;
using namespace tervane::view;

namespace {

constexpr int kUnknownMode = -3;
// Used as the upper limit for modes from the host, so kNone has to stay the last value of InViews.
constexpr uint32_t kLastInViews = static_cast<uint32_t>(InViews::kNone);
constexpr uint32_t kToggleOrtho = 2;
constexpr double kLeastLimitsSize = 10;
constexpr size_t kLongestUnitName = 39;

// The row number is the level passed to zd_calcresolution_set. A row added at the end is reachable
// at once, as the limit there comes from the array's size.
constexpr Resolution kResolutions[] = {
    {11.25, 16, 0, 0},
    {11.25, 32, GM_SEGMENTS_32, GM_SEGMENTS_32},
    {5.625, 64, GM_SEGMENTS_64, GM_SEGMENTS_64},
};

void setOptions(View& view, uint32_t options) {
  // The exclusive or keeps just the bits that differ, so setting an option that is already on does
  // not discard the pictures. It must be computed before view.options is overwritten.
  const bool changesTexts = hasFlag(view.options ^ options, ZD_OPTION_RENDERED_TEXTS);
  if (changesTexts && view.isRendered()) view.pictures.valid = false;
  view.options = options;
}

/// Lets `change` have the settings if `mode` is known; the pictures must then be made anew.
template <class Change>
int changePictures(zd_handle_type* handle, uint32_t mode, uint32_t lastMode, Change change) {
  return withView(handle, [&](View& view) {
    // Tested before change runs, so an unknown mode leaves the settings and the pictures as they
    // were.
    if (mode > lastMode) return kUnknownMode;
    change(view.pictures);
    view.pictures.valid = false;
    return kSuccess;
  });
}

int setWindowPictureMode(View& view, zd_picture_mode mode) {
  // Running view operations are ended even if the mode turns out to be the current one.
  if (!endViewOperations(view)) return kBadArgument;
  // Returning here keeps the existing OpenGL context instead of creating it again.
  if (mode == view.pictures.picMode) return kSuccess;
  if (view.mode.isRunning()) return kBadArgument;
  // Has to exist before the context is created, so that a memory shortage during that step can be
  // told from other failures.
  const ShortageWatch memory;
  if (mode != ZD_PICTURE_RENDERED) {
    deleteWindowContext(view);
  } else if (!createWindowContext(view)) {
    // The picture mode and the selection have not been touched yet, so the view stays in its old
    // mode.
    return memory.ranOut() ? kOutOfMemory : kBadArgument;
  }
  clearSelection(view, false);
  view.pictures.picMode = mode;
  requestRegeneration(view);
  return kSuccess;
}

}  // namespace

int zd_enable_fnc(zd_handle_type* handle, uint32_t bits) {
  return withView(handle, [&](View& view) { setOptions(view, view.options | bits); });
}

int zd_disable_fnc(zd_handle_type* handle, uint32_t bits) {
  return withView(handle, [&](View& view) { setOptions(view, view.options & ~bits); });
}

int zd_picmode_set(zd_handle_type* handle, int mode) {
  // The range test relies on hidden lines being the lowest picture mode and wire frame the
  // highest.
  if (mode < ZD_PICTURE_HIDDEN_LINES || mode > ZD_PICTURE_WIRE_FRAME) return kBadArgument;
  return withView(handle, [&](View& view) {
    // Only a window has an OpenGL context to switch. Without one it is enough to store the mode
    // and have the pictures made anew.
    if (view.hwnd != nullptr) return setWindowPictureMode(view, static_cast<zd_picture_mode>(mode));
    view.pictures.picMode = static_cast<zd_picture_mode>(mode);
    view.pictures.valid = false;
    return kSuccess;
  });
}

int zd_picmode_get(zd_handle_type* handle) {
  return withView(handle, [](View& view) { return view.pictures.picMode; });
}

int zd_facepicmousemode_set(zd_handle_type* handle, uint16_t bits) {
  return withView(handle, [&](View& view) { view.mouse.facePicMouseMode = bits; });
}

int zd_detailmode_set(zd_handle_type* handle, uint32_t mode) {
  // Catches a wrong mode before changePictures does, so the caller gets kBadArgument here and not
  // the kUnknownMode of the related setters.
  if (mode > 1) return kBadArgument;
  return changePictures(handle, mode, 1, [&](PictureSettings& pictures) { pictures.detailMode = mode == 1; });
}

int zd_detailmode_get(zd_handle_type* handle) {
  return withView(handle, [](View& view) { return view.pictures.detailMode; });
}

int zd_calcresolution_set(zd_handle_type* handle, int16_t level) {
  return withView(handle, [&](View& view) {
    // Levels outside the table are moved to its ends: -5 takes the first row and 7 the last.
    view.pictures.resolution = kResolutions[std::clamp<ptrdiff_t>(level, 0, std::ssize(kResolutions) - 1)];
    view.pictures.valid = false;
  });
}

int zd_hidemode_set(zd_handle_type* handle, uint32_t mode) {
  // The host's value is the reverse of the field: 0 lets objects hide each other, 1 does not.
  // zd_hidemode_get turns it back.
  return changePictures(handle, mode, 1,
                        [&](PictureSettings& pictures) { pictures.objectsHideEachOther = mode == 0; });
}

int zd_hidemode_get(zd_handle_type* handle) {
  return withView(handle, [](View& view) { return !view.pictures.objectsHideEachOther; });
}

int zd_hiddenlinemode_set(zd_handle_type* handle, uint32_t mode) {
  return changePictures(handle, mode, kLastInViews, [&](PictureSettings& pictures) {
    pictures.hiddenLineMode = static_cast<InViews>(mode);
  });
}

int zd_hiddenlinemode_get(zd_handle_type* handle) {
  return withView(handle, [](View& view) { return static_cast<int>(view.pictures.hiddenLineMode); });
}

int zd_selfhidelinemode_set(zd_handle_type* handle, uint32_t mode) {
  return changePictures(handle, mode, 1,
                        [&](PictureSettings& pictures) { pictures.keepsSelfHiddenEdges = mode == 1; });
}

int zd_selfhidelinemode_get(zd_handle_type* handle) {
  return withView(handle, [](View& view) { return view.pictures.keepsSelfHiddenEdges; });
}

int zd_dragallowedmode_set(zd_handle_type* handle, uint32_t mode) {
  return withView(handle, [&](View& view) {
    // Not done through changePictures, because this setting concerns the mouse and the pictures
    // stay valid.
    if (mode > kLastInViews) return kUnknownMode;
    view.mouse.dragAllowedMode = static_cast<InViews>(mode);
    return kSuccess;
  });
}

int zd_dragallowedmode_get(zd_handle_type* handle) {
  return withView(handle, [](View& view) { return static_cast<int>(view.mouse.dragAllowedMode); });
}

int zd_dragdelay_set(zd_handle_type* handle, uint16_t milliseconds) {
  return withView(handle, [&](View& view) { view.mouse.dragDelay = milliseconds; });
}

int zd_dragdelay_get(zd_handle_type* handle) {
  return withView(handle, [](View& view) { return view.mouse.dragDelay; });
}

int zd_set_text3Dmode(zd_handle_type* handle, uint16_t mode) {
  return withView(handle, [&](View& view) { view.paint.text3DMode = mode; });
}

int zd_set_dimline_arrow_length(zd_handle_type* handle, double length) {
  // Writes the same field as zd_create_pen_ex does for the dimension pen, so the later call wins.
  // The least length that applies there is not applied here.
  return withView(handle, [&](View& view) { view.tools.dimArrowLength = length; });
}

int zd_cursor_set(zd_handle_type* handle, HCURSOR cursor, uint16_t code) {
  return withView(handle, [&](View& view) {
    view.mouse.hostCursor = cursor;
    view.mouse.hostCursorCode = code;
  });
}

int zd_grid_set_mode(zd_handle_type* handle, uint16_t mode) {
  return withInputInterrupted(handle, [&](View& view) {
    view.plane.gridMode = mode;
    // A redraw is enough: the grid is not part of the stored pictures, which stay valid.
    requestRedraw(view);
  });
}

int zd_grid_get_mode(zd_handle_type* handle) {
  return withView(handle, [](View& view) { return view.plane.gridMode; });
}

int zd_grid_set_step(zd_handle_type* handle, double step) {
  return withInputInterrupted(handle, [&](View& view) {
    view.plane.gridStep = step;
    requestRedraw(view);
  });
}

double zd_grid_get_step(zd_handle_type* handle) {
  return checkedView(handle) != nullptr ? handle->plane.gridStep : kBadArgument;
}

int zd_snap_set_step(zd_handle_type* handle, double step) {
  return withView(handle, [&](View& view) { view.plane.snapStep = step; });
}

double zd_snap_get_step(zd_handle_type* handle) {
  return checkedView(handle) != nullptr ? handle->plane.snapStep : kBadArgument;
}

int zd_ortho_set_mode(zd_handle_type* handle, uint32_t mode) {
  return withView(handle, [&](View& view) {
    // 0 switches off, 1 switches on and 2 reverses the present state. Larger values change nothing
    // and are not reported.
    if (mode <= kToggleOrtho) view.plane.orthoMode = mode == kToggleOrtho ? !view.plane.orthoMode : mode == 1;
  });
}

int zd_ortho_get_mode(zd_handle_type* handle) {
  return withView(handle, [](View& view) { return view.plane.orthoMode; });
}

int zd_elevation_set(zd_handle_type* handle, double z) {
  return withView(handle, [&](View& view) { view.plane.elevation = z; });
}

double zd_elevation_get(zd_handle_type* handle) {
  // A refused handle gives 0, which is also a possible elevation, so the caller cannot tell the
  // two apart.
  return checkedView(handle) != nullptr ? handle->plane.elevation : 0;
}

int zd_limits_set(zd_handle_type* handle, double xmin, double ymin, double xmax, double ymax) {
  return withView(handle, [&](View& view) {
    const Vec3 low{xmin, ymin, 0}, high{xmax, ymax, 0};
    // Testing the difference covers all four numbers at once, and also finite corners too far
    // apart: from -1e308 to 1e308 the difference overflows to infinity.
    if (!isFinite(high - low)) return kBadArgument;
    view.plane.limitsMin = low;
    // Keeps each side at least 10 long: from (0, 0) to (5, 50) the upper corner becomes (10, 50).
    // Swapped corners are not exchanged; xmin 100 with xmax 20 gives 110.
    view.plane.limitsMax = maximum(high, low + Vec3{kLeastLimitsSize, kLeastLimitsSize, 0});
    // The extents depend on the new limits, so they are updated before the redraw is requested.
    updateExtents(view);
    requestRedraw(view);
    return kSuccess;
  });
}

int zd_ucs_scale_set(zd_handle_type* handle, double scale, uint32_t decimals, const char* unit) {
  return withView(handle, [&](View& view) {
    // Longer names are cut to 39 characters without an error.
    view.units.ucsUnitName = viewOfAtMost(unit, kLongestUnitName);
    view.units.ucsScale = scale;
    view.units.ucsDecimals = decimals;
  });
}

int zd_ucs_set_unitsystem(zd_handle_type* handle, uint32_t system) {
  return withView(handle, [&](View& view) {
    // 1 selects inches and 0 the view's own unit, which decides how zd_curpos_get_ucs writes
    // coordinates. Other values leave the choice as it is.
    if (system <= 1) view.units.inInches = system == 1;
  });
}
