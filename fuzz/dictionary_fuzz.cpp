// A dictionary file, and then everything that relies on what it defines.

#include <algorithm>

#include "tervane/database.h"
#include "tests/support/temp_folder.h"

// Feeds a dictionary that was read without error to its parsers and printers, then to a database
// opened on it, and has the saved record written as STP and XML lines. Results go unchecked.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const tervane::test::TempFolder folder;
  const tervane::test::TestPath path = folder.file("input.ddz");
  path.write({reinterpret_cast<const char*>(data), size});
  CZbDdz dictionary;
  if (dictionary.readDdzFile(path.wide.c_str()) != 0) return 0;

  CZbase db;
  // The numeric id is tried first, the text id only when that is refused.
  if (db.openDatabaseDdz(dictionary.handle(), nullptr, true) && !db.createRec("A0", 1u))
    db.createRec("A0", "1");
  CWsz text;
  for (int i = 0; i < dictionary.nAtt(); ++i) {
    const int16_t attId = dictionary.attDef()[i].attId;
    CByteBuffer item;
    // Starting at -1, the body runs even for a count of 0.
    for (int16_t member = -1; member < std::min<int>(dictionary.recMemberCount(attId), 8); ++member) {
      int16_t err;
      dictionary.sscanAtt(WIDE("1.2.3"), attId, member, item, err);
      dictionary.printAtt(item, attId, member, text);
    }
    if (item.dataLen() > 0) db.setBinary(attId, item.data(), static_cast<int16_t>(item.dataLen()));
  }
  CWszArray lines;
  db.saveRec();
  db.writeStp(lines);
  db.writeXml(lines);
  return 0;
}
