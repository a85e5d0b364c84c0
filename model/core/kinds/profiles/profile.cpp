/*
 * Holds a planar outline and turns it into a drawn curve. read fills the defined points, reset
 * copies them into the working ones, and evaluate puts parameter values into these. Moving,
 * transforming and projecting change only the working state, from which handle points and picture
 * are made. reset must run before evaluate, which fails when there are fewer working points than
 * defined ones.
 */
#include "model/core/kinds/profiles/profile.h"

#include "foundation/numeric.h"
#include "foundation/text/parse.h"
#include "geometry/core/math/lines/intersections.h"
#include "geometry/core/nodes/writers/lines.h"
#include "model/core/elements/element_kinds.h"
#include "model/core/elements/pose.h"
#include "model/core/kinds/profiles/profile_rows.h"

namespace tervane::model {
namespace {

enum : AttributeId {
  kType = 1120,
  kOptions = 1133,
  kCurveFlags = 1147,
  kWidth = 1302,
  kPointVariables = 1536,
  kPoints = 1601
};

#pragma pack(push, 1)
// Laid over the bytes of a stored record, so order and sizes are fixed: 1 + 5 + 2 + 2 + 24 + 4 =
// 38. Without the packing, padding would be inserted before the doubles.
struct StoredPoint {
  uint8_t type;
  uint8_t unused1[5];
  uint16_t sideMaterial;
  uint8_t unused2[2];
  double x, y, z;
  float value;
};
#pragma pack(pop)
static_assert(sizeof(StoredPoint) == 38);

constexpr int kCircleHandles = 4;
constexpr double kLeastRounding = 0.01;
// A profile that is put on a plane takes the plane's normal if it leans less than this.
constexpr double kMostLean = 0.5235987755982984;
constexpr double kLeastOppositeLean = 2.6179938779914917;

}  // namespace

std::unique_ptr<zm_object> createProfile() { return std::make_unique<Profile>(); }

bool Profile::isClosed() const { return (flags & kCurveClosedByLine) != 0; }

float Profile::radius() const { return options & kValueIsDiameter ? points[0].value / 2 : points[0].value; }

Vec3 Profile::xDirection() const { return zm_dir_angle_vector(normal, angle); }

bool Profile::zm_profile_has_arcs() const {
  return std::any_of(points.begin(), points.end(), [](const Point& point) {
    // An arc counts whatever its height, while a corner whose radius is tiny, zero or negative
    // counts as sharp.
    return point.type == kArcToNext || (point.type == kRoundedCorner && point.value > kLeastRounding);
  });
}

void Profile::zm_profile_set_point_var(int index, std::string_view name) {
  // Only the defined point gets the name. Its value reaches the working point with the next
  // evaluate.
  if (isIndexInto(index, static_cast<int32_t>(definedPoints.size()))) definedPoints[index].variable = name;
}

// A comma list of "number=name", which counts the points from 1. Number 0 stands for all of them.
void Profile::assignVariables(std::string_view assignments) {
  // At most as many items are looked at as there are points, and skipped ones count too. With two
  // points, "9=A,1=B,2=C" ignores the first item, names point 1 and stops.
  for (size_t taken = 0; taken < definedPoints.size() && !assignments.empty(); ++taken) {
    const std::string_view item = assignments.substr(0, assignments.find(','));
    assignments.remove_prefix(std::min(item.size() + 1, assignments.size()));

    const size_t sign = item.find('=');
    const Parsed<int32_t> number = parseInt32(item);
    // The item is already removed from the list here, so a malformed one is passed over and the
    // next is tried.
    if (sign == std::string_view::npos || sign + 1 == item.size() || number.length == 0) continue;
    const std::string_view name = item.substr(sign + 1);
    // This overrides names given by earlier items and ends the list: both "2=H,0=R" and "0=R,2=H"
    // name every point R.
    if (number.value == 0) {
      for (DefinedPoint& point : definedPoints) point.variable = name;
      return;
    }
    if (number.value > 0) zm_profile_set_point_var(number.value - 1, name);
  }
}

void Profile::read(const Attributes& record) {
  zm_object_read_common(*this, record, Colored::kNo);
  type = record.zm_att_i16(kType);
  flags = record.zm_att_u16(kCurveFlags);
  options = record.zm_att_u16(kOptions);
  definedNormal = record.zm_att_point(kDirectionAttribute);
  if (!isCurve()) definedAngle = record.zm_att_f32(kAngleAttribute);
  if (!isClosed()) width = record.zm_att_f32(kWidth);
  existenceVariable = record.zm_att_text(kConditionAttribute);
  linetypeVariable = record.zm_att_text(kLinetypeFormulaAttribute);

  for (const StoredPoint& stored : record.items<StoredPoint>(kPoints))
    definedPoints.push_back(
        {{{stored.x, stored.y, stored.z}, stored.type, stored.value}, stored.sideMaterial, {}});
  // Has to follow the loop, because names are attached to points that already exist.
  assignVariables(record.zm_att_text(kPointVariables));
}

void Profile::reset() {
  normal = definedNormal;
  angle = definedAngle;
  // The copy drops the side material and the variable. evaluate finds the variable in
  // definedPoints at the same index, so the two lists must keep the same order.
  points.assign(definedPoints.begin(), definedPoints.end());
}

bool Profile::evaluate(const zmodel_datatype& model) {
  hidden = zm_object_hidden_by_condition(*this, model) || (options & kAlwaysHidden);
  zm_object_line_type_from_var(*this, linetypeVariable, model.params);
  // Read as signed, 65535 is -1, so it becomes 1 just as 0 does.
  if (static_cast<int16_t>(line_type) < 1) line_type = 1;

  // Only these leading points carry a value: all of a curve's, a rectangle's width and height, or
  // a single radius. A rectangle with one point or a circle with none fails below, before anything
  // is indexed.
  const size_t valueCount = isCurve() ? definedPoints.size() : type == kRectangle ? 2 : 1;
  if (points.size() < definedPoints.size() || definedPoints.size() < valueCount) return false;
  for (size_t i = 0; i < valueCount; ++i) {
    const DefinedPoint& defined = definedPoints[i];
    // Starting from the defined value means an unknown parameter leaves it in place. With -20
    // defined, a parameter of 35 gives -35.
    points[i].value = defined.value;
    if (defined.variable.empty()) continue;
    // The defined value lends its sign, so that an arc stays on its side.
    if (const std::optional<double> value = zm_varset_get_nmb(model.params, defined.variable))
      points[i].value = toFloat(defined.value < 0 ? -*value : *value);
  }
  return true;
}

std::vector<Vec3> Profile::handle_points() const {
  std::vector<Vec3> handles;
  if (isCurve()) {
    for (const Point& point : points) handles.push_back(point.position);
  } else if (type == kRectangle && points.size() >= 2) {
    const Vec3 center = points[0].position, x = xDirection();
    const Vec3 right = x * (points[0].value / 2.0), up = unitCross(normal, x) * (points[1].value / 2.0);
    // The centre comes first, as for circles and polygons. A width of 100 and a height of 40 put
    // the corners 50 and 20 away from it, going round from the one at right and up.
    handles = {center, center + right + up, center - right + up, center - right - up, center + right - up};
  } else if (type != kRectangle && !points.empty()) {
    const Vec3 center = points[0].position;
    // A circle gets four points on its rim and a polygon one for each corner, so type 6 ends up
    // with seven handles including the centre. The normal is normalized because the stored one may
    // have any length.
    handles = circlePoints(center, radius(), normalized(normal), xDirection(),
                           type == kCircle ? kCircleHandles : type);
    handles.insert(handles.begin(), center);
  }
  return handles;
}

std::span<Profile::Point> Profile::placedPoints() {
  // A rectangle's second point only lends its height, so its position is left alone. The empty
  // case is separate because first(1) needs a point. The span is invalid once points is
  // reassigned.
  return std::span(points).first(isCurve() || points.empty() ? points.size() : 1);
}

void Profile::move(Vec3 by) {
  for (Point& point : placedPoints()) point.position += by;
}

void Profile::transform(const SystemChange& change) {
  if (isCurve()) {
    normal = change.vector(normal);
  } else {
    // The angle is measured about the normal, so the two must change together. A curve has no use
    // for the angle and only turns its normal.
    zm_orientation_transform(normal, angle, change);
  }
  for (Point& point : placedPoints()) point.position = change.point(point.position);
}

void Profile::set_handle_point(int index, Vec3 point) {
  // The other handles of a rectangle are corners worked out from its centre, width and height, and
  // cannot be set by themselves.
  if (type == kRectangle && index != 0) return;
  if (isIndexInto(index, static_cast<int32_t>(points.size()))) points[index].position = point;
}

// A negative index projects the whole profile and may align its normal; any other moves one point
// and leaves the normal. A lean of 10 degrees takes the plane's normal and one of 170 its reverse,
// so the profile keeps facing the same side. At 60 degrees the normal stays, though the points are
// still projected.
void Profile::project_handle_point(int index, Vec3 planePoint, Vec3 planeNormal) {
  std::span<Point> moved = placedPoints();
  if (index < 0) {
    const double lean = angleBetween(normal, planeNormal);
    if (lean < kMostLean) normal = planeNormal;
    if (lean > kLeastOppositeLean) normal = -planeNormal;
  } else {
    if (static_cast<size_t>(index) >= moved.size()) return;
    moved = moved.subspan(index, 1);
  }
  // Each point travels along the plane's normal. If no intersection is found, it stays where it
  // is.
  for (Point& point : moved)
    point.position =
        intersectLinePlane(point.position, planeNormal, planePoint, planeNormal).value_or(point.position);
}

void Profile::build_picture(NodeWriter& out, zmodel_datatype&) {
  // A profile that something is built on still adds its curve, only with the undrawn line type. If
  // no rows can be made from the points, nothing is added.
  const Linetype linetype = profile_use == kProfileBuiltOn ? Linetype{GM_LINETYPE_UNDRAWN} : line_type;
  if (const std::optional<ProfileRows> rows = zm_profile_get_points(*this, zm_geometry_length_limits))
    zm_profile_add_curve(*rows, normal, flags, linetype, out);
}

std::array<Vec3, 2> Profile::zm_section_end_points() const {
  // Without points both ends are default vectors. A single point is returned as both ends.
  if (points.empty()) return {};
  return {points.front().position, points.back().position};
}

}  // namespace tervane::model
