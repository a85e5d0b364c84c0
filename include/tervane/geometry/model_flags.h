#pragma once

#include "tervane/foundation/export.h"
#include "tervane/geometry/node_kinds.h"
#include "tervane/geometry/types.h"

// Each is defined beside the flat function that reads it.
enum gm_representation_options : uint32_t;
enum gm_text_align : uint16_t;
enum gm_dimtext_flags : uint16_t;
enum gm_duct_flags : uint16_t;
enum gm_creduction_flags : uint16_t;
enum gm_elbow_flags : uint16_t;
enum gm_transition_flags : uint16_t;
enum gm_cc_collar_flags : uint16_t;
enum gm_cp_collar_flags : uint16_t;
enum gm_box_flags : uint16_t;
enum gm_ballsegment_flags : uint16_t;
enum gm_nut_flags : uint16_t;
enum gm_skin_flags : uint16_t;
enum gm_ringsector_end_type : uint16_t;

/// The enumerations of CGmModel. Where the flat functions have one, the class uses the same enumerators.
struct TERVANE_API CGmModelFlags {
  using faceModelFlags = gm_representation_options;
  using meshModelFlags = gm_representation_options;
  using surfaceModelFlags = gm_representation_options;
  using dxfModelFlags = gm_representation_options;
  using edgePicFlags = gm_representation_options;
  using filterFlags = gm_filter_bits;
  using taFlags = gm_text_align;
  using dimtextFlags = gm_dimtext_flags;

  using ductFlags = gm_duct_flags;
  using coneFlags = gm_creduction_flags;
  using elbowFlags = gm_elbow_flags;
  using circRectFlags = gm_transition_flags;
  using cdOutletFlags = gm_cc_collar_flags;
  using cpOutletFlags = gm_cp_collar_flags;
  using boxFlags = gm_box_flags;
  using ballSegmentFlags = gm_ballsegment_flags;
  using nutFlags = gm_nut_flags;
  using skinFlags = gm_skin_flags;
  using ringSectorFaceEndType = gm_ringsector_end_type;

  enum plineFlags : short { kPlineFilled = 0x200 };
  enum arcFlags : short { kArcFilled = 0x1 };
  enum curveFlags : short {
    kCurveClosed = 0x1,  ///< by a line from its end to its start
    kCurveFilled = 0x2,  ///< a closed area
  };
  /// Where an arc meets its neighbour without a corner, so that a skin draws no corner seam there.
  enum curveArcFlags : short { kCurveArcPlain = 0, kCurveArcSmoothStart = 0x1, kCurveArcSmoothEnd = 0x2 };

  /// The edges of a grid that are not drawn.
  enum meshFlags : int {
    kMeshHideFirstRow = 0x01,
    kMeshHideInnerRows = 0x02,
    kMeshHideLastRow = 0x04,
    kMeshHideFirstColumn = 0x08,
    kMeshHideInnerColumns = 0x10,
    kMeshHideLastColumn = 0x20,
    kMeshClosedRows = 0x40,  ///< the last column is joined to the first
  };

  enum snapPointCode : short {
    kSnapLeft = GMNODE_PSNAP_LEFT,
    kSnapRight = GMNODE_PSNAP_RIGHT,
    kSnapFront = GMNODE_PSNAP_FRONT,
    kSnapBack = GMNODE_PSNAP_BACK,
    kSnapMid = GMNODE_PSNAP_MID,
    kSnapEnd = GMNODE_PSNAP_END,
    kSnapCorner1 = GMNODE_PSNAP_CORNER1,
    kSnapCorner2 = GMNODE_PSNAP_CORNER2,
    kSnapCorner3 = GMNODE_PSNAP_CORNER3,
    kSnapCorner4 = GMNODE_PSNAP_CORNER4,
    kSnapTop = GMNODE_PSNAP_TOP,
    kSnapBottom = GMNODE_PSNAP_BOTTOM,
  };

  /// What a self-hidden picture does with its hidden edges.
  enum selfHideModes : int {
    kSelfHideRemove = 0,
    kSelfHideKeep = 1,           ///< as hidden lines
    kSelfHideKeepAlongView = 2,  ///< only if the view looks along the node's vector
  };

  /// The first four are colours; the last two take one value.
  enum materialProps : short {
    kMaterialAmbient = 1,
    kMaterialDiffuse = 2,
    kMaterialSpecular = 3,
    kMaterialEmission = 4,
    kMaterialShininess = 5,
    kMaterialTransparency = 6,
  };

  /// The kind of an external reference is only stored, so a host may add kinds of its own.
  enum xrefTypes : short { kXrefPlain = 0 };
};
