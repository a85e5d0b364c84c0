/*
 * Drives a probe window through creation, painting, timers, scrolling, input and menus, and
 * compares the messages it gets with those expected. The window procedure logs to globals, which
 * the tests read and empty through takeReceived; posted messages get there only once the queue is
 * pumped. The fixture registers the class, adds the child and drains its creation messages, so
 * each test starts with an empty log. Recorders answer for menus and message boxes.
 */
#include "platform/user.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/gdi.h"
#include "platform/kernel.h"
#include "tests/support/user/recorders.h"
#include "tests/support/user/test_window.h"

namespace tervane::test {
namespace {

constexpr const WideChar* kClassName = WIDE("Tervane_Probe");
using Messages = std::vector<UINT>;
using Text = std::basic_string<WideChar>;

Messages received;
WPARAM lastWParam;
LPARAM lastLParam;

/// Notes the messages that both systems send alike, and paints a black bar.
LRESULT CALLBACK probe(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  const Messages noted = {WM_CREATE, WM_SIZE,    WM_PAINT,       WM_DESTROY,
                          WM_TIMER,  WM_COMMAND, WM_LBUTTONDOWN, WM_USER};
  if (std::count(noted.begin(), noted.end(), message) > 0) {
    received.push_back(message);
    lastWParam = wParam;
    lastLParam = lParam;
  }
  // Destroys the parent, and with it this window, while the window's own procedure is still
  // running; the result goes back to the sender.
  if (message == WM_USER) return DestroyWindow(GetParent(window));
  if (message != WM_PAINT) return DefWindowProcW(window, message, wParam, lParam);
  PAINTSTRUCT paint;
  const RECT bar{0, 0, 100, 10};
  // BeginPaint erases the invalid part if asked, clips the bar to it and marks it valid; without
  // that, WM_PAINT would keep coming.
  FillRect(BeginPaint(window, &paint), &bar, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  EndPaint(window, &paint);
  return 0;
}

Messages takeReceived() { return std::exchange(received, {}); }

class Windows : public testing::Test {
 protected:
  Windows() {
    const WNDCLASSW windowClass{.lpfnWndProc = probe,
                                .cbWndExtra = 8,
                                .hInstance = instance_,
                                .hbrBackground = CreateSolidBrush(RGB(0, 255, 0)),
                                .lpszClassName = kClassName};
    RegisterClassW(&windowClass);
    // Tearing down an earlier test's child may have logged a WM_DESTROY.
    received.clear();
    // Class names ignore case, so this finds the class registered as Tervane_Probe.
    child_ = parent_.addChild(WIDE("TERVANE_PROBE"), 7);
    pumpMessages();
    atCreation_ = takeReceived();
  }

  ~Windows() override {
    // The parent outlives this body, so the child has to go here: a class with a living window
    // cannot be unregistered.
    DestroyWindow(child_);
    EXPECT_TRUE(UnregisterClassW(kClassName, instance_));
  }

  HINSTANCE instance_ = GetModuleHandleW(nullptr);
  TestWindow parent_{100, 60};
  HWND child_;
  Messages atCreation_;
};

TEST_F(Windows, LiveFromCreationUntilTheirParentIsDestroyed) {
  EXPECT_EQ(atCreation_, (Messages{WM_CREATE, WM_SIZE, WM_PAINT}));
  EXPECT_EQ(GetDlgItem(parent_.handle(), 7), child_);
  EXPECT_FALSE(UnregisterClassW(kClassName, instance_));

  SetWindowLongPtrW(child_, 0, 0x1122334455667788);
  // Eight bytes from offset 1 would run past the 8 extra bytes, so this must leave the first value
  // alone.
  SetWindowLongPtrW(child_, 1, -1);
  EXPECT_EQ(GetWindowLongPtrW(child_, 0), 0x1122334455667788);
  WideChar text[8];
  SetDlgItemTextW(parent_.handle(), 7, WIDE("Duct diameter"));
  EXPECT_EQ(Text(text, GetDlgItemTextW(parent_.handle(), 7, text, 8)), WIDE("Duct di"));
  EXPECT_EQ(Text(text, GetClassNameW(child_, text, 8)), WIDE("Tervane"));

  MoveWindow(child_, 5, 6, 40, 30, TRUE);
  EXPECT_EQ(lastLParam, MAKELPARAM(40, 30));
  pumpMessages();
  received.clear();

  SetCapture(child_);
  SetFocus(child_);
  EXPECT_EQ(GetFocus(), child_);
  // Still in the queue when the window dies, so it must not arrive.
  PostMessageW(child_, WM_COMMAND, 1, 0);
  EXPECT_TRUE(SendMessageW(child_, WM_USER, 0, 0));
  pumpMessages();
  EXPECT_EQ(takeReceived(), (Messages{WM_USER, WM_DESTROY}));
  EXPECT_FALSE(IsWindow(child_));
  EXPECT_EQ(GetCapture(), nullptr);
  EXPECT_EQ(GetWindowLongPtrW(child_, 0), 0);
}

TEST_F(Windows, PaintOnlyTheInvalidPartAndEraseWhenAsked) {
  // The bar covers 10 of the 60 rows; the other 50, each 100 pixels wide, make 5000 green ones.
  EXPECT_EQ(pictureOf(child_).count(kGreen), 5000);
  const HDC dc = GetDC(child_);
  const RECT all{0, 0, 100, 60};
  FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  ReleaseDC(child_, dc);

  const RECT part{20, 5, 30, 20};
  InvalidateRect(child_, &part, FALSE);
  UpdateWindow(child_);
  // The part spans rows 5 to 19 and the bar ends at row 9, so without erasing only rows 5 to 9
  // change.
  EXPECT_EQ(pictureOf(child_).boxOfAllBut(kWhite), (PixelBox{20, 5, 29, 9}));
  InvalidateRect(child_, &part, TRUE);
  // WM_PAINT waits until no posted message is left, so this command overtakes the earlier
  // invalidation.
  PostMessageW(child_, WM_COMMAND, 1, 0);
  pumpMessages();
  EXPECT_EQ(pictureOf(child_).boxOf(kGreen), (PixelBox{20, 10, 29, 19}));
  EXPECT_EQ(takeReceived(), (Messages{WM_PAINT, WM_COMMAND, WM_PAINT}));
}

TEST_F(Windows, GetTimerMessagesUntilTheTimerIsKilled) {
  SetTimer(child_, 1, 60'000, nullptr);
  SetTimer(child_, 2, 10, nullptr);
  SetTimer(child_, 3, 10, nullptr);
  KillTimer(child_, 3);
  Sleep(50);
  MSG message;
  ASSERT_TRUE(PeekMessageW(&message, child_, WM_TIMER, WM_TIMER, PM_REMOVE));
  EXPECT_EQ(message.wParam, 2u);
  KillTimer(child_, 2);
  // Timer 1 needs a minute, timer 3 died before the sleep, and the several periods of timer 2 must
  // not have piled up messages.
  EXPECT_FALSE(PeekMessageW(&message, child_, WM_TIMER, WM_TIMER, PM_REMOVE));
}

TEST_F(Windows, KeepTheScrollPositionWithinItsRange) {
  const HWND scrolling = parent_.addChild(kClassName, 8, WS_HSCROLL | WS_VSCROLL);
  SCROLLINFO info{sizeof info, SIF_RANGE | SIF_PAGE | SIF_POS, -50, 149, 20, 500};
  // The highest position keeps a full page in view: 149 - 20 + 1 = 130. SetScrollPos then returns
  // the position it replaces, 130 again.
  EXPECT_EQ(SetScrollInfo(scrolling, SB_VERT, &info, FALSE), 130);
  EXPECT_EQ(SetScrollPos(scrolling, SB_VERT, -70, FALSE), 130);
  GetScrollInfo(scrolling, SB_VERT, &info);
  EXPECT_EQ(info.nPos, -50);
  EXPECT_EQ(GetScrollPos(scrolling, SB_HORZ), 0);
  DestroyWindow(scrolling);
}

TEST_F(Windows, SeeTheCursorAndKeysThatTheMessagesDescribe) {
  TestUser user(child_);
  user.holdKey(VK_SHIFT);
  user.click(12, -3);
  EXPECT_EQ(lastWParam, WPARAM{MK_LBUTTON | MK_SHIFT});
  // The probe does not log the button's release, so these are still the values of the press.
  EXPECT_EQ(lastLParam, MAKELPARAM(12, -3));
  POINT cursor{};
  RECT frame{};
  GetCursorPos(&cursor);
  GetWindowRect(parent_.handle(), &frame);
  EXPECT_EQ(cursor.y, frame.top - 3);
  EXPECT_GE(GetKeyState(VK_LBUTTON), 0);
}

TEST_F(Windows, ReceiveTheCommandOfAnEnabledMenuItem) {
  const HMENU bar = CreateMenu();
  const HMENU popup = CreatePopupMenu();
  AppendMenuA(popup, MF_STRING, 11, "Move");
  AppendMenuW(popup, MF_STRING | MF_GRAYED, 12, WIDE("Copy"));
  AppendMenuW(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(popup), WIDE("Edit"));
  EXPECT_TRUE(ModifyMenuW(bar, 11, MF_BYCOMMAND, 11, WIDE("Siirr\u00E4")));
  EXPECT_TRUE(
      ModifyMenuW(bar, 0, MF_BYPOSITION | MF_POPUP, reinterpret_cast<UINT_PTR>(popup), WIDE("Muokkaa")));
  EXPECT_FALSE(ModifyMenuW(bar, 13, MF_BYCOMMAND, 13, WIDE("")));

  PopupMenuRecorder recorder;
  // Item 12 is grayed and 0 stands for no item, so only 11 may send its command.
  for (const UINT choice : {12, 11, 0}) {
    recorder.choice = choice;
    TrackPopupMenu(GetSubMenu(bar, 0), TPM_LEFTALIGN, 0, 0, 0, child_, nullptr);
  }
  pumpMessages();
  EXPECT_EQ(takeReceived(), Messages{WM_COMMAND});
  EXPECT_EQ(lastWParam, 11u);
  EXPECT_EQ(recorder.menus.at(0).at(0).text, "Siirr\xE4");
  DestroyMenu(bar);
  EXPECT_EQ(GetMenuItemCount(popup), -1);
}

TEST(MessageBoxes, ReachTheRecorder) {
  MessageBoxRecorder recorder;
  recorder.answer = IDCANCEL;
  // The literal is split because the e would otherwise be read as another digit of the hex escape.
  EXPECT_EQ(MessageBoxA(nullptr,
                        "Gr\xF6\xDF"
                        "e",
                        "Size", MB_OKCANCEL),
            IDCANCEL);
  ASSERT_EQ(recorder.boxes.size(), 1u);
  EXPECT_EQ(recorder.boxes[0].text,
            "Gr\xF6\xDF"
            "e");
  EXPECT_EQ(recorder.boxes[0].caption, "Size");
}

}  // namespace
}  // namespace tervane::test
