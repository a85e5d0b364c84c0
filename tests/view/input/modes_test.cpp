/*
 * Plays mouse interactions against the control and checks the events the host heard, the nodes of
 * the objects and the pixels on screen. Handlers in actions_ run when their event comes, and
 * answers_ holds what the host returns, so a test can refuse a step or call back into the control
 * in the midst of a mode. Reading events() also empties the record, which is why some calls drop
 * the result. Pixels grow downwards and the world upwards at ten units a pixel: pixel (100, 100)
 * is the point (1000, 2000).
 */
#include "platform/kernel.h"
#include "tests/view/input/control.h"

namespace tervane::test {
namespace {

// Holds one selected line at height 300, over the pixels (100, 100) to (200, 100). Its initializer
// adds line_ before the constructor's body runs, so the body can already select it.
class Editing : public Control {
 protected:
  Editing() {
    zd_enable_fnc(view_, ZD_OPTION_DRAG_MOVES | ZD_OPTION_CTRL_DRAG_COPIES);
    zd_selset_append(view_, line_);
  }

  /// Whether an object is the first line under the last motion, which takes its start to `start`.
  bool wasCarriedTo(uint32_t id, Vec3 start) const {
    // Both ends are mapped through the last motion, so a wrong turn shows at the end node even
    // where the start fits. The start node is expected separately, which tells a misplaced object
    // from a wrong coordinate system.
    gm_cs cs;
    Vec3 mappedStart, mappedEnd;
    zd_get_last_edit_cs(view_, cs);
    gm_point_trans_from_cs(kStart.data(), cs, mappedStart.data());
    gm_point_trans_from_cs(kEnd.data(), cs, mappedEnd.data());
    EXPECT_TRUE(isNear(nodeOf(id), start));
    return isNear(mappedStart, start) && isNear(nodeOf(id, GMNODE_PLINE_ENDPOINT), mappedEnd);
  }

  static constexpr Vec3 kStart{1000, 2000, 300}, kEnd{2000, 2000, 300};
  uint32_t line_ = addLine(kStart, kEnd);
};

TEST_F(Editing, ADragMovesAfterItsDelayWhereItIsAllowed) {
  // With the clock stopped no time passes between press and motion, so the first drag stays below
  // the delay of 250 and is a mere click.
  const Hook clock = stopClock();
  zd_dragdelay_set(view_, 250);
  drag(150, 100, 200, 150);
  EXPECT_EQ(events(), (Events{105, 171}));

  // Sleeping inside the handler of the press lets the delay run out before the mouse moves.
  actions_[105] = [] { Sleep(250); };
  actions_[111] = [&] { zd_selset_add_snap(view_, GMNODE_PSNAP_MID, kEnd.data()); };
  Vec3 carried;
  actions_[112] = [&] { zd_selset_get_snap(view_, GMNODE_PSNAP_MID, carried.data()); };
  // 51 pixels each way are 510 units, but the shift comes out as 500: the start (1000, 2000) goes
  // to (1500, 1500), and the snap point added at kEnd goes along to (2500, 1500).
  drag(150, 100, 201, 151);
  EXPECT_EQ(events(), (Events{105, 111, 112, 141}));
  EXPECT_TRUE(wasCarriedTo(line_, {1500, 1500, 300}));
  EXPECT_TRUE(isNear(carried, {2500, 1500, 300}));
  // Snap points added to the selection last only as long as the move.
  EXPECT_EQ(zd_selset_get_snap(view_, GMNODE_PSNAP_MID, carried.data()), 0);

  zd_ortho_set_mode(view_, 1);
  // The cursor goes 1000 to the left and 200 down. Ortho keeps the longer part only, so the start
  // goes from x 1500 to 500 and y stays.
  drag(200, 150, 100, 170);
  EXPECT_TRUE(isNear(nodeOf(line_), {500, 1500, 300}));
  events();
  addLine(at(50, 250), at(150, 250), ZD_OBJECT_NO_MOVE);
  // An object that may not move is still selected by the press, and the drag ends as a click. Mode
  // 2 does the same below to a line that was movable before.
  drag(100, 250, 200, 200);
  zd_dragallowedmode_set(view_, 2);
  drag(100, 150, 200, 200);
  EXPECT_EQ(events(), (Events{105, 162, 171, 105, 162, 171}));
}

TEST_F(Editing, RotationTurnsInStepsTowardsTheCursor) {
  zd_selset_rotate(view_);
  // Seen from the middle of the line, pixel (150, 100), the cursor lies 2 right and 80 up, at 88.6
  // degrees, which is stepped to 90. The start, 500 left of the middle, thus comes to lie 500
  // below it.
  user_.click(152, 20);
  EXPECT_EQ(events(), (Events{114, 115, 142}));
  EXPECT_TRUE(wasCarriedTo(line_, {1500, 1500, 300}));

  // Reads the angle off the image of the X axis. The calls turn the same line further and further,
  // but the coordinate system holds just the last motion, so the angles do not add up.
  const auto degreesAt = [&](int x, int y) {
    zd_selset_rotate_p(view_, at(200, 150).data());
    user_.click(x, y);
    gm_cs cs;
    Vec3 axis;
    zd_get_last_edit_cs(view_, cs);
    gm_vector_trans_from_cs(kAxisX.data(), cs, axis.data());
    return std::atan2(axis.y, axis.x) / kOneDegree;
  };
  // 100 right and 36 down of the base is -19.8 degrees, stepped to -20. A step of 0 gives the
  // exact angle, and ortho then brings its own steps even though the step is still 0: -15.
  EXPECT_NEAR(degreesAt(300, 186), -20, 1e-9);
  zd_selset_rotate_set_fiistep(view_, 0);
  EXPECT_NEAR(degreesAt(300, 186), -std::atan(0.36) / kOneDegree, 1e-9);
  zd_ortho_set_mode(view_, 1);
  EXPECT_NEAR(degreesAt(300, 186), -15, 1e-9);
}

TEST_F(Editing, TheHostSetsTheBaseAndTurnsTheDraggedObjects) {
  // Event 111 comes while the move is being started, so the point set here replaces the base
  // kStart given to the call.
  actions_[111] = [&] { zd_selset_set_cursor_pos(view_, kEnd.data()); };
  zd_selset_move_p(view_, kStart.data());
  // The work plane has gone to the height of the base.
  EXPECT_EQ(zd_elevation_get(view_), 300);
  // Turning X to Y is a quarter turn about the base, now kEnd. The start, 1000 left of it, comes
  // to lie 1000 below, and with the base put at (3000, 2000) the start ends at (3000, 1000).
  zd_drag_rotate(view_, kAxisX.data(), kAxisY.data());
  user_.moveTo(300, 100);
  menus_.choice = 766;
  user_.click(300, 100, TestUser::kRight);
  pumpMessages();
  EXPECT_EQ(events(), (Events{111, 104, 172, 101, 112, 141}));
  EXPECT_TRUE(wasCarriedTo(line_, {3000, 1000, 300}));
  EXPECT_EQ(zd_selset_move_p(view_, Vec3{NAN, 0, 0}.data()), -1);
}

TEST_F(Editing, AZMoveChangesOnlyHeightsAndNothingFromAbove) {
  zd_selset_zmove(view_);
  // Seen from above, the cursor's way has no part along Z, so the move is carried out with no
  // shift at all.
  user_.click(150, 20);
  EXPECT_TRUE(wasCarriedTo(line_, kStart));

  zd_vpoint_set_code(view_, ZD_VIEW_FRONT);
  zd_dragallowedmode_set(view_, 1);
  user_.holdKey('Z');
  // From the front the line at height 300 lies 30 pixels above the bottom edge, at y 270.
  user_.moveTo(150, 270);
  user_.press();
  double low = 0, high = 0;
  // The second reading at y 200 overwrites the first. From there to y 100 are 100 pixels, a
  // difference of 1000 in height, and the 30 pixels sideways must not count.
  for (double* dz : {&low, &low, &high}) {
    user_.moveTo(180, dz == &low ? 200 : 100);
    EXPECT_EQ(zd_curpos_get_zmove_dz(view_, dz), 0);
  }
  user_.release();
  EXPECT_EQ(high - low, 1000);
  EXPECT_TRUE(wasCarriedTo(line_, kStart + kAxisZ * high));
}

TEST_F(Editing, CopiesGetNewIdsOrThoseOfTheHost) {
  const uint32_t other = addLine(at(100, 50), at(200, 50));
  zd_selset_append(view_, other);
  // While copies are being placed they bear the negated ids of their originals. The host may
  // rename one at 118, before the control hands out final ids.
  actions_[118] = [&] { zd_obj_change_id(view_, 0 - other, 70); };
  user_.holdKey(VK_CONTROL);
  // Two pixels are too short a way for a copy, so the mode is given up with 119. That also drops
  // the selection, which is why both lines are appended again.
  drag(150, 100, 152, 100);
  EXPECT_EQ(events(), (Events{105, 117, 119}));

  zd_selset_append(view_, line_);
  zd_selset_append(view_, other);
  drag(150, 100, 150, 200);
  EXPECT_EQ(events(), (Events{105, 117, 118, 143}));
  // The copy of line_ comes first in the selection but gets 71, the id after the 70 that the host
  // has chosen for the other.
  EXPECT_EQ(selection(), (Ids{71, 70}));
  EXPECT_TRUE(wasCarriedTo(71, {1000, 1000, 300}));
  EXPECT_TRUE(nodeOf(line_) == kStart && nodeOf(70) == at(100, 150) && !exists(0 - line_));
}

TEST_F(Editing, CopiesTakeDistinctFreeIdsOnceTheLastIdIsTaken) {
  const OwnedModel model = lineModel(at(100, 50), at(200, 50));
  // Nothing can follow INT32_MAX, so counting on from the highest id is impossible here and free
  // ids must be found elsewhere, a different one for each copy.
  const auto last = static_cast<uint32_t>(INT32_MAX);
  ASSERT_EQ(zd_obj_add(view_, last, nullptr, nullptr, nullptr, &model, 0), INT32_MAX);
  zd_selset_append(view_, last);
  user_.holdKey(VK_CONTROL);
  drag(150, 100, 150, 200);
  EXPECT_EQ(events(), (Events{105, 117, 118, 143}));
  const Ids copies = selection();
  ASSERT_EQ(copies.size(), 2U);
  EXPECT_NE(copies[0], copies[1]);
  for (const uint32_t copy : copies) EXPECT_TRUE(copy != line_ && copy != last && exists(copy)) << copy;
}

TEST_F(Editing, VetoesAndCancellingLeaveObjectsAndScreenAsTheyWere) {
  // Each mode asks twice: startQuestion before it begins and the next number before it is carried
  // out. The number after that tells that it was cancelled.
  const struct {
    int (*start)(zd_handle_type*);
    int startQuestion;
  } modes[] = {{zd_selset_move, 111}, {zd_selset_rotate, 114}, {zd_selset_copy, 117}};
  for (const auto& [start, question] : modes) {
    SCOPED_TRACE(question);
    const Picture before = screen();
    // A refused start keeps the selection, so the next start needs no new append.
    answers_ = {{question, 1}};
    start(view_);
    EXPECT_EQ(zd_editmode_get(view_), ZD_EDIT_NONE);

    // Answering 104 with -1 makes a right click cancel the mode.
    answers_ = {{question + 1, 1}, {104, -1}};
    start(view_);
    user_.moveTo(250, 220);
    EXPECT_GT(pictureOf(window_).differenceFrom(before), 20);
    // Outside the window the mode must not hold on to the mouse.
    user_.moveTo(-5, 220);
    EXPECT_EQ(GetCapture(), nullptr);
    user_.click(240, 210, TestUser::kRight);
    // Cancelling has dropped the selection. The picture taken before shows the line selected, so
    // it must be selected again to compare.
    zd_selset_append(view_, line_);
    EXPECT_EQ(pictureOf(window_).differenceFrom(before), 0);

    start(view_);
    // An object added in the middle of the mode must survive the refusal at the click, which may
    // remove the mode's own copies only.
    const uint32_t added = addLine(at(0, 0), at(5, 5));
    user_.click(250, 220);
    EXPECT_EQ(events(), (Events{question, question, 104, question + 2, 172, question, question + 1}));
    EXPECT_EQ(zd_obj_delete(view_, added), 0);
    EXPECT_TRUE(nodeOf(line_) == kStart && !exists(0 - line_));
    zd_selset_append(view_, line_);
    EXPECT_EQ(screen().differenceFrom(before), 0);
  }
}

TEST_F(Editing, AModeStartedByTheHostReplacesOrFollowsTheRunningOne) {
  zd_selset_copy(view_);
  // The question replaces the copying without a 119, and the copy being placed goes with it.
  zd_point_ask(view_, 0, nullptr);
  EXPECT_FALSE(exists(0 - line_));

  zd_selset_append(view_, line_);
  // The handler runs while the click at (150, 200) is being handled. Moving the cursor, pressing
  // and starting another mode must not change where the line is put: its middle goes to (1500,
  // 1000), so its start goes down by 1000.
  actions_[112] = [&] {
    user_.moveTo(20, 20);
    user_.press();
    zd_poly_draw(view_, 9, 0, 0);
  };
  zd_selset_move(view_);
  user_.click(150, 200);
  EXPECT_EQ(events(), (Events{117, 131, 111, 112, 121, 141}));
  // The move reports 141 after the polyline has begun and must not end it.
  EXPECT_EQ(zd_editmode_get(view_), ZD_EDIT_POLYLINE);
  EXPECT_TRUE(wasCarriedTo(line_, {1000, 1000, 300}));
}

TEST_F(Control, SurvivesAHostThatDeletesOrDestroysAtAnyEvent) {
  // Runs through to its end whatever the handler has done, so later calls and messages also come
  // when the window is already destroyed. It sends messages directly because it works on a window
  // of its own.
  const auto work = [&](zd_handle_type* view, HWND window) {
    const auto send = [&](UINT message, int x, int y, WPARAM keys = 0) {
      SendMessageW(window, message, keys, MAKELPARAM(x, y));
    };
    zd_enable_fnc(view, ZD_OPTION_DRAG_MOVES | ZD_OPTION_DELETE_KEY);
    zd_dragdelay_set(view, 0);
    for (const int command : {756, 751, 752, 754, 755}) {
      // Each round adds a line anew, since the handler may have deleted the earlier ones.
      const OwnedModel model = lineModel({0, 5000, 0}, {10000, 5000, 0});
      zd_selset_append(view, zd_obj_add(view, 0, nullptr, nullptr, nullptr, &model, 0));
      send(WM_RBUTTONDOWN, 200, 150);
      SendMessageW(window, WM_COMMAND, command, 0);
      send(WM_MOUSEMOVE, 250, 100);
      send(WM_RBUTTONDOWN, 250, 100);
      send(WM_LBUTTONDOWN, 250, 100, MK_LBUTTON);
      send(WM_MOUSEMOVE, 250, 120, MK_LBUTTON);
      send(WM_LBUTTONUP, 250, 120);
    }
    send(WM_LBUTTONDBLCLK, 200, 150);
    // An empty window must bear a redraw and a new mode, and the rotation is still running when
    // the window is destroyed.
    MoveWindow(window, 0, 0, 0, 0, TRUE);
    zd_selset_rotate(view);
    UpdateWindow(window);
    DestroyWindow(window);
  };
  // The fixture's view is painted first, so that handles made for that are already counted.
  screen();
  const int handles = liveHandleCount();
  for (const int event :
       {101, 104, 105, 106, 107, 109, 110, 111, 112, 114, 115, 117, 118, 141, 143, 162, 999}) {
    for (const bool destroys : {false, true}) {
      HWND window = nullptr;
      zd_handle_type* view = zd_create_wnd_ex(parent_.handle(), &window, 0, 0, 400, 300, hear, 0);
      // Replaces the whole map, so that one event alone has a handler in each run.
      actions_ = {{event, [&] { destroys ? DestroyWindow(window) : zd_obj_delete_all(view); }}};
      work(view, window);
      const Events heard = events();
      // 999 comes once for each window, also when the handler destroys it a second time from
      // within 999.
      EXPECT_EQ(std::ranges::count(heard, 999), 1) << event;
      EXPECT_TRUE(event == 107 || std::ranges::count(heard, event) > 0) << event;
    }
  }
  // The last handler refers to variables of the finished loop and must be gone before the
  // fixture's own window can set it off.
  actions_.clear();
  EXPECT_EQ(liveHandleCount(), handles);
}

using Entering = Control;

TEST_F(Entering, EveryQuestionGivesTheSnappedPointAndLeavesNoTrace) {
  // The last point is also the base of the other questions, so the ones that obey ortho measure
  // from (1000, 1000).
  const gm_point points[] = {{500, 500, 0}, {800, 1500, 0}, {1000, 1000, 0}};
  const double *base = points[2], *other = points[0], *up = kAxisZ.data();
  const OwnedModel figure = lineModel(kOrigin, {300, 300, 0});
  const struct {
    std::function<int()> ask;
    bool obeysOrtho;
  } questions[] = {
      {[&] { return zd_point_ask(view_, 1, nullptr); }, false},
      {[&] { return zd_point_ask_line(view_, points, 3, nullptr); }, true},
      {[&] { return zd_point_ask_radius(view_, base, up, nullptr); }, true},
      {[&] { return zd_point_ask_winrect(view_, base, nullptr); }, false},
      {[&] { return zd_point_ask_arc_ex(view_, points, 3, other, nullptr); }, false},
      {[&] { return zd_point_ask_stretch(view_, points, 3, base, nullptr); }, true},
      {[&] { return zd_point_ask_pic(view_, &figure, nullptr); }, false},
      {[&] { return zd_point_ask_balls(view_, points, 3, 4, nullptr); }, false},
      {[&] { return zd_point_ask_polygon(view_, 6, base, up, nullptr); }, true},
      {[&] { return zd_point_ask_centered_rect(view_, base, nullptr, nullptr, nullptr); }, false},
  };
  zd_ortho_set_mode(view_, 1);
  const Picture plain = screen();
  for (const auto& question : questions) {
    SCOPED_TRACE(&question - questions);
    EXPECT_EQ(question.ask(), 0);
    user_.moveTo(150, 150);
    const Picture shown = pictureOf(window_);
    EXPECT_GT(shown.differenceFrom(plain), 10);
    // Only the left 140 columns are painted anew. The result must match the picture before, so the
    // figure at the cursor is neither lost nor drawn twice where the parts meet.
    const RECT part{0, 0, 140, 300};
    InvalidateRect(window_, &part, TRUE);
    EXPECT_EQ(screen().differenceFrom(shown), 0);

    // The pixel is (2010, 1310), snapped to (2000, 1300). From the base that is 1000 across and
    // 300 up, so ortho keeps x and gives (2000, 1000).
    user_.click(201, 169);
    Vec3 given;
    zd_point_get_last(view_, given.data());
    EXPECT_TRUE(isNear(given, {2000, question.obeysOrtho ? 1000. : 1300., 0}));
    question.ask();
    user_.moveTo(150, 150);
    zd_cancel(view_);
    EXPECT_EQ(events(), (Events{131, 132, 131, 133}));
    EXPECT_EQ(pictureOf(window_).differenceFrom(plain), 0);
  }
}

TEST_F(Entering, TheCursorMovesOnTheWorkPlaneAtItsElevation) {
  ASSERT_EQ(zd_elevation_set(view_, 75), 0);
  user_.moveTo(201, 169);
  double x = 0, y = 0;
  Vec3 cursor;
  ASSERT_EQ(zd_curpos_get(view_, &x, &y) + zd_curpos_get_3d(view_, cursor.data()), 0);
  EXPECT_TRUE(isNear(cursor, {2000, 1300, 75}));
  EXPECT_EQ((Vec3{x, y, 75}), cursor);

  char xText[40], yText[40];
  // 2000 / 25.4 is 78.74 and 1300 / 25.4 is 51.18, written as fractions of an inch.
  ASSERT_EQ(zd_ucs_set_unitsystem(view_, 1) + zd_ucs_set_unitsystem(view_, 2), 0);
  ASSERT_EQ(zd_curpos_get_ucs(view_, xText, yText, 40), 0);
  EXPECT_EQ(std::string(xText) + " | " + yText, "78 3/4 | 51 1/6") << "in inches, which 2 leaves alone";
  zd_point_ask(view_, 1, nullptr);
  user_.click(201, 169);
  Vec3 given;
  zd_point_get_last(view_, given.data());
  EXPECT_TRUE(isNear(given, {2000, 1300, 75}));
}

TEST_F(Entering, APolylineMergesStraightStretchesAndObeysItsMenu) {
  const auto entered = [&] {
    gm_point points[9];
    const std::span<Vec3> all = pointsAt(points, zd_poly_get_last(view_, points, 9));
    return std::vector<Vec3>(all.begin(), all.end());
  };
  // Chooses a command from the context menu and gives the first two letters of each item that was
  // enabled. A choice of 0 leaves the menu without a command.
  const auto choose = [&](UINT command) {
    menus_.choice = command;
    user_.click(350, 250, TestUser::kRight);
    pumpMessages();
    std::string enabled;
    for (const auto& item : menus_.menus.back()) enabled += item.enabled ? item.text.substr(0, 2) : "";
    return enabled;
  };
  const Picture plain = screen();
  zd_poly_draw(view_, 3, 100, 0);
  user_.click(100, 100);
  EXPECT_EQ(choose(0), "UnCa");
  // 100 repeats the first point, 150 and 200 make one stretch, and 50 would run back over it, so
  // two points remain.
  for (const int x : {100, 150, 200, 50}) user_.click(x, 100);
  EXPECT_EQ(entered(), (std::vector{at(100, 100), at(200, 100)}));
  user_.click(250, 200);
  // Takes back the corner at (250, 200), which is missing from the points at the end.
  EXPECT_EQ(choose(763), "EnUnCa");
  user_.click(200, 200);
  user_.click(100, 200);
  events();
  user_.send(WM_COMMAND, 762);
  // The polyline has already ended, so the second command is reported but ends nothing.
  user_.send(WM_COMMAND, 762);
  EXPECT_EQ(events(), (Events{101, 122, 101}));
  EXPECT_EQ(entered(), (std::vector{at(100, 100), at(200, 100), at(200, 200), at(100, 100)}));
  EXPECT_EQ(pictureOf(window_).differenceFrom(plain), 0);

  zd_poly_draw(view_, 9, 0, 1);
  // The heights 100, 121 and 225 keep the points off a common line, so none of them may be merged.
  for (const int i : {10, 11, 15}) user_.click(i * 10, i * i);
  EXPECT_EQ(choose(762), "ClUnCa");
  EXPECT_EQ(entered().size(), 3u);
}

TEST_F(Entering, TipsShowMeasuresAndOpenAwayFromTheLine) {
  RECT place{};
  // Sends the timer message itself instead of waiting for the tip, and notes in place where the
  // tip opened.
  const auto tipAt = [&](int x, int y) {
    user_.moveTo(x, y);
    user_.send(WM_TIMER, 666);
    const HWND tip = FindWindowW(WIDE("ZD_TOOLTIP"), nullptr);
    UpdateWindow(tip);
    GetWindowRect(tip, &place);
    return pictureOf(tip);
  };
  const auto tipOf = [&](const char* prompt) {
    zd_point_ask_arc(view_, at(100, 100).data(), at(160, 100).data(), prompt);
    user_.moveTo(0, 0);
    return tipAt(130, 140);
  };
  zd_ucs_scale_set(view_, 0.01, 2, "dm");
  // In tenths of a dm per pixel the cursor lies 3 right and 4 below the first point. Capitals keep
  // the sign and small letters drop it, a digit multiplies: %Y is -4 and %2y is 8. An unknown %q
  // leaves its letter, a lone % nothing, and a third line is not shown.
  const Picture expanded = tipOf("%x %Y %Z %2X %2y|%L %D %aH %q%");
  expanded.show("tooltip");
  EXPECT_EQ(expanded.differenceFrom(tipOf("3 dm -4 dm 0 dm 6 dm 8 dm|5 dm 10 dm 4 dm q|third")), 0);
  // One changed digit must show, or the comparison above would prove nothing.
  EXPECT_GT(expanded.differenceFrom(tipOf("3 dm -4 dm 0 dm 6 dm 8 dm|5 dm 10 dm 5 dm q")), 0);

  const Picture steps = tipOf("dX=-5 dm|dY=2 dm");
  zd_poly_draw(view_, 9, 0, 0);
  user_.click(250, 150);
  // 50 pixels left and 20 up of the last corner are -5 and 2 dm.
  EXPECT_EQ(tipAt(200, 130).differenceFrom(steps), 0);
  POINT cursor;
  GetCursorPos(&cursor);
  // The line comes from the lower right, so the tip opens to the upper left with its corner at the
  // cursor. Going on to the lower right turns this round.
  EXPECT_TRUE(place.right == cursor.x && place.bottom == cursor.y);
  tipAt(300, 170);
  GetCursorPos(&cursor);
  EXPECT_TRUE(place.left == cursor.x && place.top == cursor.y);
}

}  // namespace
}  // namespace tervane::test
