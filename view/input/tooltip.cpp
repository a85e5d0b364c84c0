/*
 * Shows a tip of one or two lines in a small popup window at the cursor. The view's window runs
 * the delay timer, which does not start while a tip is open. `showTooltip` closes the previous
 * tip, measures the text, creates the window and hands it the lines, which the window procedure
 * frees when the window is destroyed. `registerTooltipClass` has to run before the first tip, as
 * the window is created from that class.
 */
#include "view/input/tooltip.h"

#include "platform/user.h"
#include "view/paint/devices/window_dc.h"
#include "view/scene/module.h"

namespace tervane::view {
namespace {

constexpr WideChar kClassName[] = WIDE("ZD_TOOLTIP");
constexpr UINT kDelayMilliseconds = 500;
constexpr int kLinesSlot = 0;  // in the window data

// In pixels.
constexpr int kTextInset = 3;
constexpr int kPadding = 8;
constexpr int kPaddingOfTwoLines = 10;
constexpr int kFallbackSize = 20;

struct Lines {
  // One more than the longest line, for the terminator.
  WideChar first[kLongestTooltipLine + 1], second[kLongestTooltipLine + 1];
};

// Null until `showTooltip` has attached the lines, and again once they are freed.
Lines* linesOf(HWND window) { return reinterpret_cast<Lines*>(GetWindowLongPtrW(window, kLinesSlot)); }

void drawLine(HDC dc, WideView text, int y, UINT alignment) {
  SetTextAlign(dc, alignment);
  TextOutW(dc, kTextInset, y, text.data(), static_cast<int>(text.size()));
}

void paint(HWND window) {
  const WindowPainting painting(window);
  const HDC dc = painting.dc();
  if (const Lines* lines = linesOf(window)) {
    RECT client{};
    GetClientRect(window, &client);
    const SavedDc restored(dc);
    SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(COLOR_INFOTEXT));
    drawLine(dc, lines->first, kTextInset, TA_LEFT | TA_TOP);
    // Set by its lower edge, so that the height of the font need not be known here.
    drawLine(dc, lines->second, client.bottom - kTextInset, TA_LEFT | TA_BOTTOM);
  }
}

LRESULT CALLBACK tooltipProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_PAINT: paint(window); return 0;
    case WM_DESTROY:
      delete linesOf(window);
      // Messages that still arrive during destruction then find no lines.
      SetWindowLongPtrW(window, kLinesSlot, 0);
      return 0;
    default: return DefWindowProcW(window, message, wParam, lParam);
  }
}

/// Every digit counts as a "C", so that the window keeps its width while a number changes.
std::optional<SIZE> extentOf(HWND control, WideString text) {
  // `text` is a copy, so the tip keeps its digits: "12.5" is measured as "CC.C".
  std::ranges::replace_if(
      text, [](WideChar c) { return c >= '0' && c <= '9'; }, 'C');
  const HDC dc = GetDC(control);
  if (dc == nullptr) return std::nullopt;
  const HGDIOBJ oldFont = SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
  SIZE extent{};
  const bool measured = GetTextExtentPoint32W(dc, text.data(), static_cast<int>(text.size()), &extent) != 0;
  // The old font goes back before the context is released.
  SelectObject(dc, oldFont);
  ReleaseDC(control, dc);
  return measured ? std::optional(extent) : std::nullopt;
}

SIZE sizeFor(HWND control, const Tip& tip) {
  if (tip.first.empty()) return {kFallbackSize, kFallbackSize};
  const auto first = extentOf(control, tip.first.substr(0, kLongestTooltipLine));
  const auto second = extentOf(control, tip.second.substr(0, kLongestTooltipLine));
  if (!first) {
    const auto length = static_cast<int>(std::max(tip.first.size(), tip.second.size()));
    // A rough width for text that could not be measured: two thirds of the dialog base width per
    // character, so 12 characters at 8 pixels give 64. Multiplying first keeps the integer
    // division from losing more.
    return {LOWORD(GetDialogBaseUnits()) * length * 2 / 3, kFallbackSize};
  }
  return {std::max(first->cx, second ? second->cx : 0) + kPadding,
          tip.second.empty() ? first->cy + kPadding : 2 * first->cy + kPaddingOfTwoLines};
}

}  // namespace

void registerTooltipClass(HINSTANCE instance) {
  static bool isRegistered = false;
  if (std::exchange(isRegistered, true)) return;
  WNDCLASSW windowClass{};
  windowClass.style = CS_HREDRAW | CS_VREDRAW | CS_SAVEBITS;
  windowClass.lpfnWndProc = tooltipProcedure;
  // Room in each window for the pointer to its lines.
  windowClass.cbWndExtra = sizeof(Lines*);
  windowClass.hInstance = instance;
  windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  // The system takes a colour index plus 1 in place of a brush.
  windowClass.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<ULONG_PTR>(COLOR_INFOBK + 1));
  windowClass.lpszClassName = kClassName;
  RegisterClassW(&windowClass);
}

void startTooltipTimer(View& view) {
  if (view.hwnd == nullptr || view.tooltip.window != nullptr || view.tooltip.timerOn) return;
  // If the timer cannot be set, the flag stays false and a later call may try again.
  view.tooltip.timerOn = SetTimer(view.hwnd, kTooltipTimer, kDelayMilliseconds, nullptr) != 0;
}

void stopTooltipTimer(View& view) {
  if (std::exchange(view.tooltip.timerOn, false)) KillTimer(view.hwnd, kTooltipTimer);
}

void showTooltip(View& view, const Tip& tip) {
  closeTooltip(view);
  const SIZE size = sizeFor(view.hwnd, tip);
  const Pixel cursor = view.tooltip.lastCursor = screenCursor();
  // A disabled window takes no mouse input. A tip 68 wide that opens to the left of a cursor at x
  // = 500 starts at 432.
  const HWND window =
      CreateWindowExW(0, kClassName, WIDE(""), WS_POPUP | WS_BORDER | WS_DISABLED,
                      cursor.x - (tip.opensLeft ? size.cx : 0), cursor.y - (tip.opensUp ? size.cy : 0),
                      size.cx, size.cy, view.hwnd, nullptr, moduleInstance(), nullptr);
  if (window == nullptr) return;
  view.tooltip.window = window;

  // Must not throw: without memory the window is still shown, empty, and a warning follows.
  Lines* lines = new (std::nothrow) Lines;
  if (lines != nullptr) {
    copyTerminated(lines->first, std::ssize(lines->first), tip.first);
    copyTerminated(lines->second, std::ssize(lines->second), tip.second);
    // From here on the window owns the lines.
    SetWindowLongPtrW(window, kLinesSlot, reinterpret_cast<LONG_PTR>(lines));
  }
  // Leaves the active window as it is.
  ShowWindow(window, SW_SHOWNOACTIVATE);
  if (lines == nullptr) reportWarning(kNoMemoryForTooltip);
}

void closeTooltip(View& view) {
  stopTooltipTimer(view);
  // The handle is cleared first, because `DestroyWindow` sends messages before it returns.
  if (const HWND window = std::exchange(view.tooltip.window, nullptr)) DestroyWindow(window);
}

Pixel screenCursor() {
  // Zeroed, so that a failed query gives (0, 0).
  POINT cursor{};
  GetCursorPos(&cursor);
  return {cursor.x, cursor.y};
}

}  // namespace tervane::view
