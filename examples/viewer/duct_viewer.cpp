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

HWND frame, control;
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
  SetWindowTextA(frame, (std::string(kTitle) + " - " + x + ", " + y).c_str());
}

int onViewEvent(zd_handle_type*, int code, int32_t p1, int32_t) {
  switch (code) {
    case ZD_EVENT_MOUSE_MOVE: showCursorPosition(); break;
    case ZD_EVENT_SNAP_TIP:
      zd_osnap_set_tip(view, L"Duct end", (L"of object " + std::to_wstring(p1)).c_str());
      break;
    case ZD_EVENT_POLYLINE_ENDED: addDrawnDucts(); break;
    case ZD_EVENT_PROPERTIES_OF_ONE:
      MessageBoxA(frame, ("Object " + std::to_string(p1)).c_str(), kTitle, MB_OK);
      break;
  }
  return 0;
}

void setUpView() {
  zd_enable_fnc(view, ZD_OPTION_MIDDLE_BUTTON_PANS | ZD_OPTION_WHEEL_ZOOMS | ZD_OPTION_DRAG_MOVES |
                          ZD_OPTION_CTRL_DRAG_COPIES | ZD_OPTION_WINDOW_SELECTION | ZD_OPTION_DELETE_KEY |
                          ZD_OPTION_RENDERED_PICKING | ZD_OPTION_TOOLTIPS);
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

LRESULT CALLBACK frameProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_SIZE: MoveWindow(control, 0, 0, LOWORD(lParam), HIWORD(lParam), TRUE); return 0;
    case WM_SETFOCUS: SetFocus(control); return 0;
    case WM_COMMAND:
      if (const size_t place = LOWORD(wParam) - 1; place < std::size(kMenu)) kMenu[place].run();
      return 0;
    case WM_DESTROY: PostQuitMessage(0); return 0;
    default: return DefWindowProcA(window, message, wParam, lParam);
  }
}

HWND createFrame(HINSTANCE instance) {
  WNDCLASSA frameClass{};
  frameClass.lpfnWndProc = frameProcedure;
  frameClass.hInstance = instance;
  frameClass.hCursor = LoadCursor(nullptr, IDC_ARROW);
  frameClass.lpszClassName = kTitle;
  RegisterClassA(&frameClass);

  const HMENU menu = CreateMenu();
  for (size_t place = 0; place < std::size(kMenu); ++place)
    AppendMenuA(menu, MF_STRING, place + 1, kMenu[place].text);
  return CreateWindowA(kTitle, kTitle, WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, CW_USEDEFAULT, CW_USEDEFAULT,
                       900, 640, nullptr, menu, instance, nullptr);
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, char*, int show) {
  zdraw_init();
  frame = createFrame(instance);
  RECT client{};
  GetClientRect(frame, &client);
  view = zd_create_wnd(frame, &control, 0, 0, client.right, client.bottom, onViewEvent);
  if (view == nullptr) return 1;
  setUpView();
  ShowWindow(frame, show);

  for (MSG message; GetMessageW(&message, nullptr, 0, 0) > 0;) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  zdraw_close();
  return 0;
}
