// The other process in the tests of database locks: database_peer read|update DATABASE ANSWER_FILE.
// It answers with a status and then dies without closing anything; an update saves and flushes first.

#include <cstdlib>
#include <fstream>

#include "tests/support/database/flat_database.h"
#include "tests/support/user/hooks.h"

using namespace tervane::test;

int main(int argc, char** argv) {
  if (argc != 4) return EXIT_FAILURE;
  const Hook clock = stopClock();
  const bool updates = std::string_view(argv[1]) == "update";
  FlatDatabase db({}, argv[2], FlatDatabase::kAttach);
  int16_t status = updates ? zbbeginquickupdate(db) : zbbeginquickread(db);
  if (updates && status == 0) {
    for (uint32_t id = 0; id < 100 && status == 0; ++id) status = saveText(db, id, "from the peer");
    if (status == 0) status = zbflush(db);
  }
  std::ofstream(argv[3]) << status;
  std::_Exit(EXIT_SUCCESS);
}
