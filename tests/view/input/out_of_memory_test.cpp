// Each allocation of the view's input fails once, through whole mouse interactions: the control warns, the
// host hears of no result that did not come about, and the objects are whole, as before or as after.

#include <functional>

#include "tests/support/allocation_failure.h"
#include "tests/support/user/test_window.h"
#include "tests/view/scene/surface.h"

namespace tervane::test {
namespace {

/// What the control told, noted without allocating: on Linux the test's own allocations fail too.
struct Heard {
  static constexpr int kMost = 64;

  bool has(int event) const { return std::find(events, events + count, event) != events + count; }

  int events[kMost];
  int count = 0;
  int warnings = 0;
  int refusals = 0;  ///< of calls that gave -2
};

Heard heard;

int hear(zd_handle_type*, int event, int32_t, int32_t) {
  if (event != ZD_EVENT_MOUSE_MOVE && heard.count < Heard::kMost) heard.events[heard.count++] = event;
  return 0;
}

void warn(const char*) { ++heard.warnings; }

/// A call of the control during an interaction.
void call(int status) {
  if (status == -2) ++heard.refusals;
}

/// The top view of a control of 400 x 300 pixels, in which a pixel is ten units and the origin lies at the
/// pixel (0, 300). It holds one line, selected, from (100, 200) to (200, 200).
class InputWithoutMemory : public testing::Test {
 protected:
  InputWithoutMemory() {
    zd_set_warning_callback_fnc(warn);
    zd_grid_set_mode(view_, 0);
    zd_dragdelay_set(view_, 0);
    const zd_viewinfo plan{2000, 1500, 0.1, 0.1, {0, 0, 1}, {0, 1, 0}};
    zd_viewinfo_set(view_, &plan);
    zd_enable_fnc(view_, ZD_OPTION_DRAG_MOVES | ZD_OPTION_RECTANGLE_SELECTS | ZD_OPTION_RENDERED_PICKING);
    zd_facepicmousemode_set(view_, ZD_MOUSE_LEFT);
    gm_pface_startpoint(&face_, at(20, 280).data(), 1);
    gm_pface_midpoint(&face_, at(120, 280).data(), 1);
    gm_pface_endpoint(&face_, at(20, 180).data(), 1);
  }
  ~InputWithoutMemory() override {
    DestroyWindow(window_);
    zd_set_warning_callback_fnc(nullptr);
  }

  static Vec3 at(int x, int y) { return {x * 10.0, (300 - y) * 10.0, 0}; }

  /// Starts each run afresh: the line alone, selected, and no mode running.
  void reset() {
    zd_cancel(view_);
    zd_picmode_set(view_, ZD_PICTURE_HIDDEN_LINES);
    zd_obj_delete_all(view_);
    OwnedModel line = lineModel(at(100, 200), at(200, 200));
    gm_snap_point(&line, GMNODE_PSNAP_END, at(200, 200).data());
    ASSERT_EQ(zd_obj_add(view_, kLine, nullptr, nullptr, nullptr, &line, 0), static_cast<int>(kLine));
    ASSERT_EQ(zd_selset_append(view_, kLine), 0);
    heard = {};
  }

  bool exists(uint32_t id) const {
    Vec3 node;
    return zd_obj_getnode(view_, id, GMNODE_PLINE_STARTPOINT, 0, node.data()) == 0;
  }

  /// Besides the line: a copy being placed, or an adopted one. Copies take ids from a counter that runs on.
  std::vector<uint32_t> others() const {
    std::vector<uint32_t> ids;
    for (uint32_t id = 1; id < kHighestIdInUse; ++id) {
      if (id != kLine && id != kFace && exists(id)) ids.push_back(id);
    }
    if (exists(0 - kLine)) ids.push_back(0 - kLine);
    return ids;
  }

  Vec3 nodeOf(uint32_t id, uint16_t kind = GMNODE_PLINE_STARTPOINT) const {
    Vec3 point{-1, -1, -1};
    zd_obj_getnode(view_, id, kind, 0, point.data());
    return point;
  }

  /// The line alone, where it was or carried by `shift` as a whole.
  testing::AssertionResult lineIsWhole(bool moved, Vec3 shift) const {
    const Vec3 start = nodeOf(kLine), end = nodeOf(kLine, GMNODE_PLINE_ENDPOINT);
    const Vec3 expected = moved ? shift : kOrigin;
    if (!others().empty()) return testing::AssertionFailure() << "a stray copy " << others()[0];
    if (!isNear(start, at(100, 200) + expected) || !isNear(end, at(200, 200) + expected))
      return testing::AssertionFailure() << "the line runs from " << start << " to " << end;
    return testing::AssertionSuccess();
  }

  void drag(int x1, int y1, int x2, int y2) {
    user_.moveTo(x1, y1);
    user_.press();
    user_.moveTo(x1, y1);
    user_.moveTo((x1 + x2) / 2, (y1 + y2) / 2);
    user_.moveTo(x2, y2);
    user_.release();
  }

  static constexpr uint32_t kLine = 7, kFace = 3, kHighestIdInUse = 20000;
  // The command of the polyline's menu that ends it.
  static constexpr WPARAM kEndPolyline = 762;

  OwnedModel face_;  ///< a triangle, made before allocations fail
  TestWindow parent_;
  HWND window_ = nullptr;
  zd_handle_type* view_ = zd_create_wnd_ex(parent_.handle(), &window_, 0, 0, 400, 300, hear, 0);
  TestUser user_{window_};
};

TEST_F(InputWithoutMemory, EveryMouseModeEndsWholeOrNotAtAll) {
  const Vec3 shift = at(150, 250) - at(100, 200);
  const struct {
    const char* name;
    std::function<void()> interact;
    /// Whether the interaction came about, and all that it did is there; the line is checked for itself.
    std::function<bool()> cameAbout;
  } roads[] = {
      {"rectangle",
       [&] {
         call(zd_selset_reset(view_));
         drag(250, 150, 50, 250);
       },
       [&] { return zd_selset_get_n(view_) == 1; }},
      {"drag move", [&] { drag(150, 200, 200, 250); },
       [&] { return heard.has(ZD_EVENT_MOVED) && lineIsWhole(true, shift); }},
      {"move",
       [&] {
         call(zd_selset_move_p(view_, at(100, 200).data()));
         user_.moveTo(120, 220);
         user_.click(150, 250);
       },
       [&] { return heard.has(ZD_EVENT_MOVED) && lineIsWhole(true, shift); }},
      {"copy",
       [&] {
         call(zd_selset_copy_p(view_, at(100, 200).data()));
         user_.moveTo(120, 220);
         user_.click(150, 250);
       },
       [&] {
         const bool copied = heard.has(ZD_EVENT_COPIED);
         const std::vector<uint32_t> copies = others();
         EXPECT_EQ(copies.size(), copied ? 1u : 0u) << "a copy, and only then";
         if (copies.empty()) return false;
         uint32_t selected = 0;
         zd_selset_get_ids(view_, &selected, 1);
         EXPECT_TRUE(copies[0] == selected && isNear(nodeOf(selected), at(150, 250)));
         zd_obj_delete(view_, copies[0]);
         return copied && lineIsWhole(false, kOrigin);
       }},
      {"rotate",
       [&] {
         call(zd_selset_rotate_p(view_, at(100, 200).data()));
         user_.moveTo(120, 150);
         user_.click(100, 100);
       },
       [&] {
         const bool turned = heard.has(ZD_EVENT_ROTATED);
         EXPECT_TRUE(isNear(nodeOf(kLine, GMNODE_PLINE_ENDPOINT), turned ? at(100, 100) : at(200, 200)));
         return turned;
       }},
      {"point",
       [&] {
         call(zd_point_ask(view_, 1, nullptr));
         user_.moveTo(150, 150);
         user_.click(200, 170);
       },
       [&] {
         Vec3 given;
         return heard.has(ZD_EVENT_POINT_GIVEN) && zd_point_get_last(view_, given.data()) == 0 &&
                isNear(given, at(200, 170));
       }},
      {"polyline",
       [&] {
         call(zd_poly_draw(view_, 3, 0, 0));
         for (const auto& [x, y] : {std::pair{50, 50}, {150, 50}, {150, 150}}) user_.click(x, y);
         user_.send(WM_COMMAND, kEndPolyline);
       },
       [&] {
         gm_point points[3];
         return heard.has(ZD_EVENT_POLYLINE_ENDED) && zd_poly_get_last(view_, points, 3) == 3 &&
                isNear(Vec3::from(points[2]), at(150, 150));
       }},
      {"drag move, marking snap points",
       [&] {
         const uint16_t kind = GMNODE_PSNAP_END;
         call(zd_osnap_set_nodetypes(view_, &kind, 1));
         call(zd_osnap_enable(view_, 1));
         user_.moveTo(203, 198);
         drag(150, 200, 200, 250);
         call(zd_osnap_disable(view_));
       },
       [&] { return heard.has(ZD_EVENT_MOVED) && lineIsWhole(true, shift); }},
      {"rendered pick",
       [&] {
         call(zd_obj_add(view_, kFace, nullptr, nullptr, nullptr, &face_, 0));
         call(zd_picmode_set(view_, ZD_PICTURE_RENDERED));
         call(zd_selset_reset(view_));
         user_.click(50, 250);
       },
       [&] {
         uint32_t selected = 0;
         return zd_selset_get_ids(view_, &selected, 1) == 1 && selected == kFace &&
                heard.has(ZD_EVENT_SELECTION_CHANGED);
       }},
      {"pick",
       [&] {
         call(zd_selset_reset(view_));
         user_.click(150, 200);
       },
       [&] { return zd_selset_get_n(view_) == 1 && heard.has(ZD_EVENT_SELECTION_CHANGED); }},
  };
  int failures = 0;
  for (const auto& road : roads) {
    SCOPED_TRACE(road.name);
    reset();
    road.interact();
    ASSERT_TRUE(road.cameAbout()) << "with memory";
    reset();
    failEachAllocation(
        [&] {
          road.interact();
          return 0;
        },
        [&](int, bool failed) {
          // A step that failed leaves the mode running, for the next one.
          if (zd_editmode_get(view_) != ZD_EDIT_NONE) zd_cancel(view_);
          const bool cameAbout = road.cameAbout();
          EXPECT_TRUE(cameAbout || (failed && heard.warnings + heard.refusals > 0)) << "a failure unreported";
          if (!heard.has(ZD_EVENT_ROTATED)) {
            EXPECT_TRUE(lineIsWhole(heard.has(ZD_EVENT_MOVED), shift));
          }
          failures += failed;
          // The control works on.
          reset();
          road.interact();
          EXPECT_TRUE(road.cameAbout()) << "afterwards";
          reset();
        });
  }
  // Some roads allocate only in the system's own code, which differs between the builds.
  EXPECT_GT(failures, 10);
}

TEST_F(InputWithoutMemory, SnapQueriesGiveTheirPointOrMinusTwo) {
  reset();
  const uint16_t kind = GMNODE_PSNAP_END;
  zd_osnap_set_nodetypes(view_, &kind, 1);
  zd_osnap_set_searchdist(view_, 4);
  zd_osnap_enable(view_, 0);
  Vec3 found;
  uint32_t owner = 0;
  ASSERT_EQ(zd_osnap_find_nearest(view_, at(202, 201).data(), found.data(), &owner), 1);
  ASSERT_TRUE(isNear(found, at(200, 200)));
  failEachAllocation([&] { return zd_osnap_find_nearest(view_, at(202, 201).data(), found.data(), &owner); },
                     [&](int status, bool failed) {
                       EXPECT_TRUE(status == 1 || (failed && status == -2)) << status;
                       if (status == 1) {
                         EXPECT_TRUE(isNear(found, at(200, 200)) && owner == kLine);
                       }
                     });
}

}  // namespace
}  // namespace tervane::test
