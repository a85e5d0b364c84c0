/*
 * Builds coordinate systems and viewing eyes from vectors, and converts them to and from their
 * flat forms. The heart is invertMatrix(), a Gauss-Jordan elimination that Frame::inverse()
 * reaches by way of the matrix form. In that form the first three columns are the axes and the
 * fourth is the origin.
 */
#include "geometry/core/math/frame.h"

#include <array>
#include <utility>

namespace tervane {
namespace {

constexpr int kOrder = 4;
constexpr double kNoPivot = 1e-10;

// A row of the matrix beside the same row of what becomes its inverse.
using WideRow = std::array<double, 2 * kOrder>;
using WideMatrix = std::array<WideRow, kOrder>;

bool bringUpPivot(WideMatrix& rows, int column) {
  if (std::abs(rows[column][column]) >= kNoPivot) return true;
  // Rows above `column` have already served as pivots, so swapping one of them in would undo their
  // finished columns.
  for (int row = column + 1; row < kOrder; ++row) {
    if (std::abs(rows[row][column]) > kNoPivot) {
      std::swap(rows[row], rows[column]);
      return true;
    }
  }
  return false;
}

void eliminate(WideMatrix& rows, int column) {
  WideRow& pivotRow = rows[column];
  // Taken before the loop, which overwrites the pivot itself with 1.
  const double scale = 1 / pivotRow[column];
  for (double& entry : pivotRow) entry *= scale;
  for (WideRow& row : rows) {
    // A copy, because the subtraction below turns row[column] into 0 on the way and the later
    // entries still need the old value.
    const double factor = row[column];
    if (&row == &pivotRow || std::abs(factor) <= kNoPivot) continue;
    for (size_t i = 0; i < row.size(); ++i) row[i] -= pivotRow[i] * factor;
  }
}

// The product of two short axes is too small for unitCross(), although they are far from parallel.
Vec3 thirdAxis(Vec3 a, Vec3 b) {
  const bool tiny = lengthSquared(cross(a, b)) < kNoLengthSquared;
  return tiny ? unitCross(normalized(a), normalized(b)) : unitCross(a, b);
}

}  // namespace

bool invertMatrix(const gm_cs matrix, gm_cs out) {
  WideMatrix rows{};
  for (int row = 0; row < kOrder; ++row) {
    std::copy_n(matrix[row], kOrder, rows[row].begin());
    // The right half starts as the identity and goes through the same row steps as the left, so it
    // holds the inverse once the left half has become the identity.
    rows[row][kOrder + row] = 1;
  }
  for (int column = 0; column < kOrder; ++column) {
    if (!bringUpPivot(rows, column)) return false;
    eliminate(rows, column);
  }
  // `out` is written only here, after the last read of `matrix`, which lets Frame::inverse() pass
  // one array as both.
  for (int row = 0; row < kOrder; ++row) std::copy_n(rows[row].begin() + kOrder, kOrder, out[row]);
  return true;
}

Frame Frame::from(const gm_cs cs) {
  const auto column = [cs](int c) { return Vec3{cs[0][c], cs[1][c], cs[2][c]}; };
  return {column(3), column(0), column(1), column(2)};
}

void Frame::storeTo(gm_cs cs) const {
  const gm_cs matrix = {
      {x.x, y.x, z.x, origin.x}, {x.y, y.y, z.y, origin.y}, {x.z, y.z, z.z, origin.z}, {0, 0, 0, 1}};
  for (int row = 0; row < kOrder; ++row) std::copy_n(matrix[row], kOrder, cs[row]);
}

Frame Frame::fromXy(Vec3 origin, Vec3 x, Vec3 y) {
  // The given axes keep their directions, so axes that are not perpendicular give a skewed frame.
  // The three variants pass their axes in cyclic order, xy, yz or zx, which keeps the result
  // right-handed.
  return {origin, normalized(x), normalized(y), thirdAxis(x, y)};
}
Frame Frame::fromYz(Vec3 origin, Vec3 y, Vec3 z) {
  return {origin, thirdAxis(y, z), normalized(y), normalized(z)};
}
Frame Frame::fromZx(Vec3 origin, Vec3 z, Vec3 x) {
  return {origin, normalized(x), thirdAxis(z, x), normalized(z)};
}

Frame Frame::fromXyz(Vec3 origin, Vec3 x, Vec3 y, Vec3 z) {
  return {origin, normalized(x), normalized(y), normalized(z)};
}

std::optional<Frame> Frame::inverse() const {
  gm_cs matrix;
  storeTo(matrix);
  if (!invertMatrix(matrix, matrix)) return std::nullopt;
  return from(matrix);
}

Eye Eye::looking(Vec3 direction, std::optional<Vec3> up) {
  const Vec3 ahead = normalized(direction);
  // Not unit when `up` leans towards the view, which does no harm: it only feeds unitCross(), and
  // fromYz() works out the X axis anew. Looking along (0, 0, -1) with up (0, 1, 0) gives right (1,
  // 0, 0) and trueUp (0, 1, 0).
  const Vec3 right = cross(up ? normalized(*up) : defaultNormal(ahead), -ahead);
  const Vec3 trueUp = unitCross(-ahead, right);
  return {ahead, trueUp, Frame::fromYz(kOrigin, trueUp, -ahead)};
}

Eye Eye::from(const gm_eyeinfo& eye) {
  return {Vec3::from(eye.direction), Vec3::from(eye.up), Frame::from(eye.cs)};
}

gm_eyeinfo Eye::toEyeinfo() const {
  gm_eyeinfo eye;
  direction.storeTo(eye.direction);
  up.storeTo(eye.up);
  frame.storeTo(eye.cs);
  return eye;
}

}  // namespace tervane
