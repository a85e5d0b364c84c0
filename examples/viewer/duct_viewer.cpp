// A Windows program that shows a duct run in the view control. Click or drag a rectangle to select, drag the
// selection to move it (with Ctrl to copy it), and right-click it for its menu. The wheel zooms and the
// middle button pans.

#include <windows.h>

#include <string>

#include "examples/viewer/duct_run.h"
#include "tervane/geometry.h"

namespace {

constexpr int kMostPoints = 50;
constexpr double kNewDiameter = 200;
constexpr char kTitle[] = "Duct viewer";

HWND window;
zd_handle_type* view;

void lookFrom(zd_view_code code) {
  zd_vpoint_set_code(view, code);
  zd_zoom_extents(view);
}

struct MenuEntry {
  const char* text;
  void (*run)();
};

/// An entry's command id is its place, counted from 1.
constexpr MenuEntry kMenu[] = {
    {"&Plan", [] { lookFrom(ZD_VIEW_TOP); }},
    {"&Front", [] { lookFrom(ZD_VIEW_FRONT); }},
    {"&Corner", [] { lookFrom(ZD_VIEW_FRONT_RIGHT); }},
    {"&Lines", [] { zd_picmode_set(view, ZD_PICTURE_HIDDEN_LINES); }},
    {"&Rendered", [] { zd_picmode_set(view, ZD_PICTURE_RENDERED); }},
    {"&Orbit", [] { zd_rotate(view, nullptr, 1); }},
    {"Zoom &window", [] { zd_zoom_window(view); }},
    {"&Draw ducts", [] { zd_poly_draw(view, kMostPoints, kNewDiameter, 0); }},
};

void addDrawnDucts() {
  gm_point points[kMostPoints];
  const int count = zd_poly_get_last(view, points, kMostPoints);
  for (int i = 1; i < count; ++i) addDuct(view, points[i - 1], points[i], kNewDiameter);
}

void showCursorPosition() {
  char x[40], y[40];
  zd_curpos_get_ucs(view, x, y, sizeof x);
  SetWindowTextA(window, (std::string(kTitle) + " - " + x + ", " + y).c_str());
}

int onViewEvent(zd_handle_type*, int code, int32_t p1, int32_t) {
  switch (code) {
    case ZD_EVENT_COMMAND:
      if (const size_t place = p1 - 1; place < std::size(kMenu)) kMenu[place].run();
      break;
    case ZD_EVENT_DESTROY: PostQuitMessage(0); break;
    case ZD_EVENT_MOUSE_MOVE: showCursorPosition(); break;
    case ZD_EVENT_SNAP_TIP:
      zd_osnap_set_tip(view, L"Duct end", (L"of object " + std::to_wstring(p1)).c_str());
      break;
    case ZD_EVENT_POLYLINE_ENDED: addDrawnDucts(); break;
    case ZD_EVENT_PROPERTIES_OF_ONE:
      MessageBoxA(window, ("Object " + std::to_string(p1)).c_str(), kTitle, MB_OK);
      break;
  }
  return 0;
}

void setUpView() {
  zd_enable_fnc(view, ZD_OPTION_MIDDLE_BUTTON_PANS | ZD_OPTION_WHEEL_ZOOMS | ZD_OPTION_DRAG_MOVES |
                          ZD_OPTION_CTRL_DRAG_COPIES | ZD_OPTION_RECTANGLE_SELECTS |
                          ZD_OPTION_WINDOW_SELECTION | ZD_OPTION_DELETE_KEY | ZD_OPTION_RENDERED_PICKING |
                          ZD_OPTION_TOOLTIPS);
  zd_create_pen(view, 1, PS_SOLID, -1, 0, 0, 128);
  zd_create_pen(view, ZD_PEN_HIDDEN, PS_DOT, -1, 128, 128, 128);
  zd_ucs_scale_set(view, 1, 0, "mm");
  const uint16_t snapKind = GMNODE_PSNAP_END;
  zd_osnap_set_nodetypes(view, &snapKind, 1);
  zd_osnap_set_size(view, 7);
  zd_osnap_set_color(view, 255, 0, 0);
  zd_osnap_enable(view, 1);
  addDuctRun(view);
  zd_zoom_extents(view);
}

/// The control is the main window itself, since Wine may not show OpenGL in a child window. zd_create_wnd()
/// makes it a child of the host's own window instead.
HWND createWindow(HINSTANCE instance) {
  const HMENU menu = CreateMenu();
  for (size_t place = 0; place < std::size(kMenu); ++place)
    AppendMenuA(menu, MF_STRING, place + 1, kMenu[place].text);
  wchar_t className[100];
  zdraw_get_wndclass_name(className, std::size(className));
  return CreateWindowW(className, L"", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN | WS_HSCROLL | WS_VSCROLL,
                       CW_USEDEFAULT, CW_USEDEFAULT, 900, 640, nullptr, menu, instance, nullptr);
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, char*, int show) {
  zdraw_init();
  window = createWindow(instance);
  view = zd_init_zd_ctrl(window, onViewEvent);
  if (view == nullptr) return 1;
  setUpView();
  showCursorPosition();
  ShowWindow(window, show);

  for (MSG message; GetMessageW(&message, nullptr, 0, 0) > 0;) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  zdraw_close();
  return 0;
}
