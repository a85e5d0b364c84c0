/*
 * Exercises the view through its public functions and looks into the handle for the results:
 * object rows, generated pictures, pens and the temporary figure. Most picture tests add lines or
 * ducts to a Surface, change a mode, and then measure the length drawn in each linetype, which
 * regenerates the picture first. Other tests cover handle checks, object ids and placement, zoom,
 * view direction and numbered tools. Warning mode and the event list outlive a single view, so the
 * tests that use them set them back or clear them.
 */
#include "tests/view/scene/surface.h"

#include "tests/support/allocation_failure.h"
#include "tests/support/user/recorders.h"
#include "view/scene/handle/handle.h"

namespace tervane::test {
namespace {

// At file scope because the view's callback is a lambda without captures; the test clears it
// before use.
std::vector<int> events;

// The duct is 200 across and 1000 long with `centre` in its middle: along x at the origin it
// covers y from -100 to 100 when seen from above.
OwnedModel ductModel(Vec3 centre, Vec3 axis) {
  OwnedModel model;
  gm_cduct(&model, centre.data(), axis.data(), 200, 1000, 1, GM_DUCT_START_CLOSED | GM_DUCT_END_CLOSED);
  return model;
}

OwnedModel textModel(const char* font, uint16_t align = 0) {
  OwnedModel model;
  gm_textline_write(0, &model, kOrigin.data(), kAxisX.data(), nullptr, 1, 200, "HH", 0, 0, 0, font, 9, 8, 7,
                    align);
  return model;
}

/// Calls `visit(linetype, from, to)` for the segments in the up-to-date picture of an object.
template <class Visit>
void forEachSegment(const Surface& surface, size_t index, Visit visit) {
  zd_regen(surface);
  const Nodes nodes = nodesOf(surface->objects.rows.at(index).picture);
  // Written as i + 1 < size, since size - 1 would wrap around for an empty picture.
  for (size_t i = 0; i + 1 < nodes.size(); ++i) {
    // A segment runs from a start or middle point to the node after it. An end point opens none,
    // so the gap to the next polyline is not counted.
    if (nodes[i].kind == GMNODE_PLINE_STARTPOINT || nodes[i].kind == GMNODE_PLINE_MIDPOINT)
      visit(nodes[i].parameter, vectorOf(nodes[i]), vectorOf(nodes[i + 1]));
  }
}

// Sums lengths so that a test need not know how hiding has cut a line: two visible pieces of 400
// count as 800.
double lengthDrawn(const Surface& surface, size_t index, uint16_t linetype) {
  double sum = 0;
  forEachSegment(surface, index,
                 [&](uint16_t type, Vec3 a, Vec3 b) { sum += type == linetype ? length(b - a) : 0; });
  return sum;
}

ModelBounds boxOf(const Surface& surface) {
  ModelBounds box;
  zd_get_bbox_vcs(surface, box.low.data(), box.high.data());
  return box;
}

TEST(ViewHandle, AStaleOrForeignOneIsReportedAndNotRead) {
  MessageBoxRecorder shown;
  zd_handle_type* stale = zd_create_without_wnd(0, 0, 50, 50);
  ASSERT_EQ(zd_release(stale), 0);
  // Warning mode is still off here, so the stale handle is refused without a message box.
  EXPECT_EQ(zd_regen(stale), -1);
  zd_warningmode_set(1);
  // Null stays silent even with warnings on; the check below covers both calls.
  EXPECT_EQ(zd_regen(nullptr), -1);
  EXPECT_TRUE(shown.boxes.empty());

  EXPECT_EQ(zd_release(stale), -1);
  // What a bad handle returns depends on the function: 0 here, 1 for the pixel length, -1 for the
  // others. Each of these four calls shows one box.
  EXPECT_EQ(zd_vpoint_set_code(stale, ZD_VIEW_TOP), 0);
  EXPECT_EQ(zd_get_xpixel_length(stale), 1);
  // The address of a live object that is no view must be refused just as a released one is.
  EXPECT_EQ(zd_grid_get_step(reinterpret_cast<zd_handle_type*>(&shown)), -1);
  // Switched off before the assertion below, which would leave the test on failure and keep the
  // mode on for later tests.
  zd_warningmode_set(0);
  ASSERT_EQ(shown.boxes.size(), 4u);
  EXPECT_EQ(shown.boxes[0].text, "Invalid interface handle");
  EXPECT_EQ(shown.boxes[0].caption, "Zdraw");
}

TEST(ViewHandle, EndedOperationsAreToldAndTheCallbackMayReleaseTheView) {
  // A raw handle instead of a Surface, because the callback releases the view and a destructor
  // would release it again.
  zd_handle_type* view = zd_create_without_wnd(0, 0, 50, 50);
  events.clear();
  view->callback = [](zd_handle_type* handle, int code, int32_t, int32_t) {
    events.push_back(code);
    return code == ZD_EVENT_VIEW_ROTATION_ENDED ? zd_release(handle) : 0;
  };
  zd_zoom_window(view);
  EXPECT_EQ(zd_editmode_get(view), ZD_EDIT_ZOOM_WINDOW);
  zd_pan(view);
  EXPECT_EQ(zd_editmode_get(view), ZD_EDIT_PAN);
  zd_rotate(view, nullptr, 1);
  EXPECT_EQ(zd_editmode_get(view), ZD_EDIT_VIEW_ROTATION);
  const OwnedModel line = lineModel({}, kAxisX);
  // Starting another operation ends the current one, and so does adding an object. Here the
  // rotation ends, the callback releases the view in the middle of the call, and the add must
  // notice this and return -1. The view is gone from here on.
  EXPECT_EQ(zd_obj_add(view, 0, nullptr, nullptr, nullptr, &line, 0), -1);
  EXPECT_EQ(events, (std::vector{151, 152, 153}));
}

TEST(ViewObjects, IdsFollowTheHighestAndAreSearchedForWhenTheyRunOut) {
  const Surface surface;
  const OwnedModel line = lineModel({}, kAxisX);
  // Asking for 0 gives the highest id plus one, so 51 follows 50 although 10 was added last. Once
  // INT32_MAX is taken, the lowest free id is used: 2, and then 4 because 3 is taken.
  const std::pair<uint32_t, int> askedAndGiven[] = {
      {0, 1}, {50, 50}, {10, 10}, {0, 51}, {INT32_MAX, INT32_MAX}, {3, 3}, {0, 2}, {0, 4}};
  for (const auto& [asked, given] : askedAndGiven) EXPECT_EQ(surface.add(line, 0, asked), given);
  EXPECT_EQ(zd_obj_delete(surface, 50), 0);
  EXPECT_EQ(zd_obj_delete(surface, 50), -1);
  EXPECT_EQ(zd_obj_change_id(surface, 10, 11), -1);
}

TEST(ViewObjects, ArePlacedUpdatedAndMoved) {
  const Surface surface;
  const OwnedModel line = lineModel({}, {100, 20, 0});
  const auto endOf = [&](int id) {
    Vec3 end;
    EXPECT_EQ(zd_obj_getnode(surface, id, GMNODE_PLINE_ENDPOINT, 0, end.data()), 0);
    return end;
  };
  // The x axis is normalised to (0, 1, 0), which makes y (-1, 0, 0) with the default z. The end
  // (100, 20, 0) thus lands at (1 - 20, 2 + 100, 3) = (-19, 102, 3).
  const int id = zd_obj_add(surface, 0, Vec3{1, 2, 3}.data(), Vec3{0, 5, 0}.data(), nullptr, &line, 0);
  EXPECT_TRUE(isNear(endOf(id), {-19, 102, 3}));
  EXPECT_EQ(zd_obj_getnode(surface, id, GMNODE_PLINE_ENDPOINT, 1, nullptr), -1);

  EXPECT_EQ(zd_obj_update(surface, id, Vec3{0, 0, 7}.data(), nullptr, nullptr, &line), 0);
  // Seen from a slanted direction, the move must still be reported in model coordinates.
  zd_vpoint_set_code(surface, ZD_VIEW_BACK_LEFT);
  Vec3 moved;
  zd_move_pic_to_origo_ex(surface, moved.data());
  // The line now spans (0, 0, 7) to (100, 20, 7), and its middle (50, 10, 7) is brought to the
  // origin.
  EXPECT_TRUE(isNear(moved, {-50, -10, -7}));
  EXPECT_TRUE(isNear(endOf(id), {50, 10, 0}));
}

TEST(ViewObjects, PlacementsThatAreNoNumbersOrNoSystemAreRefused) {
  const double nan = NAN, inf = INFINITY;
  const Vec3 origin{1, 2, 3};
  // Both axes must be finite, long enough to have a direction, and not on one line, or no
  // coordinate system follows from them. The origin needs only to be finite.
  const struct {
    const char* name;
    Vec3 origin, x, z;
  } cases[] = {{"origin no number", {1, nan, 3}, kAxisX, kAxisZ},
               {"origin endless", {inf, 0, 0}, kAxisX, kAxisZ},
               {"x no number", origin, {nan, 0, 0}, kAxisZ},
               {"z endless", origin, kAxisX, {0, -inf, 1}},
               {"x null", origin, {0, 0, 0}, kAxisZ},
               {"z too short to point", origin, kAxisX, {0, 0, 1e-12}},
               {"parallel", origin, {0, 0, 2}, kAxisZ},
               {"opposite", origin, {1, 1, 0}, {-3, -3, 0}}};
  const OwnedModel line = lineModel({}, {100, 20, 0});
  for (const auto& [name, placedAt, x, z] : cases) {
    const Surface surface;
    const int id = surface.add(line);
    const auto endOf = [&] {
      Vec3 end;
      zd_obj_getnode(surface, id, GMNODE_PLINE_ENDPOINT, 0, end.data());
      return end;
    };
    EXPECT_EQ(zd_obj_add(surface, 0, placedAt.data(), x.data(), z.data(), &line, 0), -1) << name;
    EXPECT_EQ(zd_obj_add_ex(surface, 7, placedAt.data(), x.data(), z.data(), &line, 0, 0), -1) << name;
    EXPECT_EQ(surface->objects.rows.size(), 1u) << name;
    // The next id is 2 and not 8, so the refused request for id 7 has left no trace in the
    // numbering.
    EXPECT_EQ(surface.add(line), 2) << name;
    // A refused update must leave the old placement, which the end point below shows.
    EXPECT_EQ(zd_obj_update(surface, id, placedAt.data(), x.data(), z.data(), &line), -1) << name;
    EXPECT_TRUE(isNear(endOf(), {100, 20, 0})) << name;
    EXPECT_EQ(zd_tmpfig_add(surface, placedAt.data(), x.data(), z.data(), &line, 0), -1) << name;
    EXPECT_EQ(surface->tempFigure.model.count, 0) << name;
  }
  // Axes that are short, or far from perpendicular, still make a system.
  const Surface surface;
  // A length of 1e-6 is accepted while 1e-12 was refused above.
  EXPECT_GT(zd_obj_add(surface, 0, origin.data(), Vec3{1e-6, 0, 0}.data(), Vec3{0, 0, 1e-6}.data(), &line, 0),
            0);
  EXPECT_GT(zd_obj_add(surface, 0, origin.data(), Vec3{1, 0, 1}.data(), kAxisZ.data(), &line, 0), 0);
}

TEST(ViewObjects, ExhaustedMemoryLosesNoneAndIsNeverSuccess) {
  const Surface surface;
  // The line runs 1000 along y below the duct, which covers 200 of it when seen from above.
  surface.add(lineModel({0, -500, -500}, {0, 500, -500}));
  const OwnedModel duct = ductModel({}, kAxisX);
  failEachAllocation([&] { return surface.add(duct); },
                     [&](int id, bool failed) {
                       EXPECT_EQ(id == -2, failed);
                       // A failed add must not leave a half-made row behind: the line alone
                       // remains until the run in which nothing fails.
                       EXPECT_EQ(surface->objects.rows.size(), failed ? 1u : 2u);
                     });
  failEachAllocation([&] { return zd_force_regen(surface); },
                     [&](int status, bool failed) {
                       EXPECT_EQ(status, failed ? -2 : 0);
                       // Measuring regenerates once more, so even after a failed run the view must
                       // recover its full picture, with 200 of the line hidden.
                       EXPECT_NEAR(lengthDrawn(surface, 0, GM_LINETYPE_HIDDEN), 200, 3);
                     });
}

TEST(ViewPictures, ObjectsHideEachOtherAsFlagsAndModesSay) {
  // `prepare` makes one change to the view and returns 0 on success; zd_invapic serves the cases
  // that need none. The line is object 1 and the duct object 2.
  struct Case {
    const char* name;
    uint16_t lineFlags, ductFlags;
    int (*prepare)(zd_handle_type*);
    double visible, hidden;
  };
  // Of the line's 1000, the duct covers 200. Those turn into hidden linetype, vanish with
  // "dropped", or stay visible when hiding does not apply. From below, the line lies in front of
  // the duct.
  const Case cases[] = {
      {"plain", 0, 0, zd_invapic, 800, 200},
      {"self-hiding cover", 0, ZD_OBJECT_HIDES_ITSELF, zd_invapic, 800, 200},
      {"dropped", ZD_OBJECT_DROPS_HIDDEN_EDGES, 0, zd_invapic, 800, 0},
      {"never hidden", ZD_OBJECT_NEVER_HIDDEN, 0, zd_invapic, 1000, 0},
      {"no shadow", 0, ZD_OBJECT_NO_SHADOW, zd_invapic, 1000, 0},
      {"invisible cover", 0, 0, [](zd_handle_type* v) { return zd_obj_set_visibility(v, 2, 0); }, 1000, 0},
      {"wire frame", 0, 0, [](zd_handle_type* v) { return zd_picmode_set(v, 2); }, 1000, 0},
      {"hiding off", 0, 0, [](zd_handle_type* v) { return zd_hidemode_set(v, 1); }, 1000, 0},
      {"rotating", 0, 0, [](zd_handle_type* v) { return zd_rotate(v, nullptr, 0) + zd_post_regen(v); }, 1000,
       0},
      {"from below", 0, 0, [](zd_handle_type* v) { return zd_vpoint_set(v, 0, 0, -1); }, 1000, 0},
  };
  for (const Case& c : cases) {
    const Surface surface;
    surface.add(lineModel({0, -500, -500}, {0, 500, -500}), c.lineFlags);
    surface.add(ductModel({}, kAxisX), c.ductFlags);
    // A picture is made before the change, so a setter that failed to mark it out of date would
    // show up as old lengths.
    zd_regen(surface);
    ASSERT_EQ(c.prepare(surface), 0) << c.name;
    EXPECT_NEAR(lengthDrawn(surface, 0, 1), c.visible, 3) << c.name;
    EXPECT_NEAR(lengthDrawn(surface, 0, GM_LINETYPE_HIDDEN), c.hidden, 3) << c.name;
  }
}

TEST(ViewPictures, SelfHiddenEdgesAreKeptAsHiddenLinesOnlyOnRequest) {
  OwnedModel ducts;
  for (const uint16_t group : {1, 2}) {
    // Both ducts go into one model, each under its own edge group, so they form a single object
    // and only self-hiding can act between them.
    gm_model_append_xyz(&ducts, GMNODE_EDGE_GROUP, group, 0, 0, 0);
    const OwnedModel duct = group == 1 ? ductModel({}, kAxisX) : ductModel({0, 0, -500}, kAxisY);
    gm_model_append_model(&ducts, &duct);
  }
  const Surface surface;
  surface.add(ducts, ZD_OBJECT_HIDES_ITSELF);
  EXPECT_EQ(zd_selfhidelinemode_get(surface), 0);
  EXPECT_EQ(lengthDrawn(surface, 0, GM_LINETYPE_HIDDEN), 0);
  const double visible = lengthDrawn(surface, 0, 1);
  ASSERT_EQ(zd_selfhidelinemode_set(surface, 1), 0);
  EXPECT_EQ(zd_selfhidelinemode_get(surface), 1);
  // The duct below loses the middle of its two outlines, 200 each, to the duct above.
  EXPECT_NEAR(lengthDrawn(surface, 0, GM_LINETYPE_HIDDEN), 400, 3);
  // The mode only adds the hidden parts; what was visible stays as long as before.
  EXPECT_NEAR(lengthDrawn(surface, 0, 1), visible, 1e-6);
  EXPECT_EQ(zd_selfhidelinemode_set(surface, 2), -3);
  EXPECT_EQ(zd_selfhidelinemode_get(surface), 1);
}

TEST(ViewPictures, TheDetailModeChoosesTheSectionsItsFiltersLetThrough) {
  OwnedModel model;
  // A filter holds for the nodes after it until the next one, and 0 lets the following ones
  // through in both modes. Each section has its own linetype and length, so the three sums tell
  // which were drawn.
  gm_filter(&model, GM_FILTER_NOT_IN_DETAIL_MODE);
  gm_line(&model, 1, Vec3{0, 0, 0}.data(), Vec3{1000, 0, 0}.data());
  gm_filter(&model, GM_FILTER_NOT_IN_NORMAL_MODE);
  gm_line(&model, 2, Vec3{0, 0, 0}.data(), Vec3{400, 0, 0}.data());
  gm_filter(&model, 0);
  gm_line(&model, 3, Vec3{0, 100, 0}.data(), Vec3{50, 100, 0}.data());
  const Surface surface;
  surface.add(model);
  const auto expectDrawn = [&](std::array<double, 3> lengths) {
    zd_regen(surface);
    for (uint16_t linetype = 1; linetype <= 3; ++linetype)
      EXPECT_NEAR(lengthDrawn(surface, 0, linetype), lengths[linetype - 1], 1e-6) << linetype;
  };
  expectDrawn({1000, 0, 50});
  ASSERT_EQ(zd_detailmode_set(surface, 1), 0);
  EXPECT_EQ(zd_detailmode_get(surface), 1);
  expectDrawn({0, 400, 50});
  EXPECT_EQ(zd_detailmode_set(surface, 2), -1);
  EXPECT_EQ(zd_detailmode_get(surface), 1);
  ASSERT_EQ(zd_detailmode_set(surface, 0), 0);
  expectDrawn({1000, 0, 50});
}

// Compares the view's pictures node by node with a reference built directly from the geometry
// functions, in which each duct is tested against the shadow of every other one. An optimisation
// that skips a pair wrongly shows up as a differing node.
TEST(ViewPictures, SkippingDistantObjectsGivesWhatComparingAllGives) {
  const Surface surface;
  Random random;
  std::vector<OwnedModel> edges(30), shadows(30);
  const gm_eyeinfo eye = *static_cast<const gm_eyeinfo*>(CGmEye());
  // All shadows are made and initialised before the comparisons, because each duct needs those of
  // the ducts after it too.
  for (size_t i = 0; i < edges.size(); ++i) {
    const OwnedModel duct = ductModel(random.point(1500), random.direction());
    surface.add(duct);
    gm_model_create_edgepic_and_shadow(&duct, &eye, &edges[i], &shadows[i], 0);
    gm_edgepic_hide_init_shadow(&shadows[i], &eye);
  }
  zd_regen(surface);
  int partlyHidden = 0;
  for (size_t i = 0; i < edges.size(); ++i) {
    gm_edgepic_hide_state* run = gm_edgepic_hide_init(&edges[i], &eye, nullptr);
    for (const OwnedModel& shadow : shadows) {
      // A duct's own shadow is left out, as the objects were added without ZD_OBJECT_HIDES_ITSELF.
      if (&shadow != &shadows[i]) gm_edgepic_hide_cmp(run, &shadow);
    }
    partlyHidden += gm_edgepic_hide_get_result(run, &edges[i]) > 0;
    gm_edgepic_to_polypic(&edges[i], 11.25);
    EXPECT_TRUE(std::ranges::equal(nodesOf(surface->objects.rows[i].picture), nodesOf(edges[i]),
                                   [](gm_node a, gm_node b) {
                                     return a.kind == b.kind && a.parameter == b.parameter &&
                                            isNear(vectorOf(a), vectorOf(b));
                                   }))
        << i;
  }
  // Makes sure the random scene has real hiding in it; without any, equal pictures would prove
  // little.
  EXPECT_GT(partlyHidden, 5);
}

TEST(ViewPictures, TextsBecomeAlignedStrokes) {
  const double width = zd_sysfont_textwidth("HH", 200);
  // Returns the smallest x, y and z over all strokes, or nothing if the text gave no strokes.
  const auto cornerOfStrokes = [](const char* font, uint16_t align, int mode, uint32_t options) {
    const Surface surface;
    zd_picmode_set(surface, mode);
    surface.add(textModel(font, align));
    zd_regen(surface);
    // The option changes after a picture exists, so it must take effect on the next regeneration.
    zd_enable_fnc(surface, options);
    std::optional<Vec3> corner;
    forEachSegment(surface, 0, [&](uint16_t type, Vec3 a, Vec3 b) {
      EXPECT_EQ(type, 1000);
      EXPECT_EQ(surface->tools.extraPens.at(0).width, 20);
      corner = minimum(corner.value_or(a), minimum(a, b));
    });
    return corner;
  };
  const Vec3 left = cornerOfStrokes("*", GM_ALIGN_TOP, 0, 0).value();
  // The strokes still start at y = 0 although top alignment was asked for: the "*" fonts are
  // aligned by their letter, C or R. "Arial" below does follow the flags and moves down by the
  // text height of 200.
  EXPECT_NEAR(left.y, 0, 1e-9);
  EXPECT_TRUE(isNear(cornerOfStrokes("*C", 0, 2, 0).value(), left - kAxisX * width / 2));
  EXPECT_TRUE(isNear(cornerOfStrokes("*R", 0, 1, 0).value(), left - kAxisX * width));
  EXPECT_TRUE(
      isNear(cornerOfStrokes("Arial", GM_ALIGN_RIGHT | GM_ALIGN_TOP, 1, ZD_OPTION_RENDERED_TEXTS).value(),
             left - Vec3{width, 200, 0}));
  // "Arial" becomes strokes only with both the option and mode 1; each of these two calls lacks
  // one of them.
  EXPECT_FALSE(cornerOfStrokes("Arial", 0, 1, 0));
  EXPECT_FALSE(cornerOfStrokes("Arial", 0, 0, ZD_OPTION_RENDERED_TEXTS));
}

TEST(ViewPictures, ExtentsAreInViewCoordinatesAndIncludeDimensionTexts) {
  for (const int mode : {ZD_PICTURE_HIDDEN_LINES, ZD_PICTURE_RENDERED}) {
    const Surface surface;
    zd_picmode_set(surface, mode);
    zd_limits_set(surface, 0, 0, 5, 100);
    // With no objects the box comes from the limits, and the width of 5 is widened to 10.
    EXPECT_TRUE(isNear(boxOf(surface).high, {10, 100, 0}));
    surface.add(ductModel({0, 0, 700}, kAxisY));
    zd_vpoint_set_code(surface, ZD_VIEW_RIGHT);
    // From the right, y runs across and z up: the duct's length gives -500 to 500, and its 200
    // around z = 700 give 600 to 800. The depth is flattened away.
    EXPECT_TRUE(isNear(flattened(boxOf(surface).low), {-500, 600, 0}, 1e-6));
    EXPECT_TRUE(isNear(flattened(boxOf(surface).high), {500, 800, 0}, 1e-6));
  }
  const Surface surface;
  surface.add(lineModel({}, {1000, 0, 0}, GM_LINETYPE_DIMENSION));
  // The line itself lies at y = 0, so height in the box can come only from its dimension text. It
  // is gone once the font is created with zeros.
  EXPECT_GT(boxOf(surface).high.y, 50);
  zd_create_font(surface, ZD_FONT_DIMENSION, 0, 0, 0, 0);
  EXPECT_EQ(boxOf(surface).high.y, 0);
}

TEST(ViewZoom, FitsKeepsItsPixelAndStaysWithinLimits) {
  const Surface surface;
  EXPECT_TRUE(isNear(surface.zoom(), {5000, 5000, 0.02392}));
  surface.add(lineModel({100, 100, 0}, {2100, 100, 0}));
  zd_zoom_extents(surface);
  // The line's 2000 units fill 98 percent of the 399 pixel steps across a width of 400, about
  // 0.1955 pixels per unit.
  const double scale = 399 * 0.98 / 2000;
  EXPECT_TRUE(isNear(surface.zoom(), {1100, 100, scale}));

  zd_zoom_plus_point(surface, 300, 50, 2);
  // Pixel (300, 50) is 100 right of and 100 above the middle (200, 150). The point there is 100 /
  // scale from the centre, and at double scale only 50 / scale, so the centre moves by the
  // difference of 50 / scale.
  const Vec3 zoomed{1100 + 50 / scale, 100 + 50 / scale, 2 * scale};
  EXPECT_TRUE(isNear(surface.zoom(), zoomed));
  for (const double refused : {0.0, -1.0, 1e3, 1e-4, std::nan("")}) {
    // A refused factor still returns 0, so only the unchanged view tells that it was refused.
    EXPECT_EQ(zd_zoom_plus(surface, refused), 0);
    EXPECT_TRUE(isNear(surface.zoom(), zoomed)) << refused;
  }
  zd_zoom_minus(surface, 2);
  EXPECT_NEAR(zd_get_xpixel_length(surface), 1 / (4 * scale), 1e-9);
  const Vec3 middle = surface.zoom();
  ASSERT_EQ(zd_zoom_set(surface, 3 * scale), 0);
  // Unlike the factors above, zd_zoom_set takes the scale itself and keeps the centre.
  EXPECT_TRUE(isNear(surface.zoom(), {middle.x, middle.y, 3 * scale}));
  for (const double refused : {0.0, -1.0, 1e6, std::nan("")}) {
    zd_zoom_set(surface, refused);
    EXPECT_TRUE(isNear(surface.zoom(), {middle.x, middle.y, 3 * scale})) << refused;
  }
  zd_zoom_all(surface);
  EXPECT_TRUE(isNear(surface.zoom(), {5000, 5000, 299 * 0.98 / 10000}));
}

TEST(ViewZoom, DegenerateScenesKeepTheViewFinite) {
  const double nan = std::nan("");
  for (const int size : {400, 0, -5, INT32_MAX}) {
    // In turn: a line that is a single point from above, so its extent is zero; one with NaN
    // coordinates; and one whose length of 2e308 overflows a double.
    for (const Vec3 end : {Vec3{0, 0, 100}, Vec3{nan, 5, nan}, Vec3{1e308, -1e308, 0}}) {
      const Surface surface(size, size);
      OwnedModel line;
      gm_poly_startpoint(&line, (-end).data(), 1);
      gm_poly_endpoint(&line, end.data());
      surface.add(line);
      EXPECT_EQ(zd_zoom_extents(surface), 0);
      EXPECT_TRUE(isFinite(surface.zoom()) && surface.zoom().z > 0) << size << end;
    }
  }
}

TEST(ViewDirection, IsSetTurnedSavedAndRestored) {
  const Surface surface;
  // The default view looks along z, so a turn about z is refused.
  EXPECT_EQ(zd_vpoint_rotate_by_z(surface, 90, nullptr), -1);
  for (const int code : {709, 715, 720}) EXPECT_EQ(zd_vpoint_set_code(surface, code), -1);
  EXPECT_EQ(zd_vpoint_set(surface, 0, 0, 0), -1);
  // From straight below, the up vector is -y.
  zd_vpoint_set(surface, 0, 0, -5);
  EXPECT_TRUE(isNear(Vec3::from(surface.info().upVector), -kAxisY));

  zd_viewdir_set(surface, Vec3{0, 2, 0}.data(), kAxisZ.data());
  EXPECT_EQ(zd_vpoint_rotate_by_z(surface, 90, Vec3{10, 20, 30}.data()), 0);
  // Turning by 90 carries the view axis from y to x. The given point becomes the centre, and since
  // y then runs across and z up, (10, 20, 30) gives the offset (20, 30).
  EXPECT_TRUE(isNear(surface.viewAxis(), kAxisX));
  EXPECT_TRUE(isNear(flattened(surface.zoom()), {20, 30, 0}));

  const Surface other;
  zd_viewinfo saved = surface.info();
  EXPECT_EQ(zd_viewinfo_set(other, &saved), 0);
  saved.scaleX = 0;
  // A scale of zero is refused as a whole, so the earlier restored view must still be there.
  EXPECT_EQ(zd_viewinfo_set(other, &saved), -1);
  EXPECT_TRUE(isNear(other.zoom(), surface.zoom()));
  EXPECT_TRUE(isNear(other.viewAxis(), kAxisX));
}

TEST(ViewTools, PensFontsBitmapsAndLampsAreNumbered) {
  const Surface surface;
  EXPECT_EQ(zd_create_pen(surface, 2, 0, -1, 10, 20, 30), 2);
  // Number 0 asks for the lowest free pen, which is 1 although 2 was made first.
  EXPECT_EQ(zd_create_pen(surface, 0, 0, -1, 0, 0, 0), 1);
  // Pens 3 to 90 are handed out in turn. The request after that finds none free and gets 0, which
  // is 91 % 91.
  for (int number = 3; number <= 91; ++number)
    EXPECT_EQ(zd_create_pen(surface, 0, 0, 1, 0, 0, 0), number % 91);
  for (const int number : {-1, 91, 1000, 1005}) EXPECT_EQ(zd_create_pen(surface, number, 0, 1, 0, 0, 0), -1);
  uint32_t r, g, b;
  zd_pen_getcolor(surface, 2, &r, &g, &b);
  EXPECT_EQ(std::tuple(r, g, b), std::tuple(10u, 20u, 30u));

  EXPECT_EQ(zd_create_font(surface, 0, 65536, 0, 0, 0), -1);
  // The pair of results fits a value cut to 16 bits: 65536 becomes 0 and is refused, 65537 becomes
  // 1 and is accepted.
  EXPECT_EQ(zd_create_font(surface, 0, 65537, 0, 0, 0), 1);
  EXPECT_EQ(zd_create_font(surface, 101, 5, 0, 0, 0), -1);

  const uint8_t byte = 0;
  zd_add_bmp(surface, 7, 0, &byte, 1);
  zd_add_bmp(surface, 3, 1, &byte, 1);
  // The next id follows the highest, 7, and not the latest, 3.
  EXPECT_EQ(zd_add_bmp(surface, 0, 0, &byte, 1), 8);
  EXPECT_EQ(zd_add_bmp(surface, 0, 2, &byte, 1), -1);
  // A refused id leaves nothing behind that the next free one would follow.
  EXPECT_EQ(zd_add_bmp(surface, -2, 0, &byte, 1), -1);
  EXPECT_EQ(zd_add_bmp(surface, 0, 0, &byte, 1), 9);
  EXPECT_EQ(zd_add_bmp(surface, INT32_MAX, 0, &byte, 1), INT32_MAX);
  // After INT32_MAX no free id is searched for, unlike with objects; the call fails.
  EXPECT_EQ(zd_add_bmp(surface, 0, 0, &byte, 1), -1);

  zd_lampdatatype lamp;
  EXPECT_EQ(zd_get_lampdata(surface, 2, &lamp), 0);
  EXPECT_TRUE(lamp.on == 1 && lamp.position[0] == -1.5f);
  EXPECT_EQ(zd_set_lampdata(surface, 8, &lamp), 0);
  EXPECT_EQ(zd_get_lampdata(surface, 9, &lamp), -1);
  // A failed read clears the struct, which still held a lamp that was on.
  EXPECT_EQ(lamp.on, 0);
  EXPECT_EQ(zd_get_lampdata(surface, 1, nullptr), -1);
  EXPECT_EQ(zd_set_lampdata(surface, 1, nullptr), -1);
}

}  // namespace
}  // namespace tervane::test
