// A database stream. One that is accepted must be written again, and that form must be stable.

#include "tests/support/database/flat_database.h"

using namespace tervane::test;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const DbFile file(zbreadstreambuf(data, static_cast<uint32_t>(size), nullptr));
  if (!file) return 0;
  const std::string written = streamOf(file.get());
  const DbFile again(
      zbreadstreambuf(asBytes(written.data()), static_cast<uint32_t>(written.size()), nullptr));
  if (written.empty() || (again && streamOf(again.get()) != written)) __builtin_trap();
  zbsetfilter(file.get(), kTextAttribute, "", "x", 1);
  useDamagedFile(file.get());
  return 0;
}
