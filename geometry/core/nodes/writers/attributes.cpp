/*
 * Writes nodes that carry attributes, such as colours, textures, layers, snap points, connection
 * points and image references, and reads two of these sorts back. Single-node attributes go
 * straight to the append functions, while those of several nodes are built as a local array and
 * added as one run. The order within a run is part of its meaning, because the readers find its
 * first node by kind and take the following ones by position. A reader returns the first match in
 * the model and ignores later ones.
 */
#include "geometry/core/nodes/writers/attributes.h"
#include "geometry/core/flat_arguments.h"
#include "geometry/core/math/tolerances.h"
#include "geometry/core/nodes/node_writer.h"
#include "tervane/geometry/attribute_writers.h"

using namespace tervane;

namespace {

void addRun(NodeWriter& out, Nodes run) {
  out.reserve(std::ssize(run));
  out.add(run);
}

gm_node textureNode(uint8_t texture, uint8_t mode, short r, short g, short b) {
  // The mode fills the high byte and the texture the low one: mode 2 with texture 5 gives 0x0205.
  return makeNode(GMNODE_TEXTURE_INFO, static_cast<uint16_t>(mode << 8 | texture),
                  {1.0 * r, 1.0 * g, 1.0 * b});
}

// An extent above the point tolerance sets the length; zero, tiny and negative ones leave a unit
// vector. The axis (3, 0, 0) becomes (10, 0, 0) for extent 10 and (1, 0, 0) for extent 0.
Vec3 withExtent(Vec3 axis, double extent) {
  return extent > tolerances().point ? withLength(axis, extent) : normalized(axis);
}

// The nodes from the first one that `matches` on.
template <class Matches>
Nodes nodesFromFirst(const gm_model* model, Matches matches) {
  // A null model is searched as an empty one, so callers see it as nothing found. The result runs
  // to the end of the model, not just to the end of the matching run.
  const Nodes nodes = model != nullptr ? nodesOf(*model) : Nodes();
  return {std::ranges::find_if(nodes, matches), nodes.end()};
}

// The type comes from the pointer alone, so that a value of another arithmetic type is converted
// instead of making the deduction fail.
template <class T>
void storeIfWanted(T* out, std::type_identity_t<T> value) {
  if (out != nullptr) *out = value;
}

}  // namespace

int gm_surface_color_rgb(gm_model* model, uint16_t param, short r, short g, short b) {
  return gm_model_append_xyz(model, GMNODE_SURFACE_COLOR, param, r, g, b);
}

int gm_texture_info(gm_model* model, short texture, short mode, short r, short g, short b) {
  // The casts keep the low eight bits of each number, so a texture of 261 is stored as 5 and
  // cannot spill into the mode's byte.
  const gm_node node = textureNode(static_cast<uint8_t>(texture), static_cast<uint8_t>(mode), r, g, b);
  return gm_model_append_node(model, &node);
}

int gm_texture_ref(gm_model* model, uint32_t id, uint8_t mode, short r, short g, short b) {
  // The identifier goes before the texture node, whose own texture number is left at 0.
  const gm_node run[] = {makeIdNode(GMNODE_TEXTURE_ID, 0, id), textureNode(0, mode, r, g, b)};
  return writeTo(model, [&](NodeWriter& out) { addRun(out, run); });
}

int gm_material_prop(gm_model* model, uint16_t property, double a, double b, double c) {
  return gm_model_append_xyz(model, GMNODE_MATERIAL_PROP, property, a, b, c);
}

int gm_filter(gm_model* model, uint16_t bits) {
  return gm_model_append_xyz(model, GMNODE_FILTER, bits, 0, 0, 0);
}

int gm_layer_nmb(gm_model* model, uint16_t layer) {
  return gm_model_append_xyz(model, GMNODE_LAYER_NMB, layer, 0, 0, 0);
}

int gm_selfhide_mode(gm_model* model, uint16_t mode, const double vector[3]) {
  // Without a vector the direction is straight down the z axis; a given one is stored at unit
  // length.
  const Vec3 unit = normalized(optionalVectorAt(vector).value_or(-kAxisZ));
  return gm_model_append_point(model, GMNODE_SELFHIDEMODE, mode, unit.data());
}

int gm_snap_point(gm_model* model, uint16_t code, const double point[3]) {
  return gm_model_append_point(model, code, 0, point);
}

int gm_snap_point_get(const gm_model* model, uint16_t code, double out[3]) {
  // The code is the node kind itself, as gm_snap_point wrote it, so the parameter is not looked
  // at.
  const Nodes found = nodesFromFirst(model, [&](const gm_node& node) { return node.kind == code; });
  if (found.empty()) return kBadArgument;
  vectorOf(found[0]).storeTo(out);
  return kSuccess;
}

int gm_connection_point(gm_model* model, uint16_t id, const double p[3], const double dir[3],
                        const double normal[3], uint16_t kind, double a, double b, double c) {
  return writeTo(ifGiven(model, p, dir, normal), [&](NodeWriter& out) {
    const gm_node run[] = {
        makeNode(GMNODE_CONNPOINT_P, id, vectorAt(p)), makeNode(GMNODE_CONNPOINT_DIR, 0, vectorAt(dir)),
        makeNode(GMNODE_CONNPOINT_NOR, 0, vectorAt(normal)), makeNode(GMNODE_CONNPOINT_DIM, kind, {a, b, c})};
    addRun(out, run);
  });
}

int gm_connection_point_get(const gm_model* model, uint16_t id, double p[3], double dir[3], double normal[3],
                            uint16_t* kind, double* a, double* b, double* c) {
  Nodes run = nodesFromFirst(
      model, [&](const gm_node& node) { return node.kind == GMNODE_CONNPOINT_P && node.parameter == id; });
  // Position, direction and normal must follow one another. If the model ends too early the call
  // fails, but outputs filled before that keep their new values.
  for (double* out : {p, dir, normal}) {
    if (run.empty()) return kBadArgument;
    vectorOf(run[0]).storeTo(out);
    run = run.subspan(1);
  }
  // The sizes are optional: if no such node follows, kind and the three numbers come back as zero
  // and the call still succeeds.
  const gm_node sizes = !run.empty() && run[0].kind == GMNODE_CONNPOINT_DIM ? run[0] : gm_node{};
  storeIfWanted(kind, sizes.parameter);
  storeIfWanted(a, sizes.x);
  storeIfWanted(b, sizes.y);
  storeIfWanted(c, sizes.z);
  return kSuccess;
}

int gm_xref(gm_model* model, uint16_t lt0, uint32_t id, uint16_t lt1, uint16_t lt2, const double pos[3],
            const double vx[3], const double normal[3], double lx, double ly) {
  return writeTo(ifGiven(model, pos, vx, normal), [&](NodeWriter& out) {
    // The second side is built square to the first from the normal: normal z and vx along x give a
    // side along y, so ly = 5 stores (0, 5, 0). Its direction does not depend on the lengths of
    // the two inputs.
    const gm_node run[] = {
        makeIdNode(GMNODE_XREF_ID, lt0, id), makeNode(GMNODE_XREF_POS, lt1, vectorAt(pos)),
        makeNode(GMNODE_XREF_VX, lt2, withExtent(vectorAt(vx), lx)),
        makeNode(GMNODE_XREF_VY, 0, withExtent(unitCross(vectorAt(normal), vectorAt(vx)), ly))};
    // Ties the run to the count that readers of it use, so that adding a node here without
    // changing the constant stops the build.
    static_assert(std::size(run) == kImageReferenceNodeCount);
    addRun(out, run);
  });
}
