/*
 * Drives picking, the selection, the context menu, keys, navigation and object snapping with
 * simulated input or direct calls, then compares events, ids, points and pixels with what is
 * expected. The three fixture names stand for the same class and only group the tests. A pixel is
 * ten units in the starting view, and at() turns a pixel into its point on the plane of height 0.
 * Reading events() empties the record, so each list holds just what came since the last reading.
 */
#include "tests/view/input/control.h"

namespace tervane::test {
namespace {

using Selecting = Control;
using Navigating = Control;
using Snapping = Control;

// Builds a face with three drawn edges. The number given with a point is the line type of the edge
// that leaves it.
OwnedModel triangle(Vec3 a, Vec3 b, Vec3 c) {
  OwnedModel model;
  gm_pface_startpoint(&model, a.data(), 1);
  gm_pface_midpoint(&model, b.data(), 1);
  gm_pface_endpoint(&model, c.data(), 1);
  return model;
}

TEST_F(Selecting, FindsEdgesTextsAndImagesLastAddedFirst) {
  zd_hidemode_set(view_, 1);
  const uint32_t slope = addLine({0, 1000, 0}, {1000, 1000, 500});
  const uint32_t upper = add(triangle({2000, 0, 900}, {3000, 0, 900}, {2000, 1000, 900}));
  const uint32_t lower = add(triangle({2000, 0, 0}, {2500, 0, 500}, {2000, 500, 0}));
  // This line lies under the point (500, 2000) of the table, where a plain search must pass over
  // it.
  const uint32_t locked = addLine({0, 2000, 0}, {1000, 2000, 0}, ZD_OBJECT_NO_PICK);
  const uint32_t hidden = add(lineModel({0, 2500, 0}, {1000, 2500, 0}, GM_LINETYPE_HIDDEN));
  OwnedModel text, image;
  gm_textline(&text, Vec3{2000, 2000, 0}.data(), kAxisX.data(), kAxisZ.data(), 500, 100, "A", 0, 0, 0,
              "Arial", 0, 0, 0);
  gm_xref(&image, 1, 7, 1, 1, Vec3{3000, 2000, 0}.data(), kAxisX.data(), kAxisZ.data(), 400, 200);
  const uint32_t label = add(text), picture = add(image);

  // A value that no hit has, to show that texts and images leave the point as it was, while a miss
  // sets it to the origin.
  const Vec3 untouched{7, 7, 7};
  const struct {
    Vec3 point;
    uint32_t id;
    Vec3 hit;
  } cases[] = {
      {{400, 1045, 0}, slope, {400, 1000, 200}},
      {{400, 1055, 0}, 0, kOrigin},
      {{1020, 1000, 0}, 0, kOrigin},
      {{2100, 10, 0}, lower, {2100, 0, 100}},
      {{2600, 10, 0}, upper, {2600, 0, 900}},
      {{500, 2000, 0}, 0, kOrigin},
      {{500, 2500, 0}, hidden, {500, 2500, 0}},
      {{2400, 2070, 0}, label, untouched},
      {{2400, 1970, 0}, 0, kOrigin},
      {{3390, 2190, 0}, picture, untouched},
      {{NAN, 0, 0}, 0, kOrigin},
  };
  // In the table, 45 units beside the slope is within reach and 55 is not, so the reach is about
  // five pixels, but 20 units past its end already misses. The hit lies on the edge itself: at x
  // 400 of 1000 the height is 200 of 500. At x 2100 the lower triangle wins over the one above it
  // because it was added later.
  uint32_t id = 0;
  for (const auto& [point, expected, expectedHit] : cases) {
    Vec3 hit = untouched;
    EXPECT_EQ(zd_obj_find(view_, point.data(), &id, hit.data()), expected != 0) << point;
    EXPECT_EQ(id, expected) << point;
    EXPECT_TRUE(isNear(hit, expectedHit)) << point;
  }

  // Without a point the search takes the cursor, here over the locked line, which this call
  // selects in spite of its lock.
  user_.placeCursor(50, 100);
  EXPECT_EQ(zd_obj_find_ex(view_, nullptr, 0, 1, 1, &id), 1);
  EXPECT_EQ(selection(), Ids{locked});
  // In this mode hidden lines are not found, and the miss also clears the selection.
  zd_hiddenlinemode_set(view_, 2);
  EXPECT_EQ(zd_obj_find_ex(view_, at(50, 50).data(), 0, 1, 1, &id), 0);
  EXPECT_EQ(selection(), Ids{});
}

TEST_F(Selecting, AReadableTextIsPickedWhereItIsReadable) {
  zd_hidemode_set(view_, 1);
  for (const uint16_t align : {uint16_t{0}, uint16_t{GM_ALIGN_KEEP_READABLE}}) {
    OwnedModel text;
    // The text runs towards -X and faces the viewer, so its upward direction is -Y.
    gm_textline_write(0, &text, Vec3{2000, 3000, 0}.data(), (-kAxisX).data(), kAxisZ.data(), 500, 100, "A", 0,
                      0, 0, "Arial", 0, 0, 0, align);
    const uint32_t label = add(text);
    uint32_t id = 0;
    // Upside down the text hangs below its line; kept readable it stands on it.
    const bool readable = align != 0;
    EXPECT_EQ(zd_obj_find(view_, Vec3{1750, 3050, 0}.data(), &id, nullptr) == 1 && id == label, readable);
    EXPECT_EQ(zd_obj_find(view_, Vec3{1750, 2950, 0}.data(), &id, nullptr) == 1 && id == label, !readable);
    // The next text takes the same place, and this one must not be found in its stead.
    zd_obj_delete(view_, label);
  }
}

// The top view shows hidden edges. One right under the border of a face is not drawn, but where two faces
// meet without an edge it is hidden like any other, and can be picked.
TEST_F(Selecting, AnEdgeUnderTheBorderBetweenTwoFacesCanBePicked) {
  ASSERT_EQ(zd_picmode_set(view_, ZD_PICTURE_HIDDEN_LINES), 0);
  for (const uint16_t border : {uint16_t{GM_LINETYPE_UNDRAWN}, uint16_t{1}}) {
    zd_obj_delete_all(view_);
    OwnedModel roof;
    // The faces share the border at x 1000. It leaves the second point of the left face, and in
    // the right face it leaves the last point and closes the outline.
    const Vec3 left[] = {{0, 0, 900}, {1000, 0, 900}, {1000, 1000, 900}, {0, 1000, 900}};
    const Vec3 right[] = {{1000, 1000, 900}, {2000, 1000, 900}, {2000, 0, 900}, {1000, 0, 900}};
    for (const bool isLeft : {true, false}) {
      const Vec3* face = isLeft ? left : right;
      gm_pface_startpoint(&roof, face[0].data(), 1);
      gm_pface_midpoint(&roof, face[1].data(), isLeft ? border : 1);
      gm_pface_midpoint(&roof, face[2].data(), 1);
      gm_pface_endpoint(&roof, face[3].data(), isLeft ? 1 : border);
    }
    const uint32_t faces = add(roof);
    // Lies 900 below the shared border and within its length, so from above the two coincide.
    const uint32_t edge = addLine({1000, 200, 0}, {1000, 800, 0});
    uint32_t id = 0;
    EXPECT_EQ(zd_obj_find(view_, Vec3{1000, 500, 0}.data(), &id, nullptr), 1);
    // The edge was added last, yet a drawn border takes the pick; with an undrawn one the edge is
    // found.
    EXPECT_EQ(id, border == GM_LINETYPE_UNDRAWN ? edge : faces) << border;
  }
}

TEST_F(Selecting, TheRenderedPicturePicksTheNearestAndFiltersEvents) {
  // Added first, so finding it shows that the height decides in the rendered picture and not the
  // order.
  const uint32_t upper = add(triangle({0, 0, 900}, {3000, 0, 900}, {0, 3000, 900}));
  add(triangle({0, 0, 0}, {3000, 0, 0}, {0, 3000, 0}));
  ASSERT_EQ(zd_picmode_set(view_, ZD_PICTURE_RENDERED), 0);
  user_.click(50, 250);
  // Without the option a click on a rendered picture is not even reported.
  EXPECT_EQ(events(), Events{});

  zd_enable_fnc(view_, ZD_OPTION_RENDERED_PICKING);
  zd_facepicmousemode_set(view_, ZD_MOUSE_LEFT);
  user_.click(50, 250);
  // The mouse mode names the left button only, so the right click sends no event, but it still
  // opens the menu.
  user_.click(50, 250, TestUser::kRight);
  EXPECT_EQ(events(), (Events{105, 162, 171}));
  EXPECT_EQ(selection(), Ids{upper});
  EXPECT_EQ(menus_.menus.size(), 1u);
  Vec3 low, high;
  zd_selset_bounding_box(view_, low.data(), high.data());
  EXPECT_TRUE(isNear(low, {0, 0, 900}) && isNear(high, {3000, 3000, 900}));
}

TEST_F(Selecting, ClicksReplaceToggleAndClear) {
  const uint32_t a = addLine(at(50, 50), at(150, 50)), b = addLine(at(50, 100), at(150, 100));
  const Picture plain = screen();
  // The steps build on one another. A plain click on an object already selected keeps the whole
  // selection, Shift toggles the object, and a click on nothing clears only without Shift. Event
  // 162 comes just when the selection really changes.
  const struct {
    int y;
    bool shift;
    Ids selected;
    bool changes;
  } clicks[] = {{100, false, {b}, true},    {50, true, {b, a}, true}, {50, false, {b, a}, false},
                {200, true, {b, a}, false}, {100, true, {a}, true},   {100, false, {b}, true},
                {200, false, {}, true},     {200, false, {}, false}};
  for (const auto& [y, shift, selected, changes] : clicks) {
    user_.holdKey(VK_SHIFT, shift);
    user_.click(100, y);
    EXPECT_EQ(selection(), selected);
    EXPECT_EQ(events(), (changes ? Events{105, 162, 171} : Events{105, 171}));
    // Both lines are 100 pixels long, so the green pixels tell how many are drawn as selected and
    // that none keeps the colour afterwards.
    EXPECT_EQ(screen().count(kGreen), 100 * std::ssize(selected));
  }
  EXPECT_EQ(screen().differenceFrom(plain), 0);

  // Refusing 105 keeps the first press from selecting, so the selection changes at the second
  // press, before 103.
  answers_[105] = 1;
  user_.doubleClick(100, 50);
  // Answering 162 with 1 withholds the 103 that would follow, but the new selection stands.
  answers_[162] = 1;
  user_.doubleClick(100, 100);
  EXPECT_EQ(events(), (Events{105, 171, 162, 103, 171, 105, 171, 162, 171}));
  EXPECT_EQ(selection(), Ids{b});
}

TEST_F(Selecting, ARectangleTakesWhatItHoldsOrCrosses) {
  // The crossed line has both ends outside the rectangle, so looking at end points alone would
  // miss it. The three objects after it must never be taken: one is locked, one lies 10 pixels to
  // the right, and one is not drawn.
  const uint32_t inside = addLine(at(110, 110), at(150, 150)), crossed = addLine(at(50, 180), at(250, 180));
  addLine(at(120, 110), at(160, 150), ZD_OBJECT_NO_PICK);
  addLine(at(210, 100), at(210, 170));
  add(lineModel(at(130, 110), at(170, 150), GM_LINETYPE_UNDRAWN));
  const Picture plain = screen();

  const auto taken = [&](int fromX, int toX) {
    drag(fromX, 90, toX, 200);
    return selection();
  };
  EXPECT_EQ(taken(100, 200), (Ids{inside, crossed}));
  // From now on the direction decides: left to right takes only what lies wholly inside, right to
  // left also what is crossed.
  zd_enable_fnc(view_, ZD_OPTION_WINDOW_SELECTION);
  EXPECT_EQ(taken(100, 200), Ids{inside});
  EXPECT_EQ(taken(200, 100), (Ids{inside, crossed}));
  EXPECT_EQ(GetCapture(), nullptr);
  zd_selset_reset(view_);
  EXPECT_EQ(pictureOf(window_).differenceFrom(plain), 0);
}

TEST_F(Selecting, TheMenuHonoursLocksAndItsCommandsAskTheHost) {
  const uint32_t a = addLine(at(50, 50), at(150, 50));
  const uint32_t b = addLine(at(50, 100), at(150, 100), ZD_OBJECT_NO_ROTATE | ZD_OBJECT_NO_DELETE);
  // The choice is set before the click because the menu is answered as it opens, and pumping the
  // messages then delivers the command. Returns the first two letters of each enabled item.
  const auto choose = [&](int y, UINT command) {
    menus_.choice = command;
    user_.click(100, y, TestUser::kRight);
    pumpMessages();
    std::string enabled;
    for (const auto& item : menus_.menus.back()) enabled += item.enabled ? item.text.substr(0, 2) : "";
    return enabled;
  };
  // The locks of b take away turning and deleting. With a single object, 756 reports 109 and its
  // id.
  EXPECT_EQ(choose(100, 756), "MoCoPr");
  EXPECT_EQ(events(), (Events{106, 172, 101, 109}));
  EXPECT_EQ(argumentOf_[109], b);
  zd_selset_append(view_, a);
  // Appending a second time must not count the object twice.
  zd_selset_append(view_, a);
  zd_dragallowedmode_set(view_, 2);
  EXPECT_EQ(choose(50, 0), "");

  zd_enable_fnc(view_, ZD_OPTION_DELETE_KEY);
  // The selection holds b, which may not be deleted, so the key does nothing and not even 110 is
  // asked. The command after it reports 108, as two objects are selected.
  user_.hitKey(VK_DELETE);
  user_.send(WM_COMMAND, 756);
  zd_selset_reset(view_);
  answers_[110] = 1;
  // A label of 80 characters is cut to 60 in the menu. The call takes no view, so the text is put
  // back below for whatever runs later.
  zd_txt_init(24, std::string(80, 'x').c_str());
  EXPECT_EQ(choose(50, 755), "xxPr");
  EXPECT_EQ(menus_.menus.back()[5].text.size(), 60u);
  zd_txt_init(24, "Delete");
  EXPECT_EQ(events(), (Events{106, 172, 101, 108, 106, 172, 101, 110}));
  // The host refused at 110, so the object stays until the key is hit again with the answer 0.
  EXPECT_TRUE(exists(a));
  answers_[110] = 0;
  user_.hitKey(VK_DELETE);
  EXPECT_TRUE(!exists(a) && exists(b) && selection().empty());
}

TEST_F(Navigating, KeysAreReportedOnlyOnRequest) {
  // Types three keys and then three characters, and gives what was heard of them.
  const auto type = [&] {
    for (const int key : {int{'A'}, VK_DELETE, VK_ESCAPE}) user_.hitKey(key);
    for (const char character : {'a', 'z', 'Z'}) user_.send(WM_CHAR, character);
    return events();
  };
  EXPECT_EQ(type(), Events{161});
  zd_enable_fnc(view_, ZD_OPTION_KEY_EVENTS);
  // The first two keys report going down and up, Escape keeps its own 161, and the three
  // characters give a single 165.
  EXPECT_EQ(type(), (Events{164, 163, 164, 163, 161, 165}));
  // Tells a dialog to leave all keys to the control, which would otherwise lose Tab, Enter and the
  // arrows to it.
  EXPECT_EQ(user_.send(WM_GETDLGCODE), DLGC_WANTALLKEYS);

  // Input from within a handler goes unheard, though key events are on, and a call to cancel is
  // turned down with -1.
  actions_[106] = [&] {
    EXPECT_EQ(zd_cancel(view_), -1);
    user_.hitKey('A');
    user_.click(5, 5, TestUser::kMiddle);
  };
  user_.click(5, 5, TestUser::kRight);
  EXPECT_EQ(events(), (Events{106, 172}));
}

TEST_F(Navigating, EachOperationFollowsItsButtonAndEndsOnce) {
  using Arm = void (*)(zd_handle_type*);
  // The option that pans with the middle button comes last, since it stays on and would meddle
  // with the rows that use that button otherwise.
  const struct {
    Arm arm;
    TestUser::Button button;
    int ended;
    bool endsByItself;
  } cases[] = {
      {[](zd_handle_type* v) { zd_pan(v); }, TestUser::kLeft, 152, false},
      {[](zd_handle_type* v) { zd_pan_ex(v, ZD_PAN_RIGHT_BUTTON); }, TestUser::kRight, 152, false},
      {[](zd_handle_type* v) { zd_pan_ex(v, ZD_PAN_MIDDLE_BUTTON | ZD_DRAG_ONCE); }, TestUser::kMiddle, 152,
       true},
      {[](zd_handle_type* v) { zd_zoom_ex(v, 0); }, TestUser::kMiddle, 151, false},
      {[](zd_handle_type* v) { zd_zoom_ex(v, ZD_ZOOM_LEFT_BUTTON | ZD_DRAG_ONCE); }, TestUser::kLeft, 151,
       true},
      {[](zd_handle_type* v) { zd_zoom_plus_cursor(v, 2); }, TestUser::kLeft, 151, false},
      {[](zd_handle_type* v) { zd_rotate(v, nullptr, 0); }, TestUser::kLeft, 153, false},
      {[](zd_handle_type* v) { zd_enable_fnc(v, ZD_OPTION_MIDDLE_BUTTON_PANS); }, TestUser::kMiddle, 152,
       true},
  };
  for (const auto& [arm, button, ended, endsByItself] : cases) {
    zd_viewinfo before, after;
    zd_viewinfo_get(view_, &before);
    arm(view_);
    drag(100, 100, 150, 90, button);
    zd_viewinfo_get(view_, &after);
    EXPECT_NE(std::memcmp(&before, &after, sizeof before), 0) << ended;
    // Escape tells the two kinds apart. An operation still armed ends with it and reports only its
    // own event; one that ended with the drag has reported already, and Escape comes through as
    // 161.
    user_.hitKey(VK_ESCAPE);
    EXPECT_EQ(events(), (endsByItself ? Events{ended, 161} : Events{ended}));
    EXPECT_EQ(zd_editmode_get(view_), ZD_EDIT_NONE);
  }

  zd_enable_fnc(view_, ZD_OPTION_LEFT_BUTTON_ROTATES);
  drag(100, 100, 150, 100);
  zd_pan(view_);
  // A right click ends a pan that belongs to the left button.
  user_.click(5, 5, TestUser::kRight);
  EXPECT_EQ(events(), (Events{105, 153, 152, 172}));
}

TEST_F(Navigating, WheelAndZoomWindowKeepTheirPoints) {
  const auto pointUnder = [&](int x, int y) {
    Vec3 point;
    user_.moveTo(x, y);
    zd_curpos_get_3d(view_, point.data());
    return point;
  };
  const Picture plain = screen();
  zd_zoom_window(view_);
  user_.click(100, 100);
  user_.moveTo(200, 120);
  // The rectangle drawn while choosing reaches just to the cursor, and Escape must wipe it out.
  EXPECT_EQ(pictureOf(window_).boxOfAllBut(kWhite).right, 200);
  user_.hitKey(VK_ESCAPE);
  EXPECT_EQ(pictureOf(window_).differenceFrom(plain), 0);
  zd_zoom_window(view_);
  user_.click(100, 100);
  // The window is 100 by 20 pixels. The width asks for a zoom of 4 and the height for 15, so the
  // smaller one holds: the left edge is at x 100, and y 110, the middle of the window, is in the
  // middle of the view.
  user_.click(200, 120);
  EXPECT_EQ(events(), (Events{151, 151}));
  EXPECT_TRUE(isNear(pointUnder(0, 150), at(100, 110)));

  // Wheel turns count only with the option, so a pixel keeps its 10 / 4 = 2.5 units.
  user_.turnWheel(5);
  EXPECT_NEAR(zd_get_xpixel_length(view_), 2.5, 1e-12);
  zd_enable_fnc(view_, ZD_OPTION_WHEEL_ZOOMS);
  user_.turnWheel(10);
  // The cursor was left at (0, 150), and the point there stays. At half the length, 1.25 units a
  // pixel, 80 pixels to the right are 100 units, which leads from x 100 to 110.
  EXPECT_TRUE(isNear(pointUnder(80, 150), at(110, 110)));
  char x[20], y[20];
  zd_ucs_scale_set(view_, 0.001, 2, "m");
  zd_curpos_get_ucs(view_, x, y, sizeof x);
  // Two decimals are the most that is shown: 1100 units give 1.1 m without a trailing zero.
  EXPECT_EQ(std::string(x) + y, "1.1 m1.9 m");
}

TEST_F(Navigating, EachStateHasItsCursor) {
  const auto library = reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(window_, GWLP_HINSTANCE));
  // LoadCursorW gives the same handle for a cursor already loaded, so comparing handles finds the
  // resource on show. 0 means that it is none of them.
  const auto shown = [&] {
    user_.send(WM_SETCURSOR);
    for (int resource = 11; resource <= 27; ++resource) {
      const HCURSOR cursor = LoadCursorW(library, MAKEINTRESOURCEW(resource));
      EXPECT_NE(cursor, nullptr) << resource;
      if (cursor == GetCursor()) return resource;
    }
    return 0;
  };
  const std::pair<int (*)(zd_handle_type*), int> states[] = {
      {zd_regen, 11},        {zd_pan, 15},         {zd_zoom_window, 17},   {zd_selset_move, 22},
      {zd_selset_zmove, 25}, {zd_selset_copy, 23}, {zd_selset_rotate, 24},
  };
  for (const auto& [enter, resource] : states) {
    enter(view_);
    EXPECT_EQ(shown(), resource);
  }
  user_.placeCursor(10, 10);
  zd_poly_draw(view_, 9, 0, 0);
  // A running polyline shows none of the library's cursors.
  EXPECT_EQ(shown(), 0);
  zd_cancel(view_);
  zd_cursor_set(view_, nullptr, 11);
  // With the host's cursor for 11 set to null, 27 takes its place.
  EXPECT_EQ(shown(), 27);
}

TEST_F(Snapping, QueriesEqualBruteForce) {
  struct Node {
    int x, y;
    bool isDuplicate;
  };
  std::vector<Node> nodes;
  Random random;
  OwnedModel model;
  for (int i = 0; i < 300; ++i) {
    Node node{random.below(100), random.below(100), false};
    // A node less than two pixels from an earlier one, in both directions, counts as its
    // duplicate. Only nodes that are no duplicates themselves are compared, so a chain of close
    // nodes does not vanish altogether.
    for (const Node& other : nodes)
      node.isDuplicate |=
          !other.isDuplicate && std::abs(other.x - node.x) < 2 && std::abs(other.y - node.y) < 2;
    nodes.push_back(node);
    gm_snap_point(&model, GMNODE_PSNAP_END, at(node.x, node.y).data());
    // Mirrored points of a kind that is not asked for, and below an invisible second copy of it
    // all: neither may turn up in a result.
    gm_snap_point(&model, GMNODE_PSNAP_MID, at(node.y, node.x).data());
  }
  const uint16_t kind = GMNODE_PSNAP_END;
  zd_osnap_set_nodetypes(view_, &kind, 1);
  zd_osnap_set_searchdist(view_, 4);
  zd_osnap_enable(view_, 0);
  const uint32_t owner = add(model);
  zd_obj_set_visibility(view_, add(model), 0);

  for (int i = 0; i < 200; ++i) {
    const int x = random.below(100), y = random.below(100);
    int inBox = 0, least = INT32_MAX;
    Vec3 nearest, found;
    // The search area is a square, not a circle: a node 3 off both ways counts, though it is 4.2
    // pixels away. The count includes duplicates, but the nearest leaves them out, and of two
    // equally near nodes the earlier one wins.
    for (const Node& node : nodes) {
      const int dx = node.x - x, dy = node.y - y;
      if (std::abs(dx) >= 4 || std::abs(dy) >= 4) continue;
      ++inBox;
      if (node.isDuplicate || dx * dx + dy * dy >= least) continue;
      least = dx * dx + dy * dy;
      nearest = at(node.x, node.y);
    }
    gm_point points[50];
    uint32_t ids[50];
    EXPECT_EQ(zd_osnap_in_searchdist(view_, at(x, y).data(), points, ids, 50), inBox);
    // The corners come in reverse order. In whole pixels a distance of at most 3 is the same as
    // less than 4, so the count agrees with the square above, but no more than the two places
    // given are filled.
    EXPECT_EQ(zd_osnap_in_area(view_, at(x + 3, y - 3).data(), at(x - 3, y + 3).data(), points, ids, 2),
              std::min(inBox, 2));
    EXPECT_EQ(zd_osnap_find_nearest(view_, at(x, y).data(), found.data(), ids), least != INT32_MAX);
    EXPECT_EQ(found, nearest);
    EXPECT_EQ(ids[0], least != INT32_MAX ? owner : 0);
  }
}

TEST_F(Snapping, MarksTipsAndHandsADragToTheHost) {
  OwnedModel model = lineModel(at(100, 100), at(100, 200));
  for (const int x : {110, 120}) gm_snap_point(&model, GMNODE_PSNAP_END, at(x, 100).data());
  const uint32_t id = add(model);
  const uint16_t kind = GMNODE_PSNAP_END;
  zd_osnap_set_nodetypes(view_, &kind, 1);
  zd_osnap_set_color(view_, 255, 0, 0);
  zd_osnap_enable(view_, 0);
  const Picture plain = screen();
  user_.moveTo(116, 100);
  // Mode 0 marks both points near the cursor with 5 by 5 pixels each. Mode 1 marks only the
  // nearest, at 120, which is 4 away against 6.
  EXPECT_EQ(pictureOf(window_).count(kRed), 50);
  zd_osnap_enable(view_, 1);
  user_.moveTo(116, 100);
  EXPECT_EQ(pictureOf(window_).boxOf(kRed), (PixelBox{118, 98, 122, 102}));
  ASSERT_EQ(zd_osnap_set_size(view_, 10), 0);
  user_.moveTo(117, 100);
  EXPECT_EQ(pictureOf(window_).boxOf(kRed), (PixelBox{115, 95, 125, 105}));
  ASSERT_EQ(zd_osnap_disable(view_), 0);
  user_.moveTo(116, 100);
  EXPECT_EQ(pictureOf(window_).count(kRed), 0);
  ASSERT_EQ(zd_osnap_set_size(view_, 4) + zd_osnap_enable(view_, 1), 0);
  user_.moveTo(117, 100);
  user_.moveTo(116, 100);

  zd_enable_fnc(view_, ZD_OPTION_TOOLTIPS | ZD_OPTION_DRAG_MOVES);
  const auto showsTip = [&] {
    user_.send(WM_TIMER, 666);
    return FindWindowW(WIDE("ZD_TOOLTIP"), nullptr) != nullptr;
  };
  // No tip opens until the host supplies its text at 166.
  EXPECT_FALSE(showsTip());
  actions_[166] = [&] { zd_osnap_set_tip(view_, WIDE("End"), nullptr); };
  EXPECT_TRUE(showsTip());
  EXPECT_EQ(argumentOf_[166], id);
  user_.moveTo(300, 200);
  EXPECT_FALSE(showsTip());
  EXPECT_EQ(screen().differenceFrom(plain), 0);

  events();
  answers_[135] = 1;
  actions_[135] = [&] { zd_point_ask(view_, 0, nullptr); };
  // With 105 answered by 0 the press begins a plain move, and 135 is not raised. The move takes
  // the snap points 50 pixels down.
  drag(104, 104, 104, 154);
  EXPECT_EQ(events(), (Events{105, 162, 111, 112, 141}));
  answers_[105] = 1;
  // Now 105 is refused, and the press lies 4 pixels from the moved snap point at (110, 150). The
  // handler of 135 starts a question, and the release of the same drag answers it.
  drag(114, 150, 200, 200);
  EXPECT_EQ(events(), (Events{105, 135, 131, 132}));
  Vec3 grabbed, given;
  // The point grabbed is the snap point itself, not the pixel of the press.
  zd_get_p_param(view_, grabbed.data());
  zd_point_get_last(view_, given.data());
  EXPECT_TRUE(isNear(grabbed, at(110, 150)) && isNear(given, at(200, 200)));
}

}  // namespace
}  // namespace tervane::test
