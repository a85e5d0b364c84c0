#pragma once

// Product models in tests: authored with the model builder, driven through the exported interface.

#include "examples/authoring/model_builder.h"
#include "tervane/model/model_functions.h"
#include "tests/support/solids.h"

namespace tervane::test {

using authoring::ModelBuilder;

/// A model that has been read, and not yet updated.
class Product {
 public:
  explicit Product(const authoring::Bytes& stream)
      : model_(zm_read_streambuf(nullptr, stream.data(), static_cast<uint32_t>(stream.size()), &error_)) {}
  explicit Product(const ModelBuilder& builder) : Product(builder.stream()) {}
  Product(const Product&) = delete;
  ~Product() { zm_release(model_); }

  operator zmodel_datatype*() const { return model_; }
  int error() const { return static_cast<int16_t>(error_); }

  /// Updates the model first.
  OwnedModel picture() const {
    OwnedModel picture;
    EXPECT_EQ(zm_update(model_), 0);
    EXPECT_EQ(zm_create_pic(model_, &picture), 0);
    return picture;
  }

 private:
  uint16_t error_ = 0;
  zmodel_datatype* model_;
};

/// The payloads of all the nodes of one kind, in the picture's order.
inline std::vector<Vec3> payloadsOf(const gm_model& picture, uint16_t kind) {
  std::vector<Vec3> payloads;
  for (const gm_node& node : nodesOf(picture)) {
    if (node.kind == kind) payloads.push_back(vectorOf(node));
  }
  return payloads;
}

/// Whether the two lists hold the same points, in any order.
inline testing::AssertionResult areSamePoints(std::vector<Vec3> actual, const std::vector<Vec3>& expected,
                                              double tolerance = 1e-3) {
  for (const Vec3 point : expected) {
    const auto found = std::find_if(actual.begin(), actual.end(),
                                    [&](Vec3 other) { return length(other - point) <= tolerance; });
    if (found == actual.end())
      return testing::AssertionFailure() << point << " is not among " << testing::PrintToString(actual);
    actual.erase(found);
  }
  if (actual.empty()) return testing::AssertionSuccess();
  return testing::AssertionFailure() << "unexpected " << testing::PrintToString(actual);
}

/// Where a handle point of an element ends up, found by placing a ball on it in a copy of the model.
inline Vec3 handlePointOf(ModelBuilder model, const authoring::Record& element, int number) {
  constexpr double kMarkerRadius = 0.125;
  const authoring::Record& marker = model.element("BA").at({}).number(1306, kMarkerRadius);
  model.place({marker}, {element, number});
  const OwnedModel picture = Product(model).picture();
  for (int i = 0; i + 1 < picture.count; ++i) {
    if (picture.nodes[i].kind == GMNODE_BALL_P && picture.nodes[i + 1].x == kMarkerRadius)
      return vectorOf(picture.nodes[i]);
  }
  ADD_FAILURE() << "no marker in the picture";
  return {};
}

}  // namespace tervane::test
