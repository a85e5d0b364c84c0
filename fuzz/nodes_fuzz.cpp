// Any node sequence through every builder, transform, pass and search: none may crash, hang or leak.
//
// Raw bytes would hardly ever spell a whole run, so the input is a shorthand: a view byte and two option
// bytes, then for each node a kind byte, a parameter byte and three value bytes.

#include "fuzz/shorthand.h"
#include "geometry/core/nodes/node.h"
#include "tervane/geometry.h"

namespace tervane {
namespace {

// Self-hiding a skin costs more than linear time.
constexpr int kMaxNodes = 48;

// A kind byte below the table's size is an index into it. The table must stay shorter than
// kAnyKind, or that code would be taken for an index.
constexpr uint16_t kLeadingKinds[] = {
    GMNODE_EDGE_GROUP,        GMNODE_SHADOW_HEADER,   GMNODE_PLINE_STARTPOINT,
    GMNODE_PLINE_ENDPOINT,    GMNODE_ARC_CENTER,      GMNODE_CIRCLE_CENTER,
    GMNODE_TXT_POS,           GMNODE_TXTLINE_POS,     GMNODE_DIMTXT_NORMAL,
    GMNODE_XREF_ID,           GMNODE_CONNPOINT_P,     GMNODE_SURFACE_COLOR,
    GMNODE_VERTEX_COLOR,      GMNODE_FILTER,          GMNODE_PFACE_STARTPOINT,
    GMNODE_PFACE_NORMAL,      GMNODE_CFACE_CENTER,    GMNODE_SECTORFACE_CENTER,
    GMNODE_SEGFACE_CENTER,    GMNODE_ARCFACE_CENTER,  GMNODE_PAFACE_STARTPOINT,
    GMNODE_PAFACE_MIDPOINT,   GMNODE_PAFACE_ENDPOINT, GMNODE_RINGSECFACE_CENTER,
    GMNODE_CURVE_HEADER,      GMNODE_CURVE_MIDPOINT,  GMNODE_CURVE_ENDPOINT,
    GMNODE_BOX_CENTER,        GMNODE_CREDUCTION_P1,   GMNODE_CDUCT_P,
    GMNODE_CC_COLLAR_MAIN_P,  GMNODE_ELBOW_PINT,      GMNODE_RCREDUCTION_PC,
    GMNODE_CP_COLLAR_PLANE_P, GMNODE_BALLSEG_P,       GMNODE_BALL_P,
    GMNODE_TORUS_P,           GMNODE_NUT_P,           GMNODE_SKIN_HEADER,
    GMNODE_PATHSKIN_HEADER,   GMNODE_SELFHIDEMODE,    GMNODE_MESH_STARTPOINT,
    GMNODE_CMESH_STARTPOINT,  GMNODE_CMESH_POINT,     GMNODE_SURFACE_HEADER};

// Views along the axes, one slanted, and one a hair off the x axis, where nearly parallel lines
// and planes arise.
constexpr Vec3 kViews[] = {{0, 0, -1}, {0, 1, 0}, {-1, 0, 0}, {0, 0, 1}, {0.5, 0.5, -0.7071}, {1, 0.001, 0}};

// Each node is a kind byte, a parameter byte and three values.
class NodeShorthand : public fuzz::Shorthand {
 public:
  using Shorthand::Shorthand;

  // Reads one node, its kind chosen relative to the one before, so a run costs one leading code
  // and then a "next" code per node. Codes between the table's end and kAnyKind match no branch
  // and repeat the last kind.
  gm_node node() {
    const uint8_t code = take<uint8_t>(), choice = code & ~kMakeUnit;
    if (choice < std::size(kLeadingKinds)) {
      kind_ = kLeadingKinds[choice];
    } else if (choice == kAnyKind) {
      kind_ = take<uint16_t>();
    } else if (choice >= kNextKind) {
      ++kind_;
    }
    uint16_t parameter = take<uint8_t>();
    // Most parameters fit one byte; the escape value makes room for a full 16-bit one.
    if (parameter == kEscape) parameter = take<uint16_t>();
    const Vec3 payload = point();
    // The top bit of the kind byte asks for a payload of length 1, which raw values would hardly
    // ever hit.
    return makeNode(kind_, parameter, (code & kMakeUnit) != 0 ? payload / length(payload) : payload);
  }

 private:
  // The top bit combines with any code: 0xC1 is a unit payload on the next kind, since 0x41 is at
  // least kNextKind.
  static constexpr uint8_t kAnyKind = 0x3f, kNextKind = 0x40, kMakeUnit = 0x80;

  // Kept between nodes; a first code of 0x40 therefore gives kind 1.
  uint16_t kind_ = 0;
};

// Each pass gets a copy of its own, so none sees what another left behind and the model stays as
// read. Afterwards the count must still lie within the capacity.
template <class Pass>
void onCopy(const gm_model& model, Pass&& pass) {
  OwnedModel copy;
  gm_model_append_model(&copy, &model);
  pass(&copy);
  if (copy.count < 0 || copy.count > copy.capacity) std::abort();
}

// Every builder has to return 0, however broken the sequence is; what it built is not looked at.
void build(const gm_model& model, uint32_t options) {
  for (const auto builder : {gm_model_create_facemodel, gm_model_create_meshmodel,
                             gm_model_create_surfacemodel, gm_model_create_dxfmodel}) {
    OwnedModel built;
    if (builder(&model, &built, options) != 0) std::abort();
  }
}

void transform(const gm_model& model, const gm_eyeinfo& eye) {
  onCopy(model, [](gm_model* copy) { gm_model_move(copy, 1, 2, 3); });
  onCopy(model, [&](gm_model* copy) { gm_model_mirror(copy, eye.up, eye.direction); });
  // Uneven factors with one negative: circles lose their shape and orientation flips.
  onCopy(model, [](gm_model* copy) { gm_model_scale(copy, 2, -3, 0.5); });
  onCopy(model, [&](gm_model* copy) { gm_model_trans_to_cs(copy, eye.cs); });
  onCopy(model, [&](gm_model* copy) { gm_model_trans_from_cs(copy, eye.cs); });
  onCopy(model, [](gm_model* copy) { gm_model_change_linetype(copy, 0, 2); });
  onCopy(model, gm_model_optimize_order);
  onCopy(model, gm_model_dedupe_surface_colors);
  onCopy(model, gm_model_group_by_surface_color);
  onCopy(model, gm_pface_add_normals);
  onCopy(model, [](gm_model* copy) { gm_model_hatch_faces(copy, nullptr, 7, 1, 2, 3); });
  OwnedModel facePoints;
  gm_model_get_face_points(&model, &facePoints);
}

// Also called with the raw model, so these passes must cope with nodes that no picture builder
// wrote.
void rework(const gm_model& picture) {
  gm_point low, high;
  gm_edgepic_get_bounding_box(&picture, low, high);
  onCopy(picture, gm_edgepic_order_by_hidden);
  onCopy(picture, [](gm_model* copy) { gm_edgepic_remove_lines(copy, GM_LINETYPE_HIDDEN); });
  onCopy(picture, gm_edgepic_to_planpic);
  onCopy(picture, [](gm_model* copy) { gm_edgepic_to_polypic(copy, 30); });
}

void snap(const gm_model& picture, const gm_eyeinfo& eye) {
  const gm_point pick{-50, 1, 2}, across{50, 3, 4};
  gm_point point, direction;
  gm_edgepic_nearest_endpoint(&picture, pick, eye.direction, point, direction);
  gm_edgepic_nearest_centerpoint(&picture, pick, eye.direction, point);
  gm_edgepic_nearest_quadrantpoint(&picture, pick, eye.direction, eye.up, across, point);
  gm_edgepic_nearest_point(&picture, pick, eye.direction, point, direction);
  // The same search once more, without a view direction.
  gm_edgepic_nearest_point(&picture, pick, nullptr, point, direction);
  gm_edgepic_nearest_intersection_xy(&picture, pick, across, eye.direction, point);
}

// Preparing changes the shadow in place, hence the copy. The second comparison goes on with the
// same run after the linetype for hidden pieces has changed.
void hide(const gm_model& edges, const gm_model& shadow, const gm_eyeinfo& eye) {
  onCopy(shadow, [&](gm_model* prepared) {
    gm_edgepic_hide_init_shadow(prepared, &eye);
    gm_edgepic_hide_state* run = gm_edgepic_hide_init(&edges, &eye, nullptr);
    gm_edgepic_hide_cmp(run, prepared);
    gm_edgepic_hide_set_hidden_linetype(run, 2);
    gm_edgepic_hide_cmp(run, prepared);
    OwnedModel result;
    gm_edgepic_hide_get_result(run, &result);
  });
}

void draw(const gm_model& model, const gm_eyeinfo& eye, uint32_t options) {
  OwnedModel edges, shadow, selfHidden, selfShadow;
  gm_model_create_edgepic_and_shadow(&model, &eye, &edges, &shadow, options);
  gm_model_create_shadow(&model, &eye, &selfShadow, options);
  gm_model_create_selfhided_edgepic_and_shadow(&model, &eye, &selfHidden, &selfShadow, options, -1);
  hide(edges, shadow, eye);
  // The raw nodes serve as both edges and shadow, so sequences that the builders would drop or
  // tidy reach the hiding code too.
  hide(model, model, eye);
  // The output goes into edges, which still holds the picture from above; this must come after the
  // hide call that reads it.
  onCopy(model, [&](gm_model* copy) { gm_edgepic_selfhide_groups(&model, copy, &eye, &edges, 0, 99, 0); });
  for (const gm_model* picture : {&model, static_cast<const gm_model*>(&selfHidden)}) {
    rework(*picture);
    snap(*picture, eye);
  }
}

}  // namespace
}  // namespace tervane

// Decodes the bytes into one model of at most 48 nodes, then passes it unchanged to the builders,
// the transforms and the drawing. Apart from a few return values and counts, a failure shows only
// as a crash, a hang or a sanitizer report.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
  using namespace tervane;
  NodeShorthand input(bytes, size);
  CGmEye eye;
  eye.set(CGmVector(kViews[input.take<uint8_t>() % std::size(kViews)].data()));
  const uint32_t options = input.take<uint16_t>();

  OwnedModel model;
  while (!input.atEnd() && model.count < kMaxNodes) {
    const gm_node node = input.node();
    gm_model_append_node(&model, &node);
  }
  // Without spare room the sanitizer sees every read past the last node.
  gm_model_shrink(&model);

  build(model, options);
  transform(model, *static_cast<const gm_eyeinfo*>(eye));
  draw(model, *static_cast<const gm_eyeinfo*>(eye), options);
  return 0;
}
