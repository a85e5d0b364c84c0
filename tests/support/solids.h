#pragma once

// Measures and pictures of representations, by means that share nothing with the generators.

#include <string>
#include <vector>

#include "tervane/geometry/representations.h"
#include "tests/support/geometry.h"
#include "tests/support/picture.h"

namespace tervane::test {

using Face = std::vector<Vec3>;

gm_eyeinfo eyeLooking(Vec3 direction);

/// From the front, the top and the side, and obliquely from above and below.
inline constexpr Vec3 kViews[] = {{0, 1, 0}, {0, 0, -1}, {-1, 0, 0}, {0.5, 0.6, -0.45}, {-0.7, 0.3, 0.4}};

OwnedModel faceModelOf(const gm_model& solids, uint32_t options = GM_SEGMENTS_32);
OwnedModel meshModelOf(const gm_model& solids, uint32_t options = GM_SEGMENTS_32);
OwnedModel surfaceModelOf(const gm_model& solids, uint32_t options = GM_SEGMENTS_32);
OwnedModel edgesOf(const gm_model& solids, Vec3 view, uint32_t options = GM_SEGMENTS_32);
OwnedModel shadowOf(const gm_model& solids, Vec3 view, uint32_t options = GM_SEGMENTS_32);

/// The polygons of a model's planar faces, mesh grids, surface patches and shadow records.
std::vector<Face> facesOf(const gm_model& representation);
double areaOf(const gm_model& representation);
/// Positive if the faces of a closed surface run counter-clockwise seen from outside.
double enclosedVolume(const gm_model& representation);

/// Of the sight lines that meet the solids' faces or their shadow, the share that meets only one of the two.
double shadowMismatch(const gm_model& solids, Vec3 view, uint32_t options = GM_SEGMENTS_32);

int countOf(const gm_model& model, uint16_t kind);

struct Segment {
  Vec3 from, to;
  Linetype linetype;
};

/// The polylines, circles and arcs of an edge picture, the round ones finely divided.
std::vector<Segment> segmentsOf(const gm_model& edges);
double lengthOf(const gm_model& edges, Linetype linetype);

/// Whether every representation of the solids, cut short at every node, is built without a fault.
testing::AssertionResult survivesTruncation(const gm_model& solids);

/// Edge pictures side by side: hidden lines are red and centre lines blue.
class Sheet {
 public:
  Sheet(int columns, int rows, int cellSize = 240);

  /// Fits an edge picture into the next cell, as `view` sees it.
  void draw(const gm_model& edges, Vec3 view);
  /// A row of the solids from all kViews, hiding each other with this line type.
  void drawViews(const gm_model& solids, int16_t hidden = GM_LINETYPE_UNDRAWN,
                 uint32_t options = GM_SEGMENTS_32);

  const Picture& picture() const { return picture_; }

 private:
  Picture picture_;
  int columns_, cellSize_;
  int next_ = 0;
};

}  // namespace tervane::test
