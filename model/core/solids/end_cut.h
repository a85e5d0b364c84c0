#pragma once

// Extrusions that end on a plane or on a round solid, as a branch does on a wall or on a duct.

#include "model/core/solids/sections.h"

namespace tervane::model {

/// The line of an extrusion's side through one point of its outline.
struct Upright {
  Vec3 bottom, top;
  bool isCut;  ///< it ends below the extrusion's height
};

struct zm_end_cut {
  enum Kind { kPlane = 1, kCylinder = 2 };

  Kind kind = kPlane;
  Vec3 point;   ///< on the plane, or on the cylinder's axis
  Vec3 normal;  ///< of the plane; for a cylinder, across both its axis and the extrusion
  Vec3 axis;
  double radius = 0;
  /// The cylinder's facet edges, as their distances from the axis along the normal.
  std::vector<double> breaks;

  Vec3 direction;  ///< of the extrusion
  double height = 0;
  double tolerance = 0;

  void zm_solid_init_cylinder_cut(Vec3 center, Vec3 cylinderAxis, double cylinderRadius, double angleStep);

  /// The upright never ends above the height, and never shrinks to nothing.
  Upright zm_solid_cut_top_point(Vec3 bottom) const;

  /// The uprights at which the top of the side between two others bends, in their order.
  std::vector<Upright> zm_solid_split_cut_edge(const Upright& from, const Upright& to) const;
};

/// Empty if the extrusion ends at its height: its reference is missing, of the wrong kind, too close, behind
/// it or too nearly parallel to it.
std::optional<zm_end_cut> zm_solid_init_end_cut(const SolidBuild& build, Vec3 direction,
                                                const ProfileRows& rows);

/// Writes the side, all in the material of the bottom face.
void zm_solid_build_cut_extrusion(SolidBuild& build, const zm_end_cut& cut, const Section& section);

}  // namespace tervane::model
