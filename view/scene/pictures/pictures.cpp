/*
 * Makes the objects' pictures from their models: surfaces in world coordinates for the rendered
 * mode, otherwise edges in view coordinates. A full run drafts all objects, cuts the drafts where
 * other objects hide them, and finally breaks arcs into polylines. Changes merely mark the
 * pictures as invalid; regenerateIfInvalid() then does the work before the next use and also
 * renews what depends on the pictures, such as snap nodes, extents and the selection's index.
 */
#include "view/scene/pictures/pictures.h"

#include "geometry/core/nodes/passes/transforms.h"
#include "geometry/solids/hiding/hide_run.h"
#include "tervane/geometry/edge_pictures.h"
#include "tervane/geometry/shadows.h"
#include "view/input/selection.h"
#include "view/input/snapping.h"
#include "view/scene/camera/scroll_bars.h"
#include "view/scene/pictures/extents.h"
#include "view/scene/pictures/text_strokes.h"

namespace tervane::view {
namespace {

/// An object's picture with its arcs still whole, and the faces with which it hides others.
struct Draft {
  OwnedModel picture, shadow;
};

// Turns the geometry's status into the exception that the callers expect. Any other status passes.
void requireMemory(int status) {
  if (status == kOutOfMemory) throw std::bad_alloc();
}

/// Hiding is too slow to follow a rotating view.
bool hidesLines(const View& view) {
  return view.pictures.picMode == ZD_PICTURE_HIDDEN_LINES && !view.operations.rotation.isOn();
}

uint32_t detailOption(const View& view) { return view.pictures.detailMode ? uint32_t{GM_DETAIL_MODE} : 0; }

// Leaves the shadow empty: objects hide each other only in the hidden-line mode, where this
// function is not used.
Draft draftSurfaces(View& view, const Object& object) {
  Draft draft;
  const uint32_t options = view.pictures.resolution.surfaceOptions | detailOption(view);
  requireMemory(gm_model_create_surfacemodel(&object.model, &draft.picture, options));
  addTextStrokes(view, object.model, view.has(ZD_OPTION_RENDERED_TEXTS), draft.picture);
  return draft;
}

Draft draftEdges(View& view, const Object& object, bool withShadow) {
  OwnedModel inView = copyOfNodes(nodesOf(object.model));
  // The strokes are added before the transformation, so that they move into view coordinates
  // together with the model. The plan view needs no transformation.
  addTextStrokes(view, object.model, false, inView);
  if (!view.transform.planView) transformToLocal(inView, view.transform.viewCs);

  Draft draft;
  const gm_eyeinfo eye = Eye().toEyeinfo();
  const uint32_t options = view.pictures.resolution.edgeOptions | detailOption(view);
  gm_model* shadow = withShadow ? &draft.shadow : nullptr;
  if (object.has(ZD_OBJECT_HIDES_ITSELF) && hidesLines(view)) {
    const int16_t hidden = view.pictures.keepsSelfHiddenEdges ? GM_LINETYPE_HIDDEN : GM_LINETYPE_UNDRAWN;
    requireMemory(
        gm_model_create_selfhided_edgepic_and_shadow(&inView, &eye, &draft.picture, shadow, options, hidden));
  } else {
    if (object.has(ZD_OBJECT_NO_SHADOW)) shadow = nullptr;
    requireMemory(gm_model_create_edgepic_and_shadow(&inView, &eye, &draft.picture, shadow, options));
  }
  // Done once here, because the same shadow may later hide parts of many other pictures.
  if (draft.shadow.count > 0) gm_edgepic_hide_init_shadow(&draft.shadow, &eye);
  return draft;
}

Draft draftOf(View& view, const Object& object, bool withShadow) {
  // An empty draft keeps the object's place in the list, so that drafts and objects still match by
  // index.
  if (object.hidden || object.model.count == 0) return {};
  return view.isRendered() ? draftSurfaces(view, object) : draftEdges(view, object, withShadow);
}

OwnedModel finished(const View& view, OwnedModel picture) {
  // Comes after the hiding, which works on whole arcs. An angle of 11.25 degrees divides a full
  // circle into 32 parts.
  if (!view.isRendered()) requireMemory(gm_edgepic_to_polypic(&picture, view.pictures.resolution.angle));
  return picture;
}

BoxIndex indexOfShadows(std::span<const Draft> drafts) {
  std::vector<BoxXy> boxes;
  for (const Draft& draft : drafts) {
    // A box is added even for an empty shadow, because its index in the list has to be that of the
    // object.
    BoxXy& box = boxes.emplace_back();
    forEachShadowFace(nodesOf(draft.shadow), [&](const ShadowFace& face, uint16_t) {
      const BoxXy part = face.box();
      // The sum is not finite if any of the four bounds is not, so one test keeps a broken face
      // from spoiling the object's box.
      if (std::isfinite(part.minX + part.maxX + part.minY + part.maxY)) box = box.joined(part);
      return true;
    });
  }
  return BoxIndex(std::move(boxes));
}

HideRules hideRulesFor(const View& view, const Object& object) {
  HideRules rules{defaultHideOptions()};
  rules.options.circleSegments = view.pictures.resolution.segments;
  if (object.has(ZD_OBJECT_DROPS_HIDDEN_EDGES)) rules.options.hiddenLinetype = GM_LINETYPE_UNDRAWN;
  return rules;
}

/// `drafts` are those of the view's objects, in their order.
void hideBetweenObjects(const View& view, std::span<Draft> drafts) {
  const BoxIndex shadows = indexOfShadows(drafts);
  std::vector<size_t> covers;
  for (size_t i = 0; i < drafts.size(); ++i) {
    const Object& object = view.objects.rows[i];
    // Such an object stays whole, but its shadow is in the index and still hides others.
    if (object.has(ZD_OBJECT_NEVER_HIDDEN)) continue;
    HideRun run(nodesOf(drafts[i].picture), Eye(), hideRulesFor(view, object));

    covers.clear();
    shadows.forEachMeeting(run.box(), [&](size_t other) {
      // An object is left out of its own covers; hiding by its own faces belongs to draftEdges().
      if (other != i) covers.push_back(other);
    });
    // Where an edge is cut depends on the order of the faces.
    std::ranges::sort(covers);
    for (const size_t other : covers)
      run.hideBehind(nodesOf(drafts[other].shadow), nodesOf(drafts[other].picture));
    // Nothing was cut, so the draft can stay as it is.
    if (run.status() <= GM_HIDE_NOTHING_HIDDEN) continue;

    // Built apart from the draft, which is replaced only when the result is complete.
    OwnedModel result;
    requireMemory(writeTo(&result, [&](NodeWriter& out) { run.addResult(out); }));
    drafts[i].picture = std::move(result);
  }
}

void makeAllPictures(View& view) {
  const bool hides = hidesLines(view) && view.pictures.objectsHideEachOther;
  std::vector<Object>& objects = view.objects.rows;
  std::vector<Draft> drafts;
  drafts.reserve(objects.size());
  // All drafts must exist before the hiding starts, since an object can also be hidden by a later
  // one.
  for (const Object& object : objects) drafts.push_back(draftOf(view, object, hides));
  if (hides) hideBetweenObjects(view, drafts);
  for (size_t i = 0; i < objects.size(); ++i)
    objects[i].picture = finished(view, std::move(drafts[i].picture));
}

}  // namespace

void makePicture(View& view, Object& object) {
  // Made without regard to other objects: it is not cut by them and does not cut them until the
  // next full run. Hiding by its own faces still applies.
  object.picture = finished(view, draftOf(view, object, false).picture);
}

void regenerateIfInvalid(View& view) {
  if (view.pictures.valid) return;
  view.tools.extraPens.clear();
  makeAllPictures(view);
  // The rendered mode makes no picture of the temporary figure here.
  if (!view.isRendered()) makePicture(view, view.tempFigure);

  // During a rotation the snap nodes are dropped instead of being rebuilt for each new position.
  if (view.operations.rotation.isOn()) {
    view.osnap.nodes.clear();
  } else {
    rebuildSnapNodes(view);
  }
  // Both measure the new pictures and so have to follow makeAllPictures().
  updateExtents(view);
  updatePictureSphere(view);
  reindexSelection(view);
  // Set only after the pictures and what depends on them are complete. If memory runs out earlier,
  // the flag stays false and the next call starts over.
  view.pictures.valid = true;
  updateScrollBars(view);
}

void requestRegeneration(View& view) {
  // The old pictures stay in place until regenerateIfInvalid() replaces them, so several requests
  // in a row cost one regeneration.
  view.pictures.valid = false;
  requestRedraw(view);
}

}  // namespace tervane::view
