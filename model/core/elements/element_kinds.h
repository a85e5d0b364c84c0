#pragma once

// The table of element kinds. To add a kind, derive its class from zm_object, define its factory beside it,
// and give it a row in element_kinds.cpp.

#include "model/core/elements/element.h"

namespace tervane::model {

/// Which elements refer to others. Broken ones are purged in this order.
enum class ElementClass { kPlain = 0, kBuiltOnProfiles = 1, kPlacing = 2 };

struct zm_objtype_info {
  ElementKind kind;
  std::string_view recordClass;
  std::unique_ptr<zm_object> (*create)();
  ElementClass elementClass = ElementClass::kPlain;
  const char* typeName = "";  ///< for messages
};

const zm_objtype_info& zm_objtype_get_info(ElementKind kind);
std::optional<ElementKind> kindOfRecordClass(std::string_view recordClass);

std::unique_ptr<zm_object> zm_object_create(ElementKind kind);
inline ElementClass zm_object_class(const zm_object& element) {
  return zm_objtype_get_info(element.kind).elementClass;
}

// The factories, each defined with its kind.
std::unique_ptr<zm_object> createBox();
std::unique_ptr<zm_object> createCircDuct();
std::unique_ptr<zm_object> createCircReduction();
std::unique_ptr<zm_object> createBall();
std::unique_ptr<zm_object> createCircFace();
std::unique_ptr<zm_object> createSectorFace();
std::unique_ptr<zm_object> createSegmentFace();
std::unique_ptr<zm_object> createArcFace();
std::unique_ptr<zm_object> createRingSectorFace();
std::unique_ptr<zm_object> createBallSegment();
std::unique_ptr<zm_object> createRectCircReduction();
std::unique_ptr<zm_object> createElbow();
std::unique_ptr<zm_object> createCpCollar();
std::unique_ptr<zm_object> createCcCollar();
std::unique_ptr<zm_object> createPlaneFace();
std::unique_ptr<zm_object> createQuadFace();
std::unique_ptr<zm_object> createCircle();
std::unique_ptr<zm_object> createArc();
std::unique_ptr<zm_object> createPolyline();
std::unique_ptr<zm_object> createEllipse();
std::unique_ptr<zm_object> createPolyarcFace();
std::unique_ptr<zm_object> createProfile();
std::unique_ptr<zm_object> createSubmodelRef();
std::unique_ptr<zm_object> createNut();
std::unique_ptr<zm_object> createSkin();
std::unique_ptr<zm_object> createArc3p();
std::unique_ptr<zm_object> createTorus();
std::unique_ptr<zm_object> createSolid();
std::unique_ptr<zm_object> createSubmodelPlacement();
std::unique_ptr<zm_object> createPoint();
std::unique_ptr<zm_object> createNodePoint();
std::unique_ptr<zm_object> createConnectionPoint();
std::unique_ptr<zm_object> createText();
std::unique_ptr<zm_object> createBitmap();
std::unique_ptr<zm_object> createCoordSystem();
std::unique_ptr<zm_object> createPositionVector();
std::unique_ptr<zm_object> createDimension();
std::unique_ptr<zm_object> createCoordPlane();

}  // namespace tervane::model
