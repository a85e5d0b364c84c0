#pragma once

#include <vector>

#include "geometry/core/nodes/node_reader.h"

namespace tervane::model {

/// A surface patch as numbered vertices. A grid has them row by row, with a single one for a row that is a
/// pole; a fan is a grid of two rows whose first is the pole.
struct Patch {
  enum Form { kCurvedGrid, kFlatGrid, kFan };

  /// A triangle or a quadrilateral, by vertex numbers.
  struct Face {
    int32_t a, b, c;
    std::optional<int32_t> d;
  };

  Form form = kCurvedGrid;
  int32_t rows = 0, columns = 0;
  bool closed = false;  ///< the last column is joined to the first
  bool startPole = false, endPole = false;
  Vec3 normal;  ///< unless it is curved
  std::vector<Vec3> vertices;

  /// Moves past the run. False if that is cut short or of a type that is not exported.
  bool read(NodeReader& nodes);

  bool isPole(int32_t row) const { return (row == 0 && startPole) || (row == rows - 1 && endPole); }
  int32_t numberOf(int32_t row, int32_t column) const {
    const int32_t first = row > 0 && startPole ? (row - 1) * columns + 1 : row * columns;
    return isPole(row) ? first : first + column;
  }

  template <class Visit>
  void forEachFace(Visit&& visit) const {
    for (int32_t row = 0; row + 1 < rows; ++row) {
      for (int32_t column = 0; column < (closed ? columns : columns - 1); ++column) {
        const int32_t next = column + 1 < columns ? column + 1 : 0;
        const int32_t a = numberOf(row, column), b = numberOf(row + 1, column);
        const int32_t c = numberOf(row + 1, next), d = numberOf(row, next);
        if (isPole(row) || isPole(row + 1)) {
          visit(Face{a, b, isPole(row + 1) ? d : c, std::nullopt});
        } else {
          visit(Face{a, b, c, d});
        }
      }
    }
  }
};

}  // namespace tervane::model
