#pragma once

// The record behind a view's handle: one member for each concern, whose type lives with the code that owns
// it. Inner functions take a View&, may throw bad_alloc, and run inside withView() (entry.h).

#include "tervane/view/settings.h"
#include "view/input/state/mode_state.h"
#include "view/input/state/mouse_state.h"
#include "view/input/state/selection_state.h"
#include "view/input/state/snap_state.h"
#include "view/input/state/tooltip_state.h"
#include "view/opengl/render_state.h"
#include "view/paint/paint_state.h"
#include "view/scene/camera/operation_state.h"
#include "view/scene/camera/view_transform.h"
#include "view/scene/camera/work_plane.h"
#include "view/scene/handle/drawing_tools.h"
#include "view/scene/handle/objects.h"
#include "view/scene/handle/units.h"
#include "view/scene/pictures/picture_state.h"

struct zd_handle_type {
  static constexpr uint32_t kMagic = 0xA40D9;

  /// False once a callback has destroyed the window or released the view.
  bool isAlive() const { return magic == kMagic; }
  bool has(zd_option option) const { return (options & option) != 0; }
  bool isRendered() const { return pictures.picMode == ZD_PICTURE_RENDERED; }

  uint32_t magic = kMagic;
  HWND hwnd = nullptr;  ///< null for a window-less surface, and in a view that is no longer alive
  tervane::view::PixelRect viewport;  ///< of a window-less surface, its right and bottom edges excluded
  bool noHScroll = false, noVScroll = false;
  uint32_t options = ZD_OPTION_RECTANGLE_SELECTS | ZD_OPTION_CLICK_PICKS | ZD_OPTION_PIXEL_FORMAT_SCAN |
                     ZD_OPTION_EDGE_BLENDING;
  zd_callback_fnc callback = nullptr;
  bool inCallback = false;  ///< a menu, or a callback that may show one, is running: input is ignored

  tervane::view::ViewTransform transform;
  tervane::view::WorkPlane plane;
  tervane::view::ViewOperations operations;
  tervane::view::Units units;

  tervane::view::ObjectList objects;
  tervane::view::Object tempFigure;
  tervane::view::PictureSettings pictures;
  tervane::view::Extents extents;

  tervane::view::DrawingTools tools;
  tervane::view::PaintState paint;
  tervane::view::RenderState render;

  tervane::view::MouseState mouse;
  tervane::view::ModeState mode;
  tervane::view::SelectionState selection;
  tervane::view::SnapState osnap;
  tervane::view::TooltipState tooltip;

  int holders = 1;  ///< the owner and every ViewHold
  zd_handle_type* nextAlive = nullptr;
};

namespace tervane::view {

using View = zd_handle_type;

/// The client area, or the viewport up to its last pixel: a surface counts one pixel less than its size.
PixelRect viewportRect(const View& view);
/// The same with the true size, for bitmaps and for the host.
PixelRect outputRect(const View& view);

/// Invalidates the window, if there is one.
void requestRedraw(const View& view);

}  // namespace tervane::view
