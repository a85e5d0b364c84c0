// The readable listing of a family description.

#include "foundation/memory/allocator.h"
#include "foundation/text/format.h"
#include "geometry/core/classes/conversions.h"
#include "model/interface/family/lists.h"
#include "tervane/foundation/string_array.h"

namespace tervane::model {
namespace {

// Counts the characters of a variable's value or formula line, label included.
constexpr size_t kLongestValueLine = 511;

// Rounds first and trims afterwards: 12.50 becomes 12.5. A small negative such as -0.04 at one
// decimal becomes -0.0, then -0, and is returned as 0.
std::string numberText(double value, int decimals) {
  std::string text;
  appendFixed(text, value, decimals);
  dropTrailingZeros(text);
  return text == "-0" ? "0" : text;
}

const char* yesOrNo(bool yes) { return yes ? "Yes" : "No"; }

// Writes labelled lines to the end of an array that it refers to but does not own, so the array
// must outlive it. The other methods all end in text(), the one place that appends.
class Listing {
 public:
  explicit Listing(CWszArray& lines) : lines_(lines) {}

  void line(std::string_view label, std::string_view rest = {}) {
    text(std::string(label).append(rest), WIDE(""));
  }
  // The label is narrow text and gets widened here, while the rest is already wide and is appended
  // unchanged, so names keep characters that the code page lacks. The rest must not be null.
  void text(std::string_view label, const WideChar* rest) {
    lines_.append((toWide(label, kCodePageWestern) + rest).c_str());
  }
  // Leaves the line out when the text is empty, which is how a size or angle without a variable is
  // listed.
  void textIfSet(const char* label, const WideChar* rest) {
    if (rest[0] != 0) text(label, rest);
  }
  void integer(const char* label, int32_t value) { line(label, std::to_string(value)); }
  void number(const char* label, double value, int decimals) { line(label, numberText(value, decimals)); }
  void position(const char* label, const CGmPoint& point) { triple(label, toVec3(point), 1); }
  // Directions get four decimals against one for positions, because the components of a unit
  // vector lie between -1 and 1 and one decimal would blur the angle.
  void direction(const char* label, const CGmVector& vector) { triple(label, toVec3(vector), 4); }

  // Starts at index first, so a caller can leave out leading ids: {4, 7, 9} from 1 gives "7 9 ".
  // Each id is followed by a space, the last one too. Without ids there is no line.
  void idsIfAny(const char* label, const CInt32Array& ids, int first = 0) {
    std::string list;
    for (int i = first; i < ids.length(); ++i) list += std::to_string(ids.valueAt(i)) + ' ';
    if (!list.empty()) line(label, list);
  }

 private:
  void triple(const char* label, Vec3 v, int decimals) {
    line(label,
         numberText(v.x, decimals) + ", " + numberText(v.y, decimals) + ", " + numberText(v.z, decimals));
  }

  CWszArray& lines_;
};

void describe(Listing& out, const CZmrVariable& variable) {
  // The table is indexed by the variable's type id, so its rows must stay in the order of those
  // ids. The decimals apply to plain values, not to formulas.
  constexpr struct {
    const char* name;
    int decimals;
  } kTypes[] = {{"Real/Distance [mm]", 2}, {"Integer", 0}, {"Boolean", 0}, {"Angle", 1}, {"Float", 2}};
  const auto index = static_cast<size_t>(variable.typeId());
  // An id beyond the table, or a negative one made huge by the cast, is listed as the first type.
  const auto& type = kTypes[index < std::size(kTypes) ? index : 0];

  out.text("VARIABLE: ", variable.name());
  out.line("  Scope: ", variable.isInstanceParameter() ? "Instance" : "Type");
  out.line("  Valuetype: ", type.name);
  // A formula takes the place of the value. The precision comes from the table, and zeros are kept
  // here, unlike in numberText: an angle of 45 reads 45.0.
  const WideString value = variable.haveFormula()
                               ? formatText(WIDE("  Formula: %s"), variable.formula())
                               : formatText(WIDE("  Value: %0.*f"), type.decimals, variable.value());
  // A line that is too long is replaced by an empty one rather than cut, so no partial formula is
  // shown and each variable still takes four lines.
  out.text("", value.size() <= kLongestValueLine ? value.c_str() : WIDE(""));
}

void describe(Listing& out, const CZmrCoordSystem& system) {
  out.integer("COORDINATE SYSTEM: id = ", system.id());
  out.position("  Origin [wcs]: ", system.originWcs());
  out.direction("  X-dir [wcs]: ", system.vxWcs());
  out.direction("  Y-dir [wcs]: ", system.vyWcs());
  out.direction("  Z-dir [wcs]: ", system.vzWcs());
  out.textIfSet("  X-rotation: ", system.xRotationVarName());
  out.textIfSet("  Y-rotation: ", system.yRotationVarName());
  out.textIfSet("  Z-rotation: ", system.zRotationVarName());
  // Each name brings its own leading space, which is why the label below ends without one.
  std::string planes;
  if (system.hasXYplanes()) planes += " XY";
  if (system.hasXZplanes()) planes += " XZ";
  if (system.hasYZplanes()) planes += " YZ";
  out.line("  Referred planes:", planes.empty() ? " NONE" : planes);
  out.idsIfAny("  Adjusted by planes: ", system.hostPlaneIds());
}

void describe(Listing& out, const CZmrDsgPlane& plane) {
  out.integer("DESIGN PLANE: id = ", plane.id());
  out.integer("  Host CS: ", plane.hostCsId());
  if (plane.hostPlaneId() > 0) out.integer("  Host plane: ", plane.hostPlaneId());
  out.line("  Is pinned: ", yesOrNo(plane.isPinned()));
  // A plane given by its normal lists neither an offset nor an offset variable; the origin and
  // normal at the end describe it.
  if (plane.directionId() == CZmrDsgPlane::pdByNormal) {
    out.line("  Plane: ", "BY-NORMAL");
  } else {
    // Any direction other than YZ and XZ is listed as XY. The offset label names the axis across
    // the plane, so a YZ plane is offset along X.
    const bool alongX = plane.directionId() == CZmrDsgPlane::pdYZ,
               alongY = plane.directionId() == CZmrDsgPlane::pdXZ;
    out.line("  Plane: ", alongX ? "YZ" : alongY ? "XZ" : "XY");
    out.number(alongX   ? "  OffsetValue (X): "
               : alongY ? "  OffsetValue (Y): "
                        : "  OffsetValue (Z): ",
               plane.offsetValue(), 2);
    out.textIfSet("  OffsetVariable: ", plane.offsetVariableName());
  }
  out.position("  Origin [wcs]: ", plane.wcsPos());
  out.direction("  Normal [wcs]: ", plane.wcsNormal());
}

// Lists what connection points and submodel references have in common. It works for any record
// with these five accessors.
template <class Record>
void describePlace(Listing& out, const Record& record) {
  out.textIfSet("  ExistenceFlag: ", record.existenceVariableName());
  out.position("  Location: ", record.pos());
  out.direction("  Direction: ", record.direction());
  out.direction("  Normal: ", record.normal());
  out.integer("  Sketchplane: ", record.sketchPlaneId());
}

void describe(Listing& out, const CZmrConnectionPoint& point) {
  out.integer("CONNECTION POINT: ConnId = ", point.connectionId());
  out.line("  Shape: ", point.isRectangular() ? "Rectangular" : "Circular");
  describePlace(out, point);
  // Only the sizes that belong to the shape are listed, each followed by its variable if it has
  // one.
  if (point.isRectangular()) {
    out.integer("  Width: ", point.width());
    out.textIfSet("  WidthVariable: ", point.widthVariableName());
    out.integer("  Height: ", point.height());
    out.textIfSet("  HeightVariable: ", point.heightVariableName());
  } else {
    out.integer("  Diameter: ", point.diameter());
    out.textIfSet("  DiameterVariable: ", point.diameterVariableName());
  }
  out.idsIfAny("  Adjusted by planes: ", point.hostPlaneIds());
}

// The number counts from 1 and is more than a label: together with the curve's shape it decides
// what the value of a sharp corner means.
void describePoint(Listing& out, const CZmrProfileCurve& curve, const CZmrProfilePoint& point, int number) {
  // A null valueLabel leaves out the value line, for points whose value has no meaning.
  const auto type = [&](const char* name, const char* valueLabel) {
    out.line("    Type: ", name);
    if (valueLabel != nullptr) out.number(valueLabel, point.value(), 0);
  };
  out.integer("  Point ", number);
  switch (point.ptyId()) {
    case CZmrProfilePoint::ptArcByHeight: type("Arc by height", "    Height: "); break;
    case CZmrProfilePoint::ptArcByRadius: type("Arc by radius", "    Radius: "); break;
    case CZmrProfilePoint::ptCenterPoint:
      // The centre point holds the first size of the shape: the length of a rectangle, otherwise a
      // diameter or radius as the curve's flag tells.
      type("Center point", curve.isRectangle()     ? "    Length: "
                           : curve.dimIsDiameter() ? "    Diameter: "
                                                   : "    Radius: ");
      break;
    // Point 2 of a rectangle is the first corner after the centre, and addCenteredShape stores the
    // second size there. Other sharp corners have no size to show. An unknown type is also listed
    // as a sharp corner.
    default: type("Sharp corner", curve.isRectangle() && number == 2 ? "    Width: " : nullptr);
  }
  out.textIfSet("    Variable: ", point.variableName());
  out.position("    Location: ", point.pos());
  out.idsIfAny("    Adjusted by planes: ", point.hostPlaneIds());
}

void describe(Listing& out, const CZmrProfileCurve& curve) {
  out.integer("PROFILE CURVE: id = ", curve.id());
  out.integer("  Sketchplane: ", curve.sketchPlaneId());
  out.direction("  Planenormal: ", curve.planeNormal());
  // These three shapes are set out round a centre and need a front direction to fix their
  // rotation. Any other curve is an outline, where being closed matters and a width is listed if
  // it is open.
  if (curve.isCircle() || curve.isPolygon() || curve.isRectangle()) {
    out.direction("  Front direction: ", curve.xDirection());
    out.line("  Type: ", curve.isCircle() ? "Circular" : curve.isPolygon() ? "Polygon" : "Rectangle");
  } else {
    out.line("  Closed: ", yesOrNo(curve.isClosed()));
    if (!curve.isClosed()) out.number("  Width: ", curve.width(), 2);
  }
  int number = 0;
  for (const CZmrProfilePoint& point : ListFrom(curve.firstPoint()))
    describePoint(out, curve, point, ++number);
}

void describeExtrusion(Listing& out, const CZmrSolid& solid) {
  out.integer("SOLID/EXTRUSION: id = ", solid.id());
  out.integer("  Default material id: ", solid.materialId());
  out.integer("  Top material id: ", solid.topMaterialId());
  out.integer("  Bottom material id: ", solid.bottomMaterialId());
  // The first profile is the border and the rest are holes, in the order in which the conversion
  // adds them.
  out.integer("  Border profile: ", solid.profileIds().valueAt(0));
  out.idsIfAny("  Hole profiles: ", solid.profileIds(), 1);
  out.number("  Height: ", solid.height(), 2);
  out.textIfSet("  Height variable: ", solid.variableName());
}

void describeShape(Listing& out, const CZmrSolid& solid) {
  // Writes the lines that all solids except extrusions share. With blends set it also reads the
  // second profile id, so it suits just the two types that have one.
  const auto head = [&](const char* title, bool blends) {
    out.integer(title, solid.id());
    out.integer("  Material id: ", solid.materialId());
    out.integer(blends ? "  Profile-1: " : "  Profile: ", solid.profileIds().valueAt(0));
    if (blends) out.integer("  Profile-2: ", solid.profileIds().valueAt(1));
  };
  switch (solid.typeId()) {
    case CZmrSolid::stExtrusion: return describeExtrusion(out, solid);
    case CZmrSolid::stBlend: return head("SOLID/BLEND: id = ", true);
    case CZmrSolid::stSweep: return head("SOLID/SWEEP: id = ", false);
    case CZmrSolid::stSweptBlend: return head("SOLID/SWEPT BLEND: id = ", true);
    case CZmrSolid::stRevolve:
      head("SOLID/REVOLVE: id = ", false);
      out.integer("  Axis profile: ", solid.axisId());
      out.number("  Angle [deg]: ", solid.revolveAngle(), 2);
      return out.textIfSet("  Angle variable: ", solid.variableName());
    // An unknown type gets no heading, but describe() still lists its remaining properties.
    default: return;
  }
}

// Joins the names with commas and puts none in front of the first: levels 200 and 350 give
// "200,350". The result is empty if none of the three is set.
std::string levelsOf(const CZmrSolid& solid) {
  constexpr std::pair<ZmodelRfa::LODLevel, const char*> kLevels[] = {
      {ZmodelRfa::lod200, "200"}, {ZmodelRfa::lod300, "300"}, {ZmodelRfa::lod350, "350"}};
  std::string names;
  for (const auto& [level, name] : kLevels) {
    if (solid.haveLODlevel(level)) names.append(names.empty() ? "" : ",").append(name);
  }
  return names;
}

void describe(Listing& out, const CZmrSolid& solid) {
  describeShape(out, solid);
  CGmPoint origin;
  CGmVector ux, uz;
  // The call both tells whether the solid has a sweep location and fills the three variables, so
  // they are read only when it returns true.
  if (solid.getSweepProfileLocation(origin, ux, uz)) {
    out.integer("  Path profile: ", solid.pathId());
    out.position("  Profile origin: ", origin);
    out.direction("  Start direction: ", ux);
    out.direction("  Normal: ", uz);
  }
  out.textIfSet("  ExistenceFlag: ", solid.existenceVariableName());
  // Without any level the line is left out altogether.
  if (solid.getLODLevels() > 0) out.line("  LOD Levels: ", levelsOf(solid));
  if (solid.isVoidCutter()) out.line("  Is void cutter: ", "YES");
  out.idsIfAny("  Cutted by solids: ", solid.voidCutterIds());
}

void describe(Listing& out, const CZmrMaterial& material) {
  // getColor hands the colour back through these three variables.
  short red = 0, green = 0, blue = 0;
  material.getColor(red, green, blue);
  out.integer("MATERIAL: id = ", material.id());
  out.text("  Name: ", material.name());
  out.line("  Use exact RGB color: ", yesOrNo(material.useExactRGBColor()));
  out.line("  RGB Color: ", formatText("%d,%d,%d ", red, green, blue));
  out.integer("  ACAD Color: ", material.getNearestACadColor());
  out.integer("  Shininess: ", material.getShininessPrs());
  out.integer("  Transparency: ", material.getTransparencyPrs());
}

void describe(Listing& out, const CZmrSubmodelRef& reference) {
  out.integer("SUB MODEL REFERENCE: id = ", reference.id());
  out.integer("  Sub model id: ", reference.submodelId());
  describePlace(out, reference);
  out.idsIfAny("  Adjusted by planes: ", reference.hostPlaneIds());
  // Both mappings are listed even when empty, unlike the optional variables elsewhere.
  out.text("  Parameter mapping: ", reference.parMapping());
  out.text("  Material color mapping: ", reference.matColorMapping());
}

void describe(Listing& out, const CZmrCopyArray& array) {
  // Every type other than atDirect is listed as a sector array, with angles in place of a
  // distance.
  const bool isDirect = array.typeId() == CZmrCopyArray::atDirect;
  out.integer(isDirect ? "DIRECT ARRAY COPY: id = " : "SECTOR ARRAY COPY: id = ", array.id());
  out.integer("  Sub object ref. id: ", array.copiedObjectId());
  out.integer("  Count: ", array.numberOfObjects());
  out.textIfSet("  CountVariable: ", array.numberOfObjectsVar());
  if (isDirect) {
    out.direction("  Direction: ", array.direction());
    out.number("  TotDist: ", array.totalDistance(), 2);
    out.textIfSet("  TotDistVariable: ", array.totalDistanceVar());
  } else {
    out.direction("  Normal: ", array.normal());
    out.number("  StartAngle [deg]: ", array.sectorStartAngle(), 1);
    out.number("  ArcAngle [deg]: ", array.sectorArcAngle(), 2);
    out.textIfSet("  StartAngleVariable: ", array.sectorStartAngleVar());
    out.textIfSet("  ArcAngleVariable: ", array.sectorArcAngleVar());
  }
}

// Takes the first record of each list and writes the lists in the order of the arguments. The
// record's type picks the describe() overload, so a new kind of record needs an overload of its
// own. An empty line closes each record.
template <class... Records>
void describeLists(Listing& out, const Records*... firsts) {
  const auto describeAll = [&](const auto* first) {
    for (const auto& record : ListFrom(first)) {
      describe(out, record);
      out.line("");
    }
  };
  (describeAll(firsts), ...);
}

}  // namespace
}  // namespace tervane::model

// Adds the listing behind the lines already in the array. If memory runs short at any point, the
// caller's array stays as it was.
void CZmodelRfa::sprintTo(CWszArray& lines) const {
  // An array that cannot grow empties itself, so the listing is made on a copy.
  const tervane::ShortageWatch memory;
  CWszArray listing(lines);
  // A copy of another length means that copying failed, and the listing is then not attempted.
  const bool listed = listing.length() == lines.length() && tervane::guarded([&] {
                        tervane::model::Listing out(listing);
                        out.text("MODEL NAME: ", modelName_);
                        if (submodelId_ > 0) out.integer("  Sub model id: ", submodelId_);
                        out.line("  Detail mode:  ", detailMode_ == dmLOD ? "LOD" : "CAT");
                        out.line("");
                        // The order of these arguments is the order of the sections in the
                        // listing.
                        describeLists(out, variables_, css_, dsgPlanes_, connectionPts_, curves_, solids_,
                                      materials_, submodelRefs_, copyArrays_);
                      });
  // A listing with gaps would pass for the whole description.
  if (listed && !memory.ranOut()) lines = std::move(listing);
}
