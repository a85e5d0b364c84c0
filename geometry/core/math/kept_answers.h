#pragma once

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <memory>
#include <type_traits>

#include "geometry/core/math/vec3.h"

namespace tervane {

/// The answers of a pure function for the last few keys that it was asked for, found by the keys' bits: a
/// key with the same bits takes the very numbers that the function would work out for it, and keys that
/// differ only in the sign of a zero or in a last bit are apart.
/// Costs nothing to make: its room is written only as answers come, so that a pass that asks for none, such
/// as a change of a model without curves, pays for none.
template <class Key, class Answer, size_t kKept = 4>
class KeptAnswers {
  static_assert(std::has_unique_object_representations_v<Key>);

 public:
  /// The answer for `key`, from `work()` if it is not kept.
  template <class Work>
  const Answer& of(const Key& key, Work&& work) {
    for (size_t i = 0; i < known_; ++i)
      if (isSame(key, slots_[i].kept.key)) return slots_[i].kept.answer;
    Kept* const fresh = std::construct_at(&slots_[next_].kept, Kept{key, work()});
    next_ = (next_ + 1) % kKept;
    known_ = std::min(known_ + 1, kKept);
    return fresh->answer;
  }

 private:
  // Word by word, which the compiler keeps inline where a comparison of the bytes would be a call.
  static bool isSame(const Key& a, const Key& b) {
    if constexpr (sizeof(Key) % sizeof(uint64_t) == 0) {
      for (size_t at = 0; at < sizeof(Key); at += sizeof(uint64_t)) {
        uint64_t wordA, wordB;
        std::memcpy(&wordA, reinterpret_cast<const unsigned char*>(&a) + at, sizeof wordA);
        std::memcpy(&wordB, reinterpret_cast<const unsigned char*>(&b) + at, sizeof wordB);
        if (wordA != wordB) return false;
      }
      return true;
    } else {
      return std::memcmp(&a, &b, sizeof(Key)) == 0;
    }
  }

  struct Kept {
    Key key;
    Answer answer;
  };
  static_assert(std::is_trivially_copyable_v<Kept> && std::is_trivially_destructible_v<Kept>);
  /// Left unwritten until an answer comes.
  union Slot {
    Slot() {}
    Kept kept;
  };

  Slot slots_[kKept];  ///< the first `known_` hold answers
  size_t known_ = 0, next_ = 0;
};

/// The bits of a vector, as the key of kept answers.
struct VectorBits {
  uint64_t x, y, z;

  static VectorBits of(Vec3 v) {
    return {std::bit_cast<uint64_t>(v.x), std::bit_cast<uint64_t>(v.y), std::bit_cast<uint64_t>(v.z)};
  }
};

}  // namespace tervane
