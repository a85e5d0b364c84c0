/*
 * Ties each element kind to its record class, factory, class for purging and name for messages in
 * one constant table, and answers lookups on it. A record class leads to a kind, the kind to a new
 * element, and the kind stored in that element leads back to the row. Nothing here changes after
 * start, so lookups may come in any order.
 */
#include "model/core/elements/element_kinds.h"

namespace tervane::model {
namespace {

using enum ElementClass;

// In the order of the kinds' numbers. Arrays are position vectors with a record class of their own.
constexpr zm_objtype_info kElementKinds[] = {
    {otBox, "BX", createBox},
    {otCircDuct, "CY", createCircDuct},
    {otCircReduction, "CO", createCircReduction},
    {otBall, "BA", createBall},
    {otCircFace, "CF", createCircFace},
    {otSectorFace, "SF", createSectorFace},
    {otSegmentFace, "SE", createSegmentFace},
    {otArcFace, "AF", createArcFace},
    {otRingSectorFace, "RS", createRingSectorFace},
    {otBallSegment, "BS", createBallSegment},
    {otRectCircReduction, "RC", createRectCircReduction},
    {otElbow, "EL", createElbow},
    {otCpCollar, "CP", createCpCollar},
    {otCcCollar, "CC", createCcCollar},
    {otPlaneFace, "PF", createPlaneFace},
    {otQuadFace, "RF", createQuadFace},
    {otCircle, "CR", createCircle},
    {otArc, "AR", createArc},
    {otPolyline, "PL", createPolyline},
    {otEllipse, "EP", createEllipse},
    {otPolyarcFace, "PA", createPolyarcFace},
    {otProfile, "CU", createProfile},
    {otSubmodelRef, "BR", createSubmodelRef},
    {otNut, "NU", createNut},
    {otSkin, "SK", createSkin, kBuiltOnProfiles, "Skin"},
    {otArc3p, "A3", createArc3p},
    {otTorus, "TR", createTorus},
    {otSolid, "SL", createSolid, kBuiltOnProfiles, "Solid"},
    {otSubmodelPlacement, "SM", createSubmodelPlacement},
    {otPoint, "PO", createPoint},
    {otNodePoint, "PS", createNodePoint},
    {otConnectionPoint, "PC", createConnectionPoint},
    {otText, "TE", createText},
    {otBitmap, "BM", createBitmap},
    {otCoordSystem, "CS", createCoordSystem},
    {otPositionVector, "PV", createPositionVector, kPlacing, "Position vector"},
    {otPositionVector, "CA", createPositionVector, kPlacing, "Position vector"},
    {otDimension, "DT", createDimension, kPlacing, "Dimension text"},
    {otCoordPlane, "DV", createCoordPlane, kPlacing, "Coordinate plane"},
};

}  // namespace

// A binary search, so the table must stay sorted by kind. The kind must have a row, as the result
// is dereferenced without a check. Position vectors have two rows, and the first, PV, is the one
// found.
const zm_objtype_info& zm_objtype_get_info(ElementKind kind) {
  return *std::lower_bound(std::begin(kElementKinds), std::end(kElementKinds), kind,
                           [](const zm_objtype_info& row, ElementKind wanted) { return row.kind < wanted; });
}

// Scans from the front, since the rows are not sorted by record class. PV and CA both give
// otPositionVector.
std::optional<ElementKind> kindOfRecordClass(std::string_view recordClass) {
  for (const zm_objtype_info& row : kElementKinds) {
    if (row.recordClass == recordClass) return row.kind;
  }
  return std::nullopt;
}

std::unique_ptr<zm_object> zm_object_create(ElementKind kind) {
  std::unique_ptr<zm_object> element = zm_objtype_get_info(kind).create();
  // The factories are not told a kind, so it is set here; zm_object_class() finds the row through
  // it.
  element->kind = kind;
  return element;
}

}  // namespace tervane::model
