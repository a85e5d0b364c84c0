// An STP entry, read into databases of both versions and id kinds and written again.

#include <vector>

#include "tests/support/product_dictionary.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace tervane;
  static test::Products databases[] = {test::Products(db::kVersionZb4), test::Products(db::kVersionZb3, 0)};
  const std::vector<WideChar> text(data, data + size);
  for (test::Products& products : databases) {
    CWsz reason;
    CWszArray lines;
    const bool read = products.db.readStp(text.data(), static_cast<int32_t>(size), reason, size % 2 == 0);
    if (read != reason.isEmpty() || (read && !products.db.writeStp(lines))) __builtin_trap();
  }
  return 0;
}
