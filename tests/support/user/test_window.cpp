#include "tests/support/user/test_window.h"

#include <utility>

#include "platform/kernel.h"
#include "tests/support/drawing.h"

namespace tervane::test {
namespace {

constexpr const WideChar* kClassName = WIDE("TERVANE_TEST_WINDOW");
/// Away from the origin, so that screen and client coordinates cannot be confused.
constexpr POINT kPlace{30, 50};

struct MouseButton {
  int key;
  UINT down, up;
};

constexpr MouseButton kButtons[] = {{VK_LBUTTON, WM_LBUTTONDOWN, WM_LBUTTONUP},
                                    {VK_RBUTTON, WM_RBUTTONDOWN, WM_RBUTTONUP},
                                    {VK_MBUTTON, WM_MBUTTONDOWN, WM_MBUTTONUP}};

int heldKeyFlags() {
  constexpr std::pair<int, int> kFlags[] = {{VK_LBUTTON, MK_LBUTTON},
                                            {VK_RBUTTON, MK_RBUTTON},
                                            {VK_MBUTTON, MK_MBUTTON},
                                            {VK_SHIFT, MK_SHIFT},
                                            {VK_CONTROL, MK_CONTROL}};
  int flags = 0;
  for (const auto& [key, flag] : kFlags) flags |= GetKeyState(key) < 0 ? flag : 0;
  return flags;
}

bool isInput(UINT message) {
  return (message >= WM_KEYDOWN && message <= WM_CHAR) ||
         (message >= WM_MOUSEMOVE && message <= WM_MOUSEWHEEL);
}

}  // namespace

void pumpMessages() {
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE))
    if (!isInput(message.message)) DispatchMessageW(&message);
}

TestWindow::TestWindow(int width, int height) {
  const WNDCLASSW windowClass{.lpfnWndProc = DefWindowProcW,
                              .hInstance = GetModuleHandleW(nullptr),
                              .hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)),
                              .lpszClassName = kClassName};
  RegisterClassW(&windowClass);
  handle_ = CreateWindowExW(WS_EX_TOPMOST, kClassName, WIDE(""), WS_POPUP | WS_CLIPCHILDREN, kPlace.x,
                            kPlace.y, width, height, nullptr, nullptr, windowClass.hInstance, nullptr);
  // For an activated window Wine waits seconds for a window manager, which the tests do without.
  ShowWindow(handle_, SW_SHOWNA);
  pumpMessages();
}

TestWindow::~TestWindow() { DestroyWindow(handle_); }

HWND TestWindow::addChild(const WideChar* className, int id, DWORD furtherStyles) const {
  RECT client{};
  GetClientRect(handle_, &client);
  return CreateWindowExW(0, className, WIDE(""), WS_CHILD | WS_VISIBLE | furtherStyles, 0, 0, client.right,
                         client.bottom, handle_, reinterpret_cast<HMENU>(INT_PTR{id}),
                         GetModuleHandleW(nullptr), nullptr);
}

Picture pictureOf(HWND window) {
  RECT client{};
  GetClientRect(window, &client);
  const HDC dc = GetDC(window);
  Picture picture = pictureOf(dc, client.right, client.bottom);
  ReleaseDC(window, dc);
  return picture;
}

TestUser::TestUser(HWND window) : window_(window) { placeCursor(0, 0); }

TestUser::~TestUser() {
  BYTE allUp[256] = {};
  SetKeyboardState(allUp);
}

LRESULT TestUser::send(UINT message, WPARAM wParam, LPARAM lParam) const {
  return SendMessageW(window_, message, wParam, lParam);
}

void TestUser::placeCursor(int x, int y) {
  POINT point{x, y};
  ClientToScreen(window_, &point);
  SetCursorPos(point.x, point.y);
}

void TestUser::moveTo(int x, int y) {
  placeCursor(x, y);
  sendMouse(WM_MOUSEMOVE);
}

void TestUser::press(Button button) {
  holdKey(kButtons[button].key);
  sendMouse(kButtons[button].down);
}

void TestUser::release(Button button) {
  holdKey(kButtons[button].key, false);
  sendMouse(kButtons[button].up);
}

void TestUser::turnWheel(int notches) {
  POINT onScreen{};
  GetCursorPos(&onScreen);
  send(WM_MOUSEWHEEL, MAKEWPARAM(heldKeyFlags(), notches * WHEEL_DELTA), MAKELPARAM(onScreen.x, onScreen.y));
}

void TestUser::click(int x, int y, Button button) {
  moveTo(x, y);
  press(button);
  release(button);
}

void TestUser::doubleClick(int x, int y) {
  click(x, y);
  holdKey(VK_LBUTTON);
  sendMouse(WM_LBUTTONDBLCLK);
  release();
}

void TestUser::holdKey(int key, bool down) {
  BYTE states[256] = {};
  GetKeyboardState(states);
  states[key] = down ? 0x80 : 0;
  SetKeyboardState(states);
}

void TestUser::keyDown(int key) {
  holdKey(key);
  send(WM_KEYDOWN, key);
}

void TestUser::keyUp(int key) {
  holdKey(key, false);
  send(WM_KEYUP, key);
}

void TestUser::hitKey(int key) {
  keyDown(key);
  keyUp(key);
}

void TestUser::sendMouse(UINT message) const {
  POINT point{};
  GetCursorPos(&point);
  ScreenToClient(window_, &point);
  send(message, heldKeyFlags(), MAKELPARAM(point.x, point.y));
}

}  // namespace tervane::test
