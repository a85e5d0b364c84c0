/*
 * Provides a window class for dialogs whose controls show a line picture with dimensions. Each
 * control owns a state object, kept in the window's extra bytes from creation to destruction. The
 * public functions find that state by dialog and control id and change it; those that replace the
 * picture also have the control repainted. Painting hands the state to the edge drawing. The class
 * has to be registered before a dialog that uses it is created.
 */
#include "tervane/model/preview_control.h"

#include <array>

#include "geometry/core/nodes/node_writer.h"
#include "geometry/core/nodes/passes/transforms.h"
#include "platform/gdi.h"
#include "platform/user.h"
#include "tervane/geometry/representations.h"
#include "view/paint/devices/window_dc.h"

using namespace tervane;

namespace {

constexpr const WideChar* kClassName = WIDE("ZM_PREVIEW_WND");
constexpr int kPens = 20;
constexpr int kStateOffset = 0;
constexpr int kMargin = 3;

struct Preview {
  Preview() = default;
  // A copy would delete the same pens a second time.
  Preview(const Preview&) = delete;
  ~Preview() {
    for (HPEN pen : pens) {
      if (pen != nullptr) DeleteObject(pen);
    }
  }

  OwnedModel picture;
  std::array<HPEN, kPens> pens{};
  // Holds until zm_prwcontrol_set_zmodel takes the height from a model.
  float textHeight = 50;
  COLORREF color = RGB(255, 0, 0);
};

// Null before WM_CREATE, after WM_DESTROY and where the state could not be allocated, since
// Windows fills the extra bytes with zeros. Callers have to test for it.
Preview* stateOf(HWND control) {
  return reinterpret_cast<Preview*>(GetWindowLongPtrW(control, kStateOffset));
}

void paint(HWND control) {
  const view::WindowPainting painting(control);
  RECT area;
  if (const Preview* preview = stateOf(control); preview != nullptr && GetClientRect(control, &area)) {
    // One more unit comes off at the right and bottom: a client area of 100 by 50 gives 3, 3 to
    // 96, 46. What is left of a tiny control may be empty, which the drawing function refuses.
    area = {area.left + kMargin, area.top + kMargin, area.right - kMargin - 1, area.bottom - kMargin - 1};
    zm_draw_edgepic_dc(painting.dc(), &area, &preview->picture, preview->color, preview->textHeight,
                       preview->pens.data(), kPens);
  }
}

LRESULT CALLBACK previewProcedure(HWND control, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE:
      // If there is no memory the window is still created, but without state: it paints no
      // picture, and the functions below treat it like a missing control.
      SetWindowLongPtrW(control, kStateOffset, reinterpret_cast<LONG_PTR>(new (std::nothrow) Preview));
      return 0;
    case WM_DESTROY:
      delete stateOf(control);
      // Cleared so that a message arriving later does not find the deleted state.
      SetWindowLongPtrW(control, kStateOffset, 0);
      return 0;
    case WM_PAINT: paint(control); return 0;
    default: return DefWindowProcW(control, message, wParam, lParam);
  }
}

// The extra bytes of another class's control could hold anything. The class's procedure tells ours apart,
// also where a host has subclassed the window.
Preview* previewIn(HWND dialog, int id) {
  HWND control = GetDlgItem(dialog, id);
  const bool isOurs = control != nullptr && GetClassLongPtrW(control, GCLP_WNDPROC) ==
                                                reinterpret_cast<ULONG_PTR>(previewProcedure);
  return isOurs ? stateOf(control) : nullptr;
}

// Empties the control's picture, lets `fill` make the new one and has it shown.
template <class Fill>
int replacePicture(HWND dialog, int id, Fill&& fill) {
  Preview* preview = previewIn(dialog, id);
  if (preview == nullptr) return kBadArgument;
  preview->picture = {};
  const bool filled = fill(*preview);
  InvalidateRect(GetDlgItem(dialog, id), nullptr, TRUE);
  return filled ? kSuccess : kBadArgument;
}

bool showAlong(Preview& preview, const gm_model* model, Vec3 direction) {
  const Eye eye = Eye::looking(direction);
  const gm_eyeinfo info = eye.toEyeinfo();
  if (gm_model_create_selfhided_edgepic(model, &info, &preview.picture, 0, GM_LINETYPE_UNDRAWN) != kSuccess)
    return false;
  // Turns the lines into the eye's own axes, because the drawing uses just x and y.
  transformToLocal(preview.picture, eye.frame);
  return true;
}

}  // namespace

int zm_prwcontrol_register_class(HINSTANCE instance) {
  WNDCLASSW description = {};
  // The picture is fitted to the whole client area, so a change of either side requires a full
  // repaint.
  description.style = CS_HREDRAW | CS_VREDRAW;
  description.lpfnWndProc = previewProcedure;
  description.cbWndExtra = sizeof(Preview*);
  description.hInstance = instance;
  description.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  // Windows expects a system colour used as a class brush to be raised by one.
  description.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
  description.lpszClassName = kClassName;
  return RegisterClassW(&description);
}

// Windows refuses this while a window of the class still exists.
int zm_prwcontrol_unregister_class(HINSTANCE instance) { return UnregisterClassW(kClassName, instance); }

void zm_prwcontrol_init_pen(HWND dialog, int id, int number, int style, int width, uint32_t color) {
  Preview* preview = previewIn(dialog, id);
  if (preview == nullptr || number < 1 || number > kPens) return;
  // Numbers run from 1 to 20, as line types do in the drawing. The new pen is in place before the
  // old one is deleted. It shows at the next repaint, which is not requested here.
  if (HPEN old = std::exchange(preview->pens[number - 1], CreatePen(style, width, color))) DeleteObject(old);
}

void zm_prwcontrol_init_dimtextcolor(HWND dialog, int id, uint32_t color) {
  if (Preview* preview = previewIn(dialog, id)) preview->color = color;
}

void zm_prwcontrol_reset_pic(HWND dialog, int id) { zm_prwcontrol_set_edgepic(dialog, id, nullptr); }

void zm_prwcontrol_set_edgepic(HWND dialog, int id, const gm_model* picture) {
  replacePicture(dialog, id, [&](Preview& preview) {
    return gm_model_append_model(&preview.picture, picture) == kSuccess;
  });
}

void zm_prwcontrol_set_gmmodel(HWND dialog, int id, const gm_model* model, const double direction[3]) {
  replacePicture(dialog, id, [&](Preview& preview) {
    return direction != nullptr && showAlong(preview, model, Vec3::from(direction));
  });
}

int zm_prwcontrol_set_zmodel(HWND dialog, int id, zmodel_datatype* model, int16_t setDefaults) {
  return replacePicture(dialog, id, [&](Preview& preview) {
    // The defaults come first, since both the text height and the picture are taken from the model
    // afterwards.
    if (setDefaults != 0 && zm_set_params_default(model) != kSuccess) return false;
    preview.textHeight = zm_get_dimtxt_height(model);
    OwnedModel solids;
    Vec3 viewpoint;
    zm_get_default_viewpoint(model, viewpoint.data());
    // The viewpoint tells where the eye stands, so its opposite is the direction of looking.
    return zm_create_pic(model, &solids) == kSuccess && showAlong(preview, &solids, -viewpoint);
  });
}
