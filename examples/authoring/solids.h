#pragma once

// Profiles, and the skins and solids that are made from them:
//
//     const Record& plate = rectangleProfile(model, {0, 0, 0}, 400, 300);
//     const Record& hole = circleProfile(model, {0, 0, 0}, 100).text(kPointVariables, "1=R");
//     extrusion(model, {plate, hole}, 20).flags(kBothFaces);

#include <functional>

#include "model_builder.h"

namespace authoring {

using Records = std::vector<std::reference_wrapper<const Record>>;

inline constexpr Xyz kUp = {0, 0, 1};

struct ProfilePoint {
  Xyz at;
  double value = 0;  ///< the radius by which the corner is rounded
  bool startsArc = false;
  int sideMaterial = 0;
};

/// An arc to the next point, which bulges by `height` to the right as seen against the profile's normal.
inline ProfilePoint arcFrom(Xyz start, double height) { return {start, height, true}; }

/// The attribute that takes the values of a profile's points from parameters, as in "1=W,2=H".
inline constexpr int16_t kPointVariables = 1536;

Record& openProfile(ModelBuilder& model, const std::vector<ProfilePoint>& points, Xyz normal = kUp);
Record& closedProfile(ModelBuilder& model, const std::vector<ProfilePoint>& points, Xyz normal = kUp);
Record& circleProfile(ModelBuilder& model, Xyz center, double radius, Xyz normal = kUp);
/// The width runs along X if the normal is up, and upwards if the normal is level.
Record& rectangleProfile(ModelBuilder& model, Xyz center, double width, double height, Xyz normal = kUp);
Record& polygonProfile(ModelBuilder& model, Xyz center, double radius, int corners, Xyz normal = kUp);

Record& skin(ModelBuilder& model, const Records& sections);

enum SolidFlags : uint16_t {
  kTopFace = 1,
  kBottomFace = 2,
  kBothFaces = kTopFace | kBottomFace,
  kNoLastOutline = 4,
  kNoFirstOutline = 8,
  kNeverPresent = 16,
  kAgainstNormal = 32,
};

/// The attributes that take a solid's height or angle from a parameter.
inline constexpr int16_t kHeightVariable = 1513, kAngleVariable = 1521;

/// The profiles after the first are holes.
Record& extrusion(ModelBuilder& model, const Records& profiles, double height);
/// These end where they meet the plane of a profile, or the extrusion of a circle, or else at the height.
Record& extrusionToPlane(ModelBuilder& model, const Record& profile, double height, const Record& plane);
Record& extrusionToDuct(ModelBuilder& model, const Record& profile, double height, const Record& duct);

/// Counter-clockwise about an open profile of two points.
Record& revolve(ModelBuilder& model, const Record& profile, const Record& axis, double degrees = 360);
Record& sweep(ModelBuilder& model, const Record& profile, const Record& path);
Record& blend(ModelBuilder& model, const Record& first, const Record& last);
Record& sweptBlend(ModelBuilder& model, const Record& first, const Record& last, const Record& path);

}  // namespace authoring
