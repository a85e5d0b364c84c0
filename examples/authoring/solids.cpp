/*
 * Adds profiles, and the skins and solids made from them, to a model. A profile is a "CU" element
 * with its points packed into one binary attribute; skins and solids hold just the ids of their
 * profiles, paths and planes. These must therefore be created first, in the same builder.
 */
#include "solids.h"

#include <cstring>

namespace authoring {
namespace {

// Stored in the file as they are. polygonProfile() passes its number of corners as the type, so
// that must be at least 3: a 2 would read as a rectangle.
enum ProfileType { kCurve = 0, kCircle = 1, kRectangle = 2 };
// The position in this list is the number stored in 1149, so the order must not change.
enum SolidType { kExtrusion, kBlend, kRevolve, kSweep, kSweptBlend };

// The last field, a float of 4 bytes at offset 34, ends the point at 38.
constexpr size_t kPointSize = 38;

Record& profileOf(ModelBuilder& model, int type, bool closed, const std::vector<ProfilePoint>& points,
                  Xyz normal) {
  Bytes stored(points.size() * kPointSize);
  for (size_t i = 0; i < points.size(); ++i) {
    // Copies a field to its offset in the packed point, which need not be aligned. The value's
    // type sets how many bytes are written, hence the casts below; bytes between the fields stay
    // zero.
    const auto put = [&](size_t offset, auto value) {
      std::memcpy(&stored[i * kPointSize + offset], &value, sizeof value);
    };
    put(0, static_cast<uint8_t>(points[i].startsArc));
    put(6, static_cast<uint16_t>(points[i].sideMaterial));
    put(10, points[i].at);
    put(34, static_cast<float>(points[i].value));
  }
  Record& profile = model.element("CU").number(1120, type).number(1147, closed).point(1466, normal);
  return profile.items(1601, stored.data(), points.size(), kPointSize);
}

// Keeps the order, which tells the first profile of a blend from the last. Doubles hold 32-bit ids
// exactly.
std::vector<double> idsOf(const Records& records) {
  std::vector<double> ids;
  for (const Record& record : records) ids.push_back(record.id());
  return ids;
}

Record& solidOf(ModelBuilder& model, SolidType type, const Records& profiles) {
  return model.element("SL").number(1149, type).numbers(1206, idsOf(profiles));
}

}  // namespace

Record& openProfile(ModelBuilder& model, const std::vector<ProfilePoint>& points, Xyz normal) {
  return profileOf(model, kCurve, false, points, normal);
}

Record& closedProfile(ModelBuilder& model, const std::vector<ProfilePoint>& points, Xyz normal) {
  return profileOf(model, kCurve, true, points, normal);
}

Record& circleProfile(ModelBuilder& model, Xyz center, double radius, Xyz normal) {
  return profileOf(model, kCircle, true, {{center, radius}}, normal);
}

Record& rectangleProfile(ModelBuilder& model, Xyz center, double width, double height, Xyz normal) {
  // Both points repeat the centre; the first carries the width as its value, the second the
  // height.
  return profileOf(model, kRectangle, true, {{center, width}, {center, height}}, normal);
}

Record& polygonProfile(ModelBuilder& model, Xyz center, double radius, int corners, Xyz normal) {
  return profileOf(model, corners, true, {{center, radius}}, normal);
}

Record& skin(ModelBuilder& model, const Records& sections) {
  return model.element("SK").numbers(1203, idsOf(sections));
}

Record& extrusion(ModelBuilder& model, const Records& profiles, double height) {
  return solidOf(model, kExtrusion, profiles).number(1303, height);
}

Record& extrusionToPlane(ModelBuilder& model, const Record& profile, double height, const Record& plane) {
  return extrusion(model, {profile}, height).number(1208, plane.id());
}

Record& extrusionToDuct(ModelBuilder& model, const Record& profile, double height, const Record& duct) {
  return extrusion(model, {profile}, height).number(1209, duct.id());
}

Record& revolve(ModelBuilder& model, const Record& profile, const Record& axis, double degrees) {
  // 1207 holds the axis here, but the path in sweep() and sweptBlend().
  return solidOf(model, kRevolve, {profile}).number(1207, axis.id()).number(1310, degrees);
}

Record& sweep(ModelBuilder& model, const Record& profile, const Record& path) {
  return solidOf(model, kSweep, {profile}).number(1207, path.id());
}

Record& blend(ModelBuilder& model, const Record& first, const Record& last) {
  return solidOf(model, kBlend, {first, last});
}

Record& sweptBlend(ModelBuilder& model, const Record& first, const Record& last, const Record& path) {
  return solidOf(model, kSweptBlend, {first, last}).number(1207, path.id());
}

}  // namespace authoring
