// The members of CZbase for whole records.

#include "managed/bridge/bridge.h"
#include "tervane/database/database.h"

// Creates, finds, walks, filters, copies and deletes records. The functions without an id or class
// work on the record or filters that the `CZbase` object holds at that moment, so a call depends
// on those made before it on the same object. An object id may be a number or a text; since C
// linkage allows no overloads, the text form has the suffix `Text`, and the parameter's type picks
// the native overload. Class ids and filter operators cross as narrow `char` strings, unlike the
// UTF-16 texts, and the managed declarations have to marshal them so.
TERVANE_BRIDGE bool tvb_zb_createRec(CZbase& self, const char* classId, uint32_t objId) {
  return self.createRec(classId, objId);
}
TERVANE_BRIDGE bool tvb_zb_createRecText(CZbase& self, const char* classId, const WideChar* objId) {
  return self.createRec(classId, objId);
}
TERVANE_BRIDGE bool tvb_zb_deleteRec(CZbase& self, const char* classId, uint32_t objId) {
  return self.deleteRec(classId, objId);
}
TERVANE_BRIDGE bool tvb_zb_deleteRecText(CZbase& self, const char* classId, const WideChar* objId) {
  return self.deleteRec(classId, objId);
}
TERVANE_BRIDGE bool tvb_zb_existRec(CZbase& self, const char* classId, uint32_t objId) {
  return self.existRec(classId, objId);
}
TERVANE_BRIDGE bool tvb_zb_existRecText(CZbase& self, const char* classId, const WideChar* objId) {
  return self.existRec(classId, objId);
}
TERVANE_BRIDGE bool tvb_zb_fetchEqualRec(CZbase& self, const char* classId, uint32_t objId) {
  return self.fetchEqualRec(classId, objId);
}
TERVANE_BRIDGE bool tvb_zb_fetchEqualRecText(CZbase& self, const char* classId, const WideChar* objId) {
  return self.fetchEqualRec(classId, objId);
}
// May land on another id than the one asked for; `tvb_zb_getObjId` tells which record it is.
TERVANE_BRIDGE bool tvb_zb_fetchEqualOrNextRec(CZbase& self, const char* classId, uint32_t objId) {
  return self.fetchEqualOrNextRec(classId, objId);
}
TERVANE_BRIDGE bool tvb_zb_fetchEqualOrNextRecText(CZbase& self, const char* classId, const WideChar* objId) {
  return self.fetchEqualOrNextRec(classId, objId);
}
TERVANE_BRIDGE bool tvb_zb_saveRec(CZbase& self) { return self.saveRec(); }
TERVANE_BRIDGE bool tvb_zb_fetchFirstRec(CZbase& self) { return self.fetchFirstRec(); }
TERVANE_BRIDGE bool tvb_zb_fetchNextRec(CZbase& self) { return self.fetchNextRec(); }
TERVANE_BRIDGE bool tvb_zb_fetchPrevRec(CZbase& self) { return self.fetchPrevRec(); }
TERVANE_BRIDGE bool tvb_zb_fetchLastRec(CZbase& self) { return self.fetchLastRec(); }
TERVANE_BRIDGE bool tvb_zb_fetchFirstMember(CZbase& self, const char* classId) {
  return self.fetchFirstMember(classId);
}
TERVANE_BRIDGE bool tvb_zb_fetchLastMember(CZbase& self, const char* classId) {
  return self.fetchLastMember(classId);
}
TERVANE_BRIDGE bool tvb_zb_fetchNextMember(CZbase& self) { return self.fetchNextMember(); }
TERVANE_BRIDGE bool tvb_zb_fetchPrevMember(CZbase& self) { return self.fetchPrevMember(); }
TERVANE_BRIDGE bool tvb_zb_isRecMember(CZbase& self, const char* classId) {
  return self.isRecMember(classId);
}
// No size crosses with `classId`, so the caller's buffer must already be large enough for what the
// member writes.
TERVANE_BRIDGE bool tvb_zb_getClassId(CZbase& self, char* classId) { return self.getClassId(classId); }
TERVANE_BRIDGE bool tvb_zb_sClassIdToDw(CZbase& self, const char* text, uint32_t& classId) {
  return self.sClassIdToDw(text, classId);
}
TERVANE_BRIDGE bool tvb_zb_setClassId(CZbase& self, const char* classId) { return self.setClassId(classId); }
TERVANE_BRIDGE bool tvb_zb_getObjId(CZbase& self, uint32_t& objId) { return self.getObjId(objId); }
TERVANE_BRIDGE bool tvb_zb_getObjIdText(CZbase& self, CWsz& objId) { return self.getObjId(objId); }
TERVANE_BRIDGE bool tvb_zb_setObjId(CZbase& self, uint32_t objId) { return self.setObjId(objId); }
TERVANE_BRIDGE bool tvb_zb_setObjIdText(CZbase& self, const WideChar* objId) { return self.setObjId(objId); }
// In the five filter functions the type of `cmpValue` alone picks the `setFilter` overload.
// Changing that type here would call a different overload, with no change to be seen in the call
// itself.
TERVANE_BRIDGE bool tvb_zb_setFilterText(CZbase& self, int16_t attId, const char* op,
                                         const WideChar* cmpValue) {
  return self.setFilter(attId, op, cmpValue);
}
TERVANE_BRIDGE bool tvb_zb_setFilterDouble(CZbase& self, int16_t attId, const char* op, double cmpValue) {
  return self.setFilter(attId, op, cmpValue);
}
// Kept apart from the double form because widening changes what is compared: 0.1f as a double is
// about 0.1000000015, which is not equal to 0.1.
TERVANE_BRIDGE bool tvb_zb_setFilterFloat(CZbase& self, int16_t attId, const char* op, float cmpValue) {
  return self.setFilter(attId, op, cmpValue);
}
TERVANE_BRIDGE bool tvb_zb_setFilterLong(CZbase& self, int16_t attId, const char* op, int32_t cmpValue) {
  return self.setFilter(attId, op, cmpValue);
}
TERVANE_BRIDGE bool tvb_zb_setFilterShort(CZbase& self, int16_t attId, const char* op, int16_t cmpValue) {
  return self.setFilter(attId, op, cmpValue);
}
TERVANE_BRIDGE void tvb_zb_resetFilters(CZbase& self) { self.resetFilters(); }
TERVANE_BRIDGE bool tvb_zb_cloneCurrentRecFrom(CZbase& self, CZbase& other, bool withAttachment) {
  return self.cloneCurrentRecFrom(other, withAttachment);
}
TERVANE_BRIDGE bool tvb_zb_copyRecTo(CZbase& self, CZbRec& rec) { return self.copyRecTo(rec); }
TERVANE_BRIDGE bool tvb_zb_copyRecFrom(CZbase& self, const CZbRec& other) { return self.copyRecFrom(other); }
// Compares the database object's own record directly, with no need to copy it into a second
// `CZbRec` for `tvb_rec_isEqualTo`.
TERVANE_BRIDGE bool tvb_zb_isRecEqualTo(CZbase& self, const CZbRec& other) {
  return self.isRecEqualTo(other);
}
// The length is unsigned, while `tvb_bytes_dataLen` is signed, so the two can agree only up to
// 2,147,483,647 bytes.
TERVANE_BRIDGE bool tvb_zb_getAttachmentLength(CZbase& self, uint32_t& length) {
  return self.getAttachmentLength(length);
}
TERVANE_BRIDGE bool tvb_zb_getAttachment(CZbase& self, CByteBuffer& bytes) {
  return self.getAttachment(bytes);
}
// Bytes come out in a `CByteBuffer` but go in from a `CZbStreamBuffer`, which is taken apart here
// into the pointer and length that the member wants. The two containers are not interchangeable,
// although both cross as plain pointers.
TERVANE_BRIDGE bool tvb_zb_setAttachment(CZbase& self, const CZbStreamBuffer& bytes) {
  return self.setAttachment(bytes.data(), bytes.length());
}
TERVANE_BRIDGE bool tvb_zb_removeAttachment(CZbase& self) { return self.removeAttachment(); }
