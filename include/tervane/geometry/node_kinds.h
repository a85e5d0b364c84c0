#pragma once

#include <cstdint>

/// The kind of a node. A shape is a run of consecutive nodes, known by the kind of its first node. The codes
/// are stored in files, and readers step over those they do not know.
enum gm_node_kind : uint16_t {
  // Outside the name table: bare points, hiding marks and shadow records.
  GMNODE_POINT = 0,
  GMNODE_EDGE_GROUP = 98,
  GMNODE_HIDE_POINT = 99,
  GMNODE_SHADOW_HEADER = 501,
  GMNODE_SHADOW_NORMAL = 502,
  GMNODE_SHADOW_BBOX_MIN = 503,
  GMNODE_SHADOW_BBOX_MAX = 504,
  GMNODE_SHADOW_POINT = 505,

  // Polyline. A point's parameter is the line type of the segment that starts there; the end point's holds
  // the polyline flags.
  GMNODE_PLINE_STARTPOINT = 1001,
  GMNODE_PLINE_MIDPOINT = 1002,
  GMNODE_PLINE_ENDPOINT = 1003,

  // Arc or ellipse: centre; unit normal; vector to parameter angle 0; start angle, end angle and axis ratio.
  GMNODE_ARC_CENTER = 1011,
  GMNODE_ARC_NORMAL = 1012,
  GMNODE_ARC_BASEAXIS = 1013,
  GMNODE_ARC_PARAMS = 1014,

  // Circle: centre; unit normal; radius.
  GMNODE_CIRCLE_CENTER = 1021,
  GMNODE_CIRCLE_NORMAL = 1022,
  GMNODE_CIRCLE_RADIUS = 1023,

  // Label: position; direction; 20 bytes of text, or a chain of ten wide characters a node that counts down
  // to 0.
  GMNODE_TXT_POS = 1031,
  GMNODE_TXT_DIR = 1032,
  GMNODE_TXT_BUF = 1033,
  GMNODE_TXT_WBUF = 1034,

  // Text line: position; width vector; height vector; colour; font name; a chain of 20 bytes a node.
  GMNODE_TXTLINE_POS = 1041,
  GMNODE_TXTLINE_XDIR = 1042,
  GMNODE_TXTLINE_YDIR = 1043,
  GMNODE_TXTLINE_COLOR = 1044,
  GMNODE_TXTLINE_FONT = 1045,
  GMNODE_TXTLINE_BUF = 1046,

  // Dimension: the normal of its plane, followed by the two measured points and its wide texts.
  GMNODE_DIMTXT_NORMAL = 1048,

  // Snap and pick points.
  GMNODE_PSNAP_LEFT = 1101,
  GMNODE_PSNAP_RIGHT = 1102,
  GMNODE_PSNAP_FRONT = 1103,
  GMNODE_PSNAP_BACK = 1104,
  GMNODE_PSNAP_MID = 1105,
  GMNODE_PSNAP_END = 1106,
  GMNODE_PSNAP_CORNER1 = 1107,
  GMNODE_PSNAP_CORNER2 = 1108,
  GMNODE_PSNAP_CORNER3 = 1109,
  GMNODE_PSNAP_CORNER4 = 1110,
  GMNODE_PSNAP_TOP = 1111,
  GMNODE_PSNAP_BOTTOM = 1112,
  GMNODE_SELECTED_POINT = 1120,
  GMNODE_SELECTED_CROSS = 1121,

  // The corners of a face model's box.
  GMNODE_BBOX_MIN = 1191,
  GMNODE_BBOX_MAX = 1192,

  // Reference to a picture: 32-bit id; insertion point; x and y extent vectors.
  GMNODE_XREF_ID = 1970,
  GMNODE_XREF_POS = 1971,
  GMNODE_XREF_VX = 1972,
  GMNODE_XREF_VY = 1973,

  // Connection point: point; direction; normal; optionally three dimensions.
  GMNODE_CONNPOINT_P = 1980,
  GMNODE_CONNPOINT_DIR = 1981,
  GMNODE_CONNPOINT_NOR = 1982,
  GMNODE_CONNPOINT_DIM = 1983,

  // What follows is shown by the view control only while its object is selected.
  GMNODE_ZDRAW_SELECTED_ONLY = 1985,

  // Attributes. Each holds until the next node of its kind; a vertex colour belongs to the point before it.
  GMNODE_SURFACE_COLOR = 1990,
  GMNODE_TEXTURE_INFO = 1991,
  GMNODE_MATERIAL_PROP = 1992,
  GMNODE_TEXTURE_ID = 1993,
  GMNODE_VERTEX_COLOR = 1994,
  GMNODE_FILTER = 1995,
  GMNODE_LAYER_NMB = 1996,

  // Planar face, optionally after its normal. A corner's parameter is the line type of the edge it starts.
  GMNODE_PFACE_STARTPOINT = 2001,
  GMNODE_PFACE_MIDPOINT = 2002,
  GMNODE_PFACE_ENDPOINT = 2003,
  GMNODE_PFACE_NORMAL = 2004,

  // Disc or ring: centre; unit normal; inner and outer radius.
  GMNODE_CFACE_CENTER = 2011,
  GMNODE_CFACE_NORMAL = 2012,
  GMNODE_CFACE_RADIUS = 2013,

  // Circle sector.
  GMNODE_SECTORFACE_CENTER = 2021,
  GMNODE_SECTORFACE_NORMAL = 2022,
  GMNODE_SECTORFACE_STARTPOINT = 2023,
  GMNODE_SECTORFACE_ENDPOINT = 2024,

  // Circle segment.
  GMNODE_SEGFACE_CENTER = 2031,
  GMNODE_SEGFACE_NORMAL = 2032,
  GMNODE_SEGFACE_STARTPOINT = 2033,
  GMNODE_SEGFACE_ENDPOINT = 2034,

  // Cylinder band: an arc extruded along its normal.
  GMNODE_ARCFACE_CENTER = 2041,
  GMNODE_ARCFACE_NORMAL = 2042,
  GMNODE_ARCFACE_STARTPOINT = 2043,
  GMNODE_ARCFACE_ENDPOINT = 2044,
  GMNODE_ARCFACE_DIM = 2045,

  // Planar face bounded by lines and arcs.
  GMNODE_PAFACE_STARTPOINT = 2051,
  GMNODE_PAFACE_MIDPOINT = 2052,
  GMNODE_PAFACE_ARCPOINT = 2053,
  GMNODE_PAFACE_ENDPOINT = 2054,

  // Ring sector.
  GMNODE_RINGSECFACE_CENTER = 2061,
  GMNODE_RINGSECFACE_NORMAL = 2062,
  GMNODE_RINGSECFACE_STARTPOINT = 2063,
  GMNODE_RINGSECFACE_ENDPOINT = 2064,
  GMNODE_RINGSECFACE_THICKNESS = 2065,

  // Curve of lines and arcs. An arc point lies on the arc from the point before it to the point after it.
  GMNODE_CURVE_HEADER = 2070,
  GMNODE_CURVE_STARTPOINT = 2071,
  GMNODE_CURVE_MIDPOINT = 2072,
  GMNODE_CURVE_ARCPOINT = 2073,
  GMNODE_CURVE_ENDPOINT = 2074,

  // Solids. The first node's parameter is the line type.
  GMNODE_BOX_CENTER = 2501,
  GMNODE_BOX_DIRECTION = 2502,
  GMNODE_BOX_NORMAL = 2503,
  GMNODE_BOX_LWH = 2504,
  GMNODE_CREDUCTION_P1 = 2511,
  GMNODE_CREDUCTION_DIR1 = 2512,
  GMNODE_CREDUCTION_P2 = 2513,
  GMNODE_CREDUCTION_DIR2 = 2514,
  GMNODE_CREDUCTION_DIAMETERS = 2515,
  GMNODE_CDUCT_P = 2521,
  GMNODE_CDUCT_DIR = 2522,
  GMNODE_CDUCT_DL = 2523,
  GMNODE_CC_COLLAR_MAIN_P = 2531,
  GMNODE_CC_COLLAR_MAIN_DIR = 2532,
  GMNODE_CC_COLLAR_BRANCH_P = 2533,
  GMNODE_CC_COLLAR_BRANCH_DIR = 2534,
  GMNODE_CC_COLLAR_DIAMETERS = 2535,
  GMNODE_ELBOW_PINT = 2541,
  GMNODE_ELBOW_DIR1 = 2542,
  GMNODE_ELBOW_DIR2 = 2543,
  GMNODE_ELBOW_DIM = 2544,
  GMNODE_RCREDUCTION_PC = 2551,
  GMNODE_RCREDUCTION_DIRC = 2552,
  GMNODE_RCREDUCTION_PR = 2553,
  GMNODE_RCREDUCTION_DIRR = 2554,
  GMNODE_RCREDUCTION_NORMALR = 2555,
  GMNODE_RCREDUCTION_DIMS = 2556,
  GMNODE_CP_COLLAR_PLANE_P = 2561,
  GMNODE_CP_COLLAR_PLANE_NORMAL = 2562,
  GMNODE_CP_COLLAR_DUCT_P = 2563,
  GMNODE_CP_COLLAR_DIMS = 2564,
  GMNODE_BALLSEG_P = 2571,
  GMNODE_BALLSEG_DIR = 2572,
  GMNODE_BALLSEG_NORMAL = 2573,
  GMNODE_BALLSEG_DIM = 2574,
  GMNODE_BALL_P = 2581,
  GMNODE_BALL_DIM = 2582,
  GMNODE_TORUS_P = 2591,
  GMNODE_TORUS_NORMAL = 2592,
  GMNODE_TORUS_DIM = 2593,
  GMNODE_NUT_P = 2601,
  GMNODE_NUT_DIRECTION = 2602,
  GMNODE_NUT_NORMAL = 2603,
  GMNODE_NUT_DIM = 2604,

  // Skins over the curves that follow.
  GMNODE_SKIN_HEADER = 2611,
  GMNODE_PATHSKIN_HEADER = 2615,
  GMNODE_PATHSKIN_NORMAL = 2616,

  // How the picture hides its own edges.
  GMNODE_SELFHIDEMODE = 2620,

  // Mesh grid, row by row. The first four parameters are the border line type, the rows, the columns and the
  // edge code.
  GMNODE_MESH_STARTPOINT = 3001,
  GMNODE_MESH_MIDPOINT = 3002,
  GMNODE_MESH_ENDPOINT = 3003,
  GMNODE_MESH_TMPPOINT = 3004,

  // Mesh grid with a vertex colour after each point.
  GMNODE_CMESH_STARTPOINT = 3006,
  GMNODE_CMESH_POINT = 3007,

  // Surface patch: a header with the type and two counts, then normals and points as the type prescribes.
  GMNODE_SURFACE_HEADER = 3011,
  GMNODE_SURFACE_NORMAL = 3012,
  GMNODE_SURFACE_POINT = 3013,
};
