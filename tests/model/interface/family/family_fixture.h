#pragma once

// What the family tests share: a family built from an authored product, and its text listing.

#include <gtest/gtest.h>

#include <string>

#include "examples/authoring/solids.h"
#include "tervane/foundation/string_array.h"
#include "tervane/model/family_model.h"
#include "tervane/model/model_class.h"
#include "tests/support/product.h"

namespace tervane::test {

/// A wide text of plain ASCII, as 8-bit text.
inline std::string narrow(const WideChar* text) {
  std::string result;
  while (*text != 0) result += static_cast<char>(*text++);
  return result;
}

/// The listing's lines, each followed by '|'.
inline std::string dumpOf(const CZmodelRfa& family) {
  CWszArray lines;
  family.sprintTo(lines);
  std::string text;
  for (int i = 0; i < lines.length(); ++i) text += narrow(lines.wszAt(i)) + "|";
  return text;
}

/// A product read from its model and built into a family with `flags`.
struct Built {
  CZmodel model;
  CZmodelRfa family;
  int error = 1;

  explicit Built(const authoring::ModelBuilder& builder, int flags = 0) {
    const authoring::Bytes stream = builder.stream();
    short readError = 0;
    EXPECT_TRUE(model.readStream(nullptr, stream.data(), static_cast<int32_t>(stream.size()), readError));
    const bool built = family.build(model, flags, error);
    EXPECT_EQ(built, error == 0);
  }
};

/// Marks an element as present in the family's detail mode.
inline authoring::Record& inFamily(authoring::Record& element) { return element.number(1159, 4); }

}  // namespace tervane::test
