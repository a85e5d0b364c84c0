// The members of the family records that are more than an accessor, except for the geometry of design planes.

#include <limits>

#include "foundation/text/parse.h"
#include "model/interface/family/lists.h"
#include "tervane/geometry/dxf.h"

using namespace tervane;
using namespace tervane::model;

namespace {

// A further host plane is refused, not swapped for an earlier one.
constexpr int kMostHostPlanes = 3;

// Needs at least one text, as a fold over + has no value for an empty pack.
template <class... Texts>
size_t lengthOf(Texts... texts) {
  return (viewOf(texts).size() + ...);
}

// An empty field names no variable.
template <class... Fields>
bool isAnyOf(const WideChar* name, const Fields&... fields) {
  return ((!fields.isEmpty() && fields.icmp(name) == 0) || ...);
}

// Refuses an id when the list is full or already has it. With 4 and 7 present, 7 is refused, 9 is
// added, and after that the list is full. The append comes last because it alone changes the list.
bool addHostPlane(CInt32Array& hosts, int32_t id) {
  return hosts.length() < kMostHostPlanes && hosts.findValue(id) < 0 && hosts.append(id);
}

// Stops at the first refusal and keeps what was added before it. Adding 5, 4, 6 to a list holding
// 4 adds 5, fails on 4 and never tries 6.
bool addHostPlanes(CInt32Array& hosts, const CInt32Array& ids) {
  for (int i = 0; i < ids.length(); ++i) {
    if (!addHostPlane(hosts, ids.valueAt(i))) return false;
  }
  return true;
}

// The limit keeps the counter from overflowing on a very long mapping.
short itemCount(const CWsz& mapping) {
  CWsz item;
  short count = 0;
  while (count < std::numeric_limits<short>::max() && mapping.getColumn(item, ';', count)) ++count;
  return count;
}

// Item 1 of "a=b;c=d" gives c and d. The left side may already be written when the right one is
// missing, so both count only if the result is true.
bool splitItem(const CWsz& mapping, int index, CWsz& left, CWsz& right) {
  CWsz item;
  return mapping.getColumn(item, ';', index) && item.getColumn(left, '=', 0) && item.getColumn(right, '=', 1);
}

}  // namespace

namespace tervane::model {

// ListEnd::addCopy() compares these counts between a record and its copy, and drops the copy if
// they differ. A text or id list left out of the sum could be lost in copying without notice.
size_t ownedCount(const CZmrVariable& record) { return lengthOf(record.name(), record.formula()); }
size_t ownedCount(const CZmrMaterial& record) { return lengthOf(record.name()); }
size_t ownedCount(const CZmrDsgPlane& record) { return lengthOf(record.offsetVariableName()); }
// Counting points is enough: copying a curve leaves out a point whose own ids or name did not
// arrive whole, and the count then falls short.
size_t ownedCount(const CZmrProfileCurve& record) { return record.nPoints(); }

// Ids and characters go into one sum: two host planes and one variable name of five letters make
// 7.
size_t ownedCount(const CZmrCoordSystem& record) {
  return record.hostPlaneIds().length() +
         lengthOf(record.xRotationVarName(), record.yRotationVarName(), record.zRotationVarName());
}

size_t ownedCount(const CZmrProfilePoint& record) {
  return record.hostPlaneIds().length() + lengthOf(record.variableName());
}

size_t ownedCount(const CZmrSolid& record) {
  return record.profileIds().length() + record.voidCutterIds().length() +
         lengthOf(record.variableName(), record.existenceVariableName());
}

size_t ownedCount(const CZmrConnectionPoint& record) {
  return record.hostPlaneIds().length() +
         lengthOf(record.widthVariableName(), record.heightVariableName(), record.existenceVariableName());
}

// The mappings are counted as plain text, without being split into items.
size_t ownedCount(const CZmrSubmodelRef& record) {
  return record.hostPlaneIds().length() +
         lengthOf(record.existenceVariableName(), record.parMapping(), record.matColorMapping());
}

size_t ownedCount(const CZmrCopyArray& record) {
  return lengthOf(record.numberOfObjectsVar(), record.totalDistanceVar(), record.sectorStartAngleVar(),
                  record.sectorArcAngleVar());
}

}  // namespace tervane::model

// Assigning a fresh record keeps the default values in one place, the record's own initialisers
// and constructor.
void CZmrVariable::reset() { *this = CZmrVariable(); }
void CZmrMaterial::reset() { *this = CZmrMaterial(); }
void CZmrCoordSystem::reset() { *this = CZmrCoordSystem(); }
void CZmrDsgPlane::reset() { *this = CZmrDsgPlane(); }
void CZmrPoint::reset() { *this = CZmrPoint(); }
void CZmrProfilePoint::reset() { *this = CZmrProfilePoint(); }
// The assignment runs through copyFrom(), which frees the points and finds none to copy.
void CZmrProfileCurve::reset() { *this = CZmrProfileCurve(); }
void CZmrSolid::reset() { *this = CZmrSolid(); }
void CZmrConnectionPoint::reset() { *this = CZmrConnectionPoint(); }
void CZmrSubmodelRef::reset() { *this = CZmrSubmodelRef(); }
void CZmrCopyArray::reset() { *this = CZmrCopyArray(); }

bool CZmrCoordSystem::addHostPlaneId(int32_t id) { return addHostPlane(hostPlaneIds_, id); }
bool CZmrPoint::addHostPlaneId(int32_t id) { return addHostPlane(hostPlaneIds_, id); }
bool CZmrConnectionPoint::addHostPlaneId(int32_t id) { return addHostPlane(hostPlaneIds_, id); }
bool CZmrSubmodelRef::addHostPlaneId(int32_t id) { return addHostPlane(hostPlaneIds_, id); }

bool CZmrPoint::addHostPlaneIds(const CInt32Array& ids) { return addHostPlanes(hostPlaneIds_, ids); }
bool CZmrConnectionPoint::addHostPlaneIds(const CInt32Array& ids) {
  return addHostPlanes(hostPlaneIds_, ids);
}
bool CZmrSubmodelRef::addHostPlaneIds(const CInt32Array& ids) { return addHostPlanes(hostPlaneIds_, ids); }

void CZmrMaterial::getColor(short& red, short& green, short& blue) const {
  red = red_;
  green = green_;
  blue = blue_;
}

// Taking bytes limits each part to 0 to 255, though getColor() hands them out as short.
void CZmrMaterial::setColor(uint8_t red, uint8_t green, uint8_t blue) {
  red_ = red;
  green_ = green;
  blue_ = blue;
}

short CZmrMaterial::getNearestACadColor() const { return CGmDxf::nearestAcadColor(red_, green_, blue_); }

// One named rotation out of the three is enough.
bool CZmrCoordSystem::isRotationAdjustable() const {
  return !xRotationVarName_.isEmpty() || !yRotationVarName_.isEmpty() || !zRotationVarName_.isEmpty();
}

bool CZmrCoordSystem::usesVariable(const WideChar* name) const {
  return isAnyOf(name, xRotationVarName_, yRotationVarName_, zRotationVarName_);
}

// The origin and both axes have to move together, or the system would no longer match the geometry
// turned with it.
void CZmrCoordSystem::transFrom(const CGmCoordSystem& cs) {
  originWcs_.transFrom(cs);
  vxWcs_.transFrom(cs);
  vyWcs_.transFrom(cs);
}

// One leading minus sign is dropped, so "-Depth" is stored as "Depth". usesVariable() compares the
// stored text with plain variable names and would not find it with the sign.
void CZmrDsgPlane::setOffsetVariableName(const char* name) {
  offsetVariableName_ = viewOf(name).starts_with('-') ? name + 1 : name;
}

bool CZmrDsgPlane::usesVariable(const WideChar* name) const { return isAnyOf(name, offsetVariableName_); }
bool CZmrProfilePoint::usesVariable(const WideChar* name) const { return isAnyOf(name, variableName_); }

CZmrProfileCurve& CZmrProfileCurve::operator=(const CZmrProfileCurve& other) {
  copyFrom(other);
  return *this;
}

CZmrProfileCurve::~CZmrProfileCurve() { freeList(firstPoint_); }

// Copies the points themselves, so the two curves share none. The check for self-assignment is
// essential, because the points are freed before the source is read.
void CZmrProfileCurve::copyFrom(const CZmrProfileCurve& other) {
  if (&other == this) return;
  freeList(firstPoint_);
  fields_ = other.fields_;
  ListEnd(firstPoint_).addCopies(other.firstPoint_);
}

// Walks the list on each call, so it is better not used as a loop condition.
int CZmrProfileCurve::nPoints() const {
  int count = 0;
  for (const CZmrProfilePoint* point = firstPoint_; point != nullptr; point = point->next()) ++count;
  return count;
}

// Points are appended, so the order of the calls is their order along the list. False leaves the
// curve as it was.
bool CZmrProfileCurve::addCopyOfPoint(const CZmrProfilePoint& point) {
  return ListEnd(firstPoint_).addCopy(point) != nullptr;
}

// The names are held by the points, so a curve without points uses no variable.
bool CZmrProfileCurve::usesVariable(const WideChar* name) const {
  for (const CZmrProfilePoint& point : ListFrom(firstPoint_)) {
    if (point.usesVariable(name)) return true;
  }
  return false;
}

// The normal turns along with the points; otherwise FamilyLists::claim() would compare a direction
// with an outdated normal.
void CZmrProfileCurve::transFrom(const CGmCoordSystem& cs) {
  fields_.planeNormal.transFrom(cs);
  fields_.xDirection.transFrom(cs);
  for (CZmrProfilePoint& point : ListFrom(firstPoint_)) point.transFrom(cs);
}

// The three values are written for other types too; the result tells whether the solid is a sweep
// or swept blend, to which they apply.
bool CZmrSolid::getSweepProfileLocation(CGmPoint& origin, CGmVector& ux, CGmVector& uz) const {
  origin = origin_;
  ux = ux_;
  uz = uz_;
  return typeId_ == stSweep || typeId_ == stSweptBlend;
}

// Unlike host planes, profiles and void cutters have no limit here, and an id can be added twice.
bool CZmrSolid::addProfileId(int32_t id) { return profileIds_.append(id); }
bool CZmrSolid::addVoidCutterId(int32_t id) { return voidCutterIds_.append(id); }

bool CZmrSolid::usesVariable(const WideChar* name) const {
  return isAnyOf(name, variableName_, existenceVariableName_);
}

// The profiles are known here only by id. Their curves are separate records and have to be
// transformed themselves, as CZmodelRfa::rotate() does.
void CZmrSolid::transFrom(const CGmCoordSystem& cs) {
  origin_.transFrom(cs);
  ux_.transFrom(cs);
  uz_.transFrom(cs);
}

void CZmrConnectionPoint::setDimensions(short width, short height) {
  width_ = width;
  height_ = height;
}

void CZmrConnectionPoint::setVariableNames(const char* width, const char* height, const char* existence) {
  widthVariableName_ = width;
  heightVariableName_ = height;
  existenceVariableName_ = existence;
}

bool CZmrConnectionPoint::usesVariable(const WideChar* name) const {
  return isAnyOf(name, widthVariableName_, heightVariableName_, existenceVariableName_);
}

void CZmrConnectionPoint::transFrom(const CGmCoordSystem& cs) {
  pos_.transFrom(cs);
  direction_.transFrom(cs);
  normal_.transFrom(cs);
}

// Counted from the text on each call; nothing is cached.
short CZmrSubmodelRef::nParInMapping() const { return itemCount(parMapping_); }
short CZmrSubmodelRef::nMatColorInMapping() const { return itemCount(matColorMapping_); }

// Both buffers need room for kNameSize characters. They are left untouched if the item is missing
// or has no right side. Item 1 of "W=Width;H=Height" gives H as the nested name and Height as the
// own one.
bool CZmrSubmodelRef::getParOnMapping(int index, WideChar* nested, WideChar* own) const {
  CWsz left, right;
  if (!splitItem(parMapping_, index, left, right)) return false;
  copyTerminated(nested, kNameSize, left.wsz());
  copyTerminated(own, kNameSize, right.wsz());
  return true;
}

// Both sides must begin with a number before either result is written: "12=40" gives 12 and 40,
// while "12=x" fails and changes neither.
bool CZmrSubmodelRef::getMatColorOnMapping(int index, int32_t& nested, int32_t& own) const {
  CWsz left, right;
  if (!splitItem(matColorMapping_, index, left, right)) return false;
  const Parsed<int32_t> first = parseInt32(viewOf(left.wsz())), second = parseInt32(viewOf(right.wsz()));
  if (first.length == 0 || second.length == 0) return false;
  nested = first.value;
  own = second.value;
  return true;
}

// Only the right side of an item names a variable of this description; the left one belongs to the
// nested description and is ignored.
bool CZmrSubmodelRef::usesVariable(const WideChar* name) const {
  CWsz nested, own;
  // Counting down calls nParInMapping() once, which would otherwise go through the whole mapping
  // on each round.
  for (int i = nParInMapping() - 1; i >= 0; --i) {
    // An item that cannot be split is passed over and does not end the search.
    if (splitItem(parMapping_, i, nested, own) && isAnyOf(name, own)) return true;
  }
  return isAnyOf(name, existenceVariableName_);
}

void CZmrSubmodelRef::transFrom(const CGmCoordSystem& cs) {
  pos_.transFrom(cs);
  direction_.transFrom(cs);
  normal_.transFrom(cs);
}

bool CZmrCopyArray::usesVariable(const WideChar* name) const {
  return isAnyOf(name, numberOfObjectsVar_, totalDistanceVar_, sectorStartAngleVar_, sectorArcAngleVar_);
}

// An atDirect array turns its direction, and the other types turn their normal; the vector not
// chosen keeps its value.
void CZmrCopyArray::transFrom(const CGmCoordSystem& cs) {
  (typeId_ == atDirect ? direction_ : normal_).transFrom(cs);
}
