// The overloads of CZbase that differ only in the forms of their ids.

#include "database/api/classes/id_arguments.h"
#include "tervane/database/database.h"

bool CZbase::createRec(const char* classId, const char* objId) { return create(classId, objId); }
bool CZbase::createRec(uint32_t classId, const char* objId) { return create(classId, objId); }
bool CZbase::createRec(const char* classId, const WideChar* objId) { return create(classId, objId); }
bool CZbase::createRec(uint32_t classId, const WideChar* objId) { return create(classId, objId); }
bool CZbase::createRec(const char* classId, uint32_t objId) { return create(classId, objId); }
bool CZbase::createRec(uint32_t classId, uint32_t objId) { return create(classId, objId); }

bool CZbase::deleteRec(const char* classId, const char* objId) { return remove(classId, objId); }
bool CZbase::deleteRec(uint32_t classId, const char* objId) { return remove(classId, objId); }
bool CZbase::deleteRec(const char* classId, const WideChar* objId) { return remove(classId, objId); }
bool CZbase::deleteRec(uint32_t classId, const WideChar* objId) { return remove(classId, objId); }
bool CZbase::deleteRec(const char* classId, uint32_t objId) { return remove(classId, objId); }
bool CZbase::deleteRec(uint32_t classId, uint32_t objId) { return remove(classId, objId); }

bool CZbase::existRec(const char* classId, const char* objId) { return exists(classId, objId); }
bool CZbase::existRec(uint32_t classId, const char* objId) { return exists(classId, objId); }
bool CZbase::existRec(const char* classId, const WideChar* objId) { return exists(classId, objId); }
bool CZbase::existRec(uint32_t classId, const WideChar* objId) { return exists(classId, objId); }
bool CZbase::existRec(const char* classId, uint32_t objId) { return exists(classId, objId); }
bool CZbase::existRec(uint32_t classId, uint32_t objId) { return exists(classId, objId); }

bool CZbase::fetchEqualRec(const char* classId, const char* objId) { return find(classId, objId, false); }
bool CZbase::fetchEqualRec(uint32_t classId, const char* objId) { return find(classId, objId, false); }
bool CZbase::fetchEqualRec(const char* classId, const WideChar* objId) { return find(classId, objId, false); }
bool CZbase::fetchEqualRec(uint32_t classId, const WideChar* objId) { return find(classId, objId, false); }
bool CZbase::fetchEqualRec(const char* classId, uint32_t objId) { return find(classId, objId, false); }
bool CZbase::fetchEqualRec(uint32_t classId, uint32_t objId) { return find(classId, objId, false); }

bool CZbase::fetchEqualOrNextRec(const char* classId, const char* objId) {
  return find(classId, objId, true);
}
bool CZbase::fetchEqualOrNextRec(uint32_t classId, const char* objId) { return find(classId, objId, true); }
bool CZbase::fetchEqualOrNextRec(const char* classId, const WideChar* objId) {
  return find(classId, objId, true);
}
bool CZbase::fetchEqualOrNextRec(uint32_t classId, const WideChar* objId) {
  return find(classId, objId, true);
}
bool CZbase::fetchEqualOrNextRec(const char* classId, uint32_t objId) { return find(classId, objId, true); }
bool CZbase::fetchEqualOrNextRec(uint32_t classId, uint32_t objId) { return find(classId, objId, true); }

bool CZbase::setId(const char* classId, const char* objId) { return changeId(classId, objId); }
bool CZbase::setId(uint32_t classId, const char* objId) { return changeId(classId, objId); }
bool CZbase::setId(const char* classId, const WideChar* objId) { return changeId(classId, objId); }
bool CZbase::setId(uint32_t classId, const WideChar* objId) { return changeId(classId, objId); }
bool CZbase::setId(const char* classId, uint32_t objId) { return changeId(classId, objId); }
bool CZbase::setId(uint32_t classId, uint32_t objId) { return changeId(classId, objId); }

bool CZbase::setClassId(const char* classId) { return changeId(classId, {}); }
bool CZbase::setClassId(uint32_t classId) { return changeId(classId, {}); }
bool CZbase::setObjId(const char* objId) { return changeId({}, objId); }
bool CZbase::setObjId(const WideChar* objId) { return changeId({}, objId); }
bool CZbase::setObjId(uint32_t objId) { return changeId({}, objId); }
