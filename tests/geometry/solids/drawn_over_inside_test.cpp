#include <gtest/gtest.h>

#include <type_traits>

#include "geometry/solids/hiding/shadow_face.h"

namespace tervane::test {
namespace {

// The test refers to what it was made of, so it asks that thing each time, and cannot be made of a
// temporary, which would be gone by the time the test is asked.
TEST(DrawnOverTest, AsksTheTestItRefersToAndTakesNoTemporary) {
  int asked = 0;
  const auto above = [&](Vec3 from, Vec3 to) {
    ++asked;
    return from.z + to.z > 0;
  };
  using Above = decltype(above);
  const DrawnOverTest isDrawn = above;
  const DrawnOverTest copy = isDrawn;
  EXPECT_TRUE(isDrawn({0, 0, 1}, {1, 0, 1}));
  EXPECT_FALSE(copy({0, 0, -1}, {1, 0, -1}));
  EXPECT_EQ(asked, 2);

  EXPECT_TRUE((std::is_constructible_v<DrawnOverTest, const Above&>));
  EXPECT_TRUE((std::is_constructible_v<DrawnOverTest, Above&>));
  EXPECT_FALSE((std::is_constructible_v<DrawnOverTest, Above>));
  EXPECT_FALSE((std::is_constructible_v<DrawnOverTest, const Above&&>));
  EXPECT_TRUE((std::is_constructible_v<DrawnOverTest, DrawnOverTest>));
}

}  // namespace
}  // namespace tervane::test
