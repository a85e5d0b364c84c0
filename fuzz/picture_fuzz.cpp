// Any bytes are harmless as a texture, and as the nodes of an object that is painted and rendered.

#include "geometry/core/nodes/node.h"
#include "tervane/view.h"
#include "tests/support/drawing.h"

using namespace tervane;

// The view is released by hand before the function returns, while model and canvas are still in
// scope, so both outlive it.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  constexpr int kSide = 64;
  zd_handle_type* view = zd_create_without_wnd(0, 0, kSide, kSide);
  zd_create_texture(view, 1, data, static_cast<int>(size), ZD_TEXTURE_WHOLE_REPEATS_U, 1, 0);
  zd_create_pen_ex(view, 1, -2, 3, 5, 0, 0, 0);
  zd_create_pen_ex(view, 2, -18, -2, 5, 0, 0, 0);
  zd_create_font(view, 1, 10, 0, 0, 0);

  OwnedModel model;
  // Only whole records become nodes, so a tail shorter than one gm_node reaches the texture alone.
  // The loop uses up data and size, hence the texture is created before it.
  for (; size >= sizeof(gm_node); data += sizeof(gm_node), size -= sizeof(gm_node))
    gm_model_append_node(&model, reinterpret_cast<const gm_node*>(data));
  zd_obj_add(view, 0, nullptr, nullptr, nullptr, &model, 0);
  const zd_viewinfo plan{0, 0, 1, 1, {0, 0, 1}, {0, 1, 0}};
  zd_viewinfo_set(view, &plan);

  const test::MemoryCanvas canvas(kSide, kSide);
  zd_picmode_set(view, ZD_PICTURE_WIRE_FRAME);
  zd_draw_to_hdc(view, canvas.dc());
  zd_draw_to_hdc_plus(view, canvas.dc());
  zd_obj_find_without_wnd(view, kSide / 2, kSide / 2, 0, 0, nullptr);
  // Draws again in the same view after the plus drawing and the search.
  zd_draw_to_hdc(view, canvas.dc());
  zd_release(view);
  return 0;
}
