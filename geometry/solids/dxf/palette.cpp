// The 256 index colours of DXF.

#include <algorithm>
#include <array>
#include <cstdlib>

#include "foundation/numeric.h"
#include "geometry/core/math/vec3.h"
#include "tervane/geometry/dxf.h"

using namespace tervane;

namespace {

constexpr int kFirstHue = 10, kFirstGrey = 250, kColorCount = 256;
constexpr int kShadesPerHue = 10, kHuesPerSector = 4;

constexpr Vec3 kWhite{1, 1, 1};
constexpr Vec3 kBasicColors[kFirstHue] = {{0, 0, 0},       {1, 0, 0},         {1, 1, 0}, {0, 1, 0},
                                          {0, 1, 1},       {0, 0, 1},         {1, 0, 1}, {0, 0, 0},
                                          {0.5, 0.5, 0.5}, {0.75, 0.75, 0.75}};
constexpr double kBrightness[kShadesPerHue / 2] = {1.0, 0.65, 0.5, 0.3, 0.15};
constexpr double kDarkestGrey = 0.33, kGreyStep = 0.134;

/// Each hue comes in five brightnesses, each of them first fully and then half saturated.
constexpr Vec3 hueColor(int index) {
  // Index 33 has hue 2 and shade 3, so fraction, saturation and low are 0.5 and rising is 0.75.
  // Hue 2 lies in the first sector, which gives (1, 0.75, 0.5) times 0.65. Taking the shade as the
  // last digit works because kFirstHue is a multiple of ten.
  const int hue = (index - kFirstHue) / kShadesPerHue, shade = index % kShadesPerHue;
  const double fraction = static_cast<double>(hue % kHuesPerSector) / kHuesPerSector;
  const double saturation = shade % 2 != 0 ? 0.5 : 1;
  const double low = 1 - saturation, rising = 1 - (1 - fraction) * saturation,
               falling = 1 - saturation * fraction;
  const Vec3 sectors[] = {{1, rising, low},  {falling, 1, low}, {low, 1, rising},
                          {low, falling, 1}, {rising, low, 1},  {1, low, falling}};
  return sectors[hue / kHuesPerSector] * kBrightness[shade / 2];
}

constexpr Vec3 colorOf(int index) {
  if (index < kFirstHue) return kBasicColors[index];
  if (index < kFirstGrey) return hueColor(index);
  // The greys run from 0.33 at 250 to 0.33 + 5 * 0.134 = 1 at 255.
  return index < kColorCount ? kWhite * ((index - kFirstGrey) * kGreyStep + kDarkestGrey) : kWhite;
}

struct Rgb {
  short r, g, b;
};

constexpr short channel(double share) { return roundTo<short>(255 * share); }

/// The last entry stands for all indexes beyond the palette.
constexpr auto kPalette = [] {
  std::array<Rgb, kColorCount + 1> palette{};
  for (int index = 0; index <= kColorCount; ++index) {
    const Vec3 color = colorOf(index);
    palette[index] = {channel(color.x), channel(color.y), channel(color.z)};
  }
  return palette;
}();

}  // namespace

void CGmDxf::acadColorToRgb(int index, short* r, short* g, short* b) {
  // Negative indexes read entry 0, and those from 256 on read the last entry, which is white.
  const Rgb& color = kPalette[std::clamp(index, 0, kColorCount)];
  if (r != nullptr) *r = color.r;
  if (g != nullptr) *g = color.g;
  if (b != nullptr) *b = color.b;
}

// The distance is the largest difference in one channel. Among equals the lowest index wins, and
// an exact match ends the search, so pure red gives 1 although 10 is the same colour. Index 0 is
// left out, so black gives 7.
short CGmDxf::nearestAcadColor(short r, short g, short b) {
  short nearest = 1;
  int least = INT32_MAX;
  for (short index = 1; index < kColorCount && least > 0; ++index) {
    const Rgb& color = kPalette[index];
    const int difference = std::max({std::abs(color.r - r), std::abs(color.g - g), std::abs(color.b - b)});
    if (difference >= least) continue;
    nearest = index;
    least = difference;
  }
  return nearest;
}
