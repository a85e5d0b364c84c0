#pragma once

#include <unordered_set>

#include "model/core/elements/element.h"

namespace tervane::model {

class CoordPlane;

/// The platform that family descriptions are made for.
inline constexpr uint16_t kFamilyPlatform = 4;

/// Which elements of a regenerated model take part in its family description, and which planes hold them.
class FamilySelection {
 public:
  /// `flags` are CZmodelRfa::buildFlagValues.
  FamilySelection(const zmodel_datatype& model, int flags);

  /// Those of one kind, in the model's order.
  template <class Kind>
  std::vector<const Kind*> all() const {
    std::vector<const Kind*> elements;
    for (const auto& element : model_.objects) {
      if (element->kind == Kind::kKind && !excluded_.contains(element->id))
        elements.push_back(as<Kind>(element.get()));
    }
    return elements;
  }

  /// The ids of the planes that hold one handle point of an element, or any part of it, in the model's order.
  std::vector<int32_t> hostPlanesOf(int32_t elementId, std::optional<int> handle = {}) const;

 private:
  struct Hold {
    const CoordPlane* plane;
    int handle;
  };

  bool isDropped(const zm_object& element, std::string_view condition) const;
  bool lacksPlatform(const zm_object& element) const;
  bool keepsPlacement(const zm_object* element) const;
  void select(const zm_object& element);
  void use(int32_t id);
  void useHostPlanes();

  const zmodel_datatype& model_;
  int flags_;
  std::unordered_map<int32_t, std::vector<Hold>> holds_;
  std::unordered_set<int32_t> excluded_, used_, usedPlanes_;
  std::vector<int32_t> waiting_;  ///< used elements whose planes have not been looked at
};

}  // namespace tervane::model
