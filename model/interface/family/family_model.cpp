/*
 * Holds, copies, edits and frees a family description, which is nine linked lists of records plus
 * a vector of nested descriptions. Records name each other by id, so copying keeps ids and lookups
 * walk a list from its head. Bulk filling goes through FamilyLists, which remembers the list ends,
 * while the single additions find the end afresh. Replacing a description builds the new contents
 * aside, swaps them in and lets the old ones be freed with the temporary. A new list or field has
 * to be added to the copying, the swapping and the reset alike.
 */
#include <algorithm>
#include <vector>

#include "foundation/numeric.h"
#include "geometry/core/classes/conversions.h"
#include "model/interface/family/lists.h"

using namespace tervane;
using namespace tervane::model;

// Deleting the vector destroys the nested descriptions, and each of these frees its own nested
// ones in turn.
struct CZmodelRfa::Nested : std::vector<std::unique_ptr<CZmodelRfa>> {};

namespace {

// In radians; directions further apart than this point to opposite sides of a plane.
constexpr double kRightAngle = 1.5707963267948966;

struct Turn {
  Vec3 x, z;
};

// In the order of the rotation modes.
constexpr Turn kTurns[] = {{{1, 0, 0}, {0, 1, 0}},   {{1, 0, 0}, {0, 0, -1}}, {{0, 0, 1}, {-1, 0, 0}},
                           {{-1, 0, 0}, {0, 0, -1}}, {{0, -1, 0}, {0, 0, 1}}, {{-1, 0, 0}, {0, 0, 1}}};

// The first match wins; an empty list or an unknown id gives null.
template <class Record>
Record* withId(Record* first, int32_t id) {
  while (first != nullptr && first->id() != id) first = first->next();
  return first;
}

template <class Record>
bool anyUses(const Record* first, const WideChar* name) {
  while (first != nullptr && !first->usesVariable(name)) first = first->next();
  return first != nullptr;
}

template <class Record>
void transformAll(Record* first, const CGmCoordSystem& cs) {
  for (Record& record : ListFrom(first)) record.transFrom(cs);
}

}  // namespace

// The ends hold references to the heads in the description, so it must outlive this object.
// Freeing or swapping its lists meanwhile would leave the remembered ends dangling. The reference
// to the family is set first because the other members are initialised through it.
FamilyLists::FamilyLists(CZmodelRfa& description)
    : family(description),
      variables(family.variables_),
      materials(family.materials_),
      css(family.css_),
      dsgPlanes(family.dsgPlanes_),
      curves(family.curves_),
      solids(family.solids_),
      connectionPts(family.connectionPts_),
      submodelRefs(family.submodelRefs_),
      copyArrays(family.copyArrays_) {}

// Expects an empty description, as records are appended and nothing is freed. Ids are copied
// together with the next id, so references between records still hold and new ids do not collide
// with copied ones.
bool FamilyLists::copyFrom(const CZmodelRfa& other) {
  family.modelName_ = other.modelName_;
  family.nextId_ = other.nextId_;
  family.planeDistTolerance_ = other.planeDistTolerance_;
  family.submodelId_ = other.submodelId_;
  family.detailMode_ = other.detailMode_;

  // The text cannot report a failed copy, so the lengths are compared. The sums below use &=
  // rather than && so that one failure does not keep the later lists from being copied.
  bool whole = family.modelName_.len() == other.modelName_.len();
  whole &= variables.addCopies(other.variables_);
  whole &= materials.addCopies(other.materials_);
  whole &= css.addCopies(other.css_);
  whole &= dsgPlanes.addCopies(other.dsgPlanes_);
  whole &= curves.addCopies(other.curves_);
  whole &= solids.addCopies(other.solids_);
  whole &= connectionPts.addCopies(other.connectionPts_);
  whole &= submodelRefs.addCopies(other.submodelRefs_);
  whole &= copyArrays.addCopies(other.copyArrays_);
  for (int i = 0; i < other.nSubmodel(); ++i) whole &= family.addCopyOfSubmodel(*other.getSubmodel(i));
  return whole;
}

// The vector is created with the first nested description, so a null pointer means there are none.
// If push_back throws, the argument still owns the description and frees it.
void FamilyLists::adopt(std::unique_ptr<CZmodelRfa> nested) {
  if (family.nested_ == nullptr) family.nested_ = new CZmodelRfa::Nested;
  family.nested_->push_back(std::move(nested));
}

// Gives each claimant a curve of its own: the first gets the curve itself, later ones a copy under
// a new id. With next id 9, claiming curve 5 twice returns 5 and then 9. Zero means no curve or no
// memory for the copy.
int32_t FamilyLists::claim(CZmrProfileCurve* curve, const CGmVector* direction) {
  if (curve == nullptr) return 0;
  if (curve->refCounter() > 0) {
    // The id is taken before the copy is made, so a failed copy leaves a gap in the numbering.
    const int32_t id = family.nextId();
    curve = curves.addCopy(*curve);
    if (curve == nullptr) return 0;
    curve->setId(id);
  }
  curve->setRefCounter(1);
  // Turning the normal affects no other claimant, since the curve is unshared by now. A normal of
  // (0, 0, 1) with a direction of (0, 0, -1) is swapped; a perpendicular direction leaves it
  // alone.
  if (direction != nullptr && direction->angleTo(curve->planeNormal()) > kRightAngle) curve->swapNormal();
  return curve->id();
}

CZmodelRfa& CZmodelRfa::operator=(const CZmodelRfa& other) {
  copyFrom(other);
  return *this;
}

CZmodelRfa::~CZmodelRfa() { reset(); }

// The source may be nested in this description, so it is copied before anything is freed.
void CZmodelRfa::copyFrom(const CZmodelRfa& other) {
  if (&other == this) return;
  CZmodelRfa copy;
  FamilyLists(copy).copyFrom(other);
  // The temporary now holds the former contents and frees them on return, after the last use of
  // the source.
  swapWith(copy);
}

// Exchanges list heads without moving a record, so pointers to records stay valid but now belong
// to the other description.
void CZmodelRfa::swapWith(CZmodelRfa& other) {
  std::swap(nextId_, other.nextId_);
  std::swap(submodelId_, other.submodelId_);
  std::swap(planeDistTolerance_, other.planeDistTolerance_);
  std::swap(detailMode_, other.detailMode_);
  std::swap(modelName_, other.modelName_);
  std::swap(nested_, other.nested_);
  std::swap(variables_, other.variables_);
  std::swap(materials_, other.materials_);
  std::swap(css_, other.css_);
  std::swap(dsgPlanes_, other.dsgPlanes_);
  std::swap(curves_, other.curves_);
  std::swap(solids_, other.solids_);
  std::swap(connectionPts_, other.connectionPts_);
  std::swap(submodelRefs_, other.submodelRefs_);
  std::swap(copyArrays_, other.copyArrays_);
}

void CZmodelRfa::reset() {
  resetSubmodels();
  resetVariables();
  resetMaterials();
  resetCss();
  resetDsgPlanes();
  resetCurves();
  resetSolids();
  resetConnectionPts();
  resetSubmodelRefs();
  resetCopyArrays();
  // Ids start at 1 because claim() returns 0 for no curve.
  nextId_ = 1;
  submodelId_ = 0;
  planeDistTolerance_ = kDefaultPlaneDistTolerance;
  detailMode_ = dmNone;
  modelName_.reset();
}

// Past the largest id the counter wraps to ids that refer to nothing.
int32_t CZmodelRfa::nextId() { return std::exchange(nextId_, static_cast<int32_t>(int64_t{nextId_} + 1)); }

// A new ListEnd walks the whole list to find its end, so adding many records one by one takes
// quadratic time. The same holds for the additions below.
bool CZmodelRfa::addCopyOfVariable(const CZmrVariable& record) {
  return ListEnd(variables_).addCopy(record) != nullptr;
}
bool CZmodelRfa::addCopyOfMaterial(const CZmrMaterial& record) {
  return ListEnd(materials_).addCopy(record) != nullptr;
}
bool CZmodelRfa::addCopyOfCs(const CZmrCoordSystem& record) {
  return ListEnd(css_).addCopy(record) != nullptr;
}
bool CZmodelRfa::addCopyOfDsgPlane(const CZmrDsgPlane& record) {
  return ListEnd(dsgPlanes_).addCopy(record) != nullptr;
}
bool CZmodelRfa::addCopyOfCurve(const CZmrProfileCurve& record) {
  return ListEnd(curves_).addCopy(record) != nullptr;
}
bool CZmodelRfa::addCopyOfSolid(const CZmrSolid& record) {
  return ListEnd(solids_).addCopy(record) != nullptr;
}
bool CZmodelRfa::addCopyOfConnectionPt(const CZmrConnectionPoint& record) {
  return ListEnd(connectionPts_).addCopy(record) != nullptr;
}
bool CZmodelRfa::addCopyOfSubmodelRef(const CZmrSubmodelRef& record) {
  return ListEnd(submodelRefs_).addCopy(record) != nullptr;
}
bool CZmodelRfa::addCopyOfCopyArray(const CZmrCopyArray& record) {
  return ListEnd(copyArrays_).addCopy(record) != nullptr;
}

// All or nothing: the copy is completed apart and adopted only if whole. That also allows a
// description to be added to itself.
bool CZmodelRfa::addCopyOfSubmodel(const CZmodelRfa& nested) {
  return guarded(false, [&] {
    auto copy = std::make_unique<CZmodelRfa>();
    if (!FamilyLists(*copy).copyFrom(nested)) return false;
    FamilyLists(*this).adopt(std::move(copy));
    return true;
  });
}

// freeList() leaves the head null, so the list can be filled again or freed twice.
void CZmodelRfa::resetVariables() { freeList(variables_); }
void CZmodelRfa::resetMaterials() { freeList(materials_); }
void CZmodelRfa::resetCss() { freeList(css_); }
void CZmodelRfa::resetDsgPlanes() { freeList(dsgPlanes_); }
void CZmodelRfa::resetCurves() { freeList(curves_); }
void CZmodelRfa::resetSolids() { freeList(solids_); }
void CZmodelRfa::resetConnectionPts() { freeList(connectionPts_); }
void CZmodelRfa::resetSubmodelRefs() { freeList(submodelRefs_); }
void CZmodelRfa::resetCopyArrays() { freeList(copyArrays_); }
void CZmodelRfa::resetSubmodels() { delete std::exchange(nested_, nullptr); }

// The lookups hand out the record in the list, not a copy; it stays owned here and goes when its
// list is reset.
CZmrCoordSystem* CZmodelRfa::csPtr(int32_t id) const { return withId(css_, id); }
CZmrDsgPlane* CZmodelRfa::dsgPlanePtr(int32_t id) const { return withId(dsgPlanes_, id); }
CZmrProfileCurve* CZmodelRfa::curvePtr(int32_t id) const { return withId(curves_, id); }
CZmrMaterial* CZmodelRfa::materialPtr(int32_t id) const { return withId(materials_, id); }
CZmrSolid* CZmodelRfa::solidPtr(int32_t id) const { return withId(solids_, id); }

// Searches by connection id, which is a different number from the record id the other lookups use.
CZmrConnectionPoint* CZmodelRfa::connPtPtr(short connectionId) const {
  for (CZmrConnectionPoint& point : ListFrom(connectionPts_)) {
    if (point.connectionId() == connectionId) return &point;
  }
  return nullptr;
}

int CZmodelRfa::nSubmodel() const { return nested_ != nullptr ? static_cast<int>(nested_->size()) : 0; }

// Null for an index out of range. The pointer survives later additions, as the vector holds
// pointers and not the descriptions themselves.
const CZmodelRfa* CZmodelRfa::getSubmodel(int index) const {
  return isIndexInto(index, nSubmodel()) ? (*nested_)[index].get() : nullptr;
}

// The target is left untouched if the index is out of range, and may be this very description.
bool CZmodelRfa::getSubmodel(int index, CZmodelRfa& copy) const {
  const CZmodelRfa* nested = getSubmodel(index);
  if (nested == nullptr) return false;
  copy.copyFrom(*nested);
  return true;
}

int32_t CZmodelRfa::addReferenceToCurve(int32_t curveId, const CGmVector* direction) {
  return FamilyLists(*this).claim(curvePtr(curveId), direction);
}

// Rebuilds the list from the variables that some record names, keeping their order.
void CZmodelRfa::purgeUnusedVariables() {
  const auto isUsed = [&](const WideChar* name) {
    return anyUses(css_, name) || anyUses(dsgPlanes_, name) || anyUses(connectionPts_, name) ||
           anyUses(submodelRefs_, name) || anyUses(copyArrays_, name) || anyUses(curves_, name) ||
           anyUses(solids_, name);
  };
  CZmrVariable* lastKept = nullptr;
  for (CZmrVariable* rest = std::exchange(variables_, nullptr); rest != nullptr;) {
    // The next record is read before this one may be deleted.
    CZmrVariable* variable = std::exchange(rest, rest->next());
    if (!isUsed(variable->name())) {
      delete variable;
      continue;
    }
    // Cuts the link to a successor that may be deleted next. From A, B, C with B unused, A ends
    // the list until C is linked behind it.
    variable->setNext(nullptr);
    if (lastKept != nullptr)
      lastKept->setNext(variable);
    else
      variables_ = variable;
    lastKept = variable;
  }
}

// A mode out of range changes nothing. Nested descriptions keep their own coordinates; only the
// references to them are turned.
bool CZmodelRfa::rotate(rotatationMode mode) {
  if (mode < rmQuarterX || mode > rmHalfZ) return false;
  // The table starts at rmQuarterX, so that mode gives index 0: x stays (1, 0, 0) and z becomes
  // (0, 1, 0).
  const Turn& turn = kTurns[mode - rmQuarterX];
  CGmCoordSystem cs;
  cs.init({}, toVector(turn.x), toVector(turn.z));
  transformAll(css_, cs);
  transformAll(dsgPlanes_, cs);
  transformAll(curves_, cs);
  transformAll(solids_, cs);
  transformAll(connectionPts_, cs);
  transformAll(submodelRefs_, cs);
  transformAll(copyArrays_, cs);
  return true;
}
