// A database file, opened by its own header, read through and changed.

#include "tests/support/database/flat_database.h"
#include "tests/support/temp_folder.h"

using namespace tervane::test;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const TempFolder folder;
  const TestPath path = folder.file("fuzzed.db");
  path.write({reinterpret_cast<const char*>(data), size});
  const DbFile file(zbopendatabasew(nullptr, path.wide.c_str(), 0, nullptr));
  if (zbbeginquickupdate(file.get()) == 0) useDamagedFile(file.get());
  return 0;
}
