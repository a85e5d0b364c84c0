#pragma once

#include <algorithm>
#include <cstdint>
#include <numeric>
#include <vector>

namespace tervane {

/// Numbers from 0 that are joined into sets. A set is known by its lowest member.
class LowestMemberSets {
 public:
  explicit LowestMemberSets(size_t count) : parents_(count) {
    std::iota(parents_.begin(), parents_.end(), 0);
  }

  uint32_t lowestWith(uint32_t member) {
    while (parents_[member] != member) {
      parents_[member] = parents_[parents_[member]];
      member = parents_[member];
    }
    return member;
  }

  void join(uint32_t a, uint32_t b) {
    a = lowestWith(a);
    b = lowestWith(b);
    parents_[std::max(a, b)] = std::min(a, b);
  }

 private:
  std::vector<uint32_t> parents_;
};

}  // namespace tervane
