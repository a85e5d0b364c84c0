#pragma once

#include "geometry/core/polygons/areas/boundary_tracer.h"

namespace tervane {

enum class SetOperation { kUnion, kIntersection, kDifference };

/// How near two regions come, in rising order.
enum class Contact { kApart, kInPoints, kAlongEdges, kOverlapping };

/// Two regions laid over each other, each the union of the areas that were added to it. Their outlines may
/// touch, cross and run along each other and themselves in any way.
class Overlay {
 public:
  enum Operand : uint8_t { kFirst = 1, kSecond = 2 };

  explicit Overlay(SetOperation operation) : operation_(operation) {}
  /// Leaves the list of the edges' sides to the thread's next overlay, unless it is large.
  ~Overlay();
  Overlay(Overlay&&) noexcept = default;
  Overlay& operator=(Overlay&&) noexcept = default;

  void add(Operand operand, std::span<const Vec3> border, std::span<const Outline> holes = {});
  void add(Operand operand, const PlanarArea& area) { add(operand, area.border, area.holes); }

  /// Must succeed, after the last add(), before anything is asked.
  bool resolve();

  Contact contact() const;

  /// Empty on failure. Areas and their corners come in the order of the outlines that they stem from.
  std::optional<PlanarAreas> result(Pinches pinches = Pinches::kFollowOutlines) const;

 private:
  /// A set of operands.
  using Cover = uint8_t;

  struct Role {
    Operand operand;
    uint32_t border;  ///< the outline itself, or the one whose hole it is
  };

  struct Sides {
    Cover left = 0, right = 0;
    bool shared = false;    ///< other edges have the same ends
    bool repeated = false;  ///< one of them comes earlier and stands for all
  };

  class Probe;

  bool keeps(Cover cover) const;

  SetOperation operation_;
  Arrangement arrangement_;
  std::vector<Role> roles_;   ///< by outline
  std::vector<Sides> sides_;  ///< by edge
  /// That of the thread's last overlay, for the next: asking the system for it anew, and clearing it, cost a
  /// small overlay more than filling it.
  static thread_local std::vector<Sides> spareSides_;
};

}  // namespace tervane
