#pragma once

#include <cstddef>

namespace tervane::test {

/// The allocation hook while an AllocationFailure lives.
bool grantsAllocation(size_t size);

/// While it lives, allocations fail: those of the library's heap and those of its standard containers. On
/// Linux the test's own containers fail with them, so keep its scope to the call under test.
class AllocationFailure {
 public:
  enum Extent { kOnlyThatOne, kFromThenOn };

  /// Grants `granted` allocations and refuses the next.
  explicit AllocationFailure(int granted = 0, Extent extent = kFromThenOn);
  ~AllocationFailure();
  AllocationFailure(const AllocationFailure&) = delete;
  AllocationFailure& operator=(const AllocationFailure&) = delete;

  bool happened() const;
};

/// Runs `call` with its first allocation failing, then its second, and so on until a run meets no failure.
/// After each run, with memory available again, calls `check(what call returned, whether one failed)`.
template <class Call, class Check>
void failEachAllocation(Call call, Check check) {
  for (int granted = 0;; ++granted) {
    bool failed = false;
    auto result = [&] {
      const AllocationFailure failure(granted, AllocationFailure::kOnlyThatOne);
      auto returned = call();
      failed = failure.happened();
      return returned;
    }();
    check(result, failed);
    if (!failed) return;
  }
}

}  // namespace tervane::test
