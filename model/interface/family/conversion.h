#pragma once

#include "geometry/core/classes/conversions.h"
#include "model/interface/family/lists.h"
#include "model/interface/family/selection.h"

namespace tervane::model {

class Profile;
class Solid;

/// Turns the selected elements of a regenerated model into records. The steps run in the order in which they
/// are declared, and throw std::bad_alloc.
class FamilyConversion {
 public:
  using Error = CZmodelRfa::buildError;

  FamilyConversion(CZmodelRfa& family, const zmodel_datatype& model, int flags)
      : model_(model),
        selection_(model, flags),
        lists_(family),
        isLod_(family.detailMode() == CZmodelRfa::dmLOD) {}

  void addCoordSystems();
  Error addDesignPlanes();
  void addConnectionPoints();
  void addSubmodelRefs();
  void addCopyArrays();
  Error addCurves();
  Error addSolids();
  void addMaterials();

 private:
  /// The records of one list by their ids; the first with an id holds.
  template <class Record>
  class Index {
   public:
    void add(Record& record) { records_.emplace(record.id(), &record); }
    Record* operator[](int32_t id) const {
      const auto found = records_.find(id);
      return found != records_.end() ? found->second : nullptr;
    }

   private:
    std::unordered_map<int32_t, Record*> records_;
  };

  template <class Record>
  static void setHostPlanes(Record& record, const std::vector<int32_t>& ids) {
    for (const int32_t id : ids) record.addHostPlaneId(id);
  }

  /// A plane across `normal`: one of `hosts`, which is taken out of them, else a pinned one through `point`.
  int32_t sketchPlaneFor(Vec3 point, Vec3 normal, std::vector<int32_t>& hosts);
  /// Sets the sketch plane and the host planes of a record that has its position.
  template <class Record>
  void placeOnPlanes(Record& record, int32_t elementId, Vec3 normal);

  std::vector<int32_t> hostPlanesOfPoint(const CZmrProfileCurve& curve, size_t index) const;
  void addOutline(CZmrProfileCurve& curve, const Profile& profile) const;
  void addCenteredShape(CZmrProfileCurve& curve, const Profile& profile) const;

  /// Each gives the new record's id, or 0.
  int32_t claimCurve(int32_t id, const CGmVector* direction);
  int32_t addVoidCutter(int32_t curveId, const CGmVector& direction, double height);
  bool addProfile(CZmrSolid& record, int32_t curveId, const CGmVector* direction);
  Error describeShape(CZmrSolid& record, const Solid& solid);
  Error describeExtrusion(CZmrSolid& record, const Solid& solid, const CGmVector& direction);
  Error describePath(CZmrSolid& record, const Solid& solid, Error noPath);

  const zmodel_datatype& model_;
  FamilySelection selection_;
  FamilyLists lists_;
  bool isLod_;
  Index<CZmrCoordSystem> systems_;
  Index<CZmrDsgPlane> planes_;
  Index<CZmrProfileCurve> curves_;
  std::vector<const CZmrDsgPlane*> pinnedPlanes_;
};

}  // namespace tervane::model
