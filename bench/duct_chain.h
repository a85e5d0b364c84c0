#pragma once

#include "examples/authoring/model_builder.h"

namespace tervane::bench {

/// A model of `count` ducts of length L, each placed on the end of the one before, turning at every joint.
inline authoring::Bytes ductChain(int count) {
  constexpr authoring::Xyz kDirections[] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  authoring::ModelBuilder model("Duct chain");
  model.parameter("L", 1000);
  const authoring::Record* last = nullptr;
  for (int i = 0; i < count; ++i) {
    const authoring::Record& duct = model.element("CY")
                                        .at({}, kDirections[i % 3])
                                        .number(1308, 200)
                                        .text(1513, "L")
                                        .color({170, 175, 180});
    if (last != nullptr) model.place({duct, 0}, {*last, 1});
    last = &duct;
  }
  return model.stream();
}

}  // namespace tervane::bench
