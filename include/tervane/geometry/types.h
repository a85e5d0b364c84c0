#pragma once

#include <cstdint>

/// A point or vector. A list of points is an array of these with a signed 32-bit count.
using gm_point = double[3];

/// A coordinate system as a row-major matrix: columns 0 to 2 hold its X, Y and Z axes and column 3 its
/// origin, all in world coordinates. Row 3 is (0, 0, 0, 1).
using gm_cs = double[4][4];

/// A viewing eye.
struct gm_eyeinfo {
  double direction[3];  ///< unit, from the eye into the scene
  double up[3];         ///< unit, perpendicular to the direction
  gm_cs cs;             ///< origin 0, Z against the direction, Y up
};
static_assert(sizeof(gm_eyeinfo) == 176);

#pragma pack(push, 1)
/// One node of a geometry model, laid out as in stored models. The doubles are misaligned: read and write
/// them by value. Text and id nodes keep raw bytes in their place.
struct gm_node {
  uint16_t kind;       ///< a `GMNODE_` code
  uint16_t parameter;  ///< by kind: a line type, flags, an id or a count
  double x, y, z;
};
#pragma pack(pop)
static_assert(sizeof(gm_node) == 28);

/// A geometry model. It owns its nodes; all zeros is the empty model.
struct gm_model {
  gm_node* nodes;
  int32_t count;
  int32_t capacity;
};
static_assert(sizeof(gm_model) == 16);

/// Line types with a meaning of their own. 1 to 94 are the host's and pass through; 0 is none in particular.
enum gm_linetype : uint16_t {
  GM_LINETYPE_DIMENSION = 95,  ///< a two-point polyline shown as a dimension
  GM_LINETYPE_INNER = 96,      ///< an edge between faces of one smooth surface
  GM_LINETYPE_CENTER = 97,     ///< the axis of a solid
  GM_LINETYPE_HIDDEN = 98,     ///< an edge behind a face
  GM_LINETYPE_UNDRAWN = 99,    ///< an edge that exists only to close a face
};

/// The parameter of a `GMNODE_FILTER` node: where the nodes up to the next filter are left out.
enum gm_filter_bits : uint16_t {
  GM_FILTER_NOT_IN_FACES = 0x1,  ///< face, mesh, surface and DXF models
  GM_FILTER_NOT_IN_EDGES = 0x2,
  GM_FILTER_NOT_IN_NORMAL_MODE = 0x4,
  GM_FILTER_NOT_IN_DETAIL_MODE = 0x8,
};
