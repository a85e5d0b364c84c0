// CZbase as a whole.

#include "tervane/database/database.h"
#include "managed/bridge/bridge.h"

// Forwards the work on a database as a whole: opening and closing it, locking it, and moving its
// contents to and from files, buffers and other databases. The same object serves the functions
// for records and values, so it has to outlive the work on them. Where a getter can fail, the
// value comes back through a reference beside a bool. The cause of a failure is asked for in a
// separate call, with `tvb_zb_getLastError` or `tvb_zb_getLastErrorText`.
TERVANE_BRIDGE_LIFETIME(tvb_zb, CZbase)
TERVANE_BRIDGE bool tvb_zb_openDatabase(CZbase& self, const WideChar* ddzPath, const WideChar* dbPath,
                                        bool create) {
  return self.openDatabase(ddzPath, dbPath, create);
}
TERVANE_BRIDGE bool tvb_zb_closeDatabase(CZbase& self) { return self.closeDatabase(); }
TERVANE_BRIDGE bool tvb_zb_createFile(CZbase& self) { return self.createFile(); }
TERVANE_BRIDGE bool tvb_zb_isFileOpen(CZbase& self) { return self.isFileOpen(); }
TERVANE_BRIDGE bool tvb_zb_lockForRead(CZbase& self) { return self.lockForRead(); }
TERVANE_BRIDGE bool tvb_zb_lockForUpdate(CZbase& self) { return self.lockForUpdate(); }
TERVANE_BRIDGE bool tvb_zb_endLock(CZbase& self) { return self.endLock(); }
TERVANE_BRIDGE int16_t tvb_zb_ZbaseVersionNmb(CZbase& self) { return self.ZbaseVersionNmb(); }
TERVANE_BRIDGE bool tvb_zb_getNmbOfRecs(CZbase& self, int32_t& nRecs) { return self.getNmbOfRecs(nRecs); }
TERVANE_BRIDGE bool tvb_zb_getUpdateVersionId(CZbase& self, int32_t& verId) {
  return self.getUpdateVersionId(verId);
}
TERVANE_BRIDGE bool tvb_zb_setUpdateVersionId(CZbase& self, int32_t verId) {
  return self.setUpdateVersionId(verId);
}
TERVANE_BRIDGE bool tvb_zb_getDdzUpdateVersionId(CZbase& self, int32_t& verId) {
  return self.getDdzUpdateVersionId(verId);
}
// The size is in bytes, not characters: a buffer for 260 UTF-16 units is passed as 520.
TERVANE_BRIDGE bool tvb_zb_getFileName(CZbase& self, WideChar* buffer, int32_t bufferBytes) {
  return self.getFileName(buffer, bufferBytes);
}
TERVANE_BRIDGE bool tvb_zb_mergeUserDataInfo(CZbase& self, CZbase& other) {
  return self.mergeUserDataInfo(other);
}
TERVANE_BRIDGE bool tvb_zb_copyAllDataFrom(CZbase& self, CZbase& other) {
  return self.copyAllDataFrom(other);
}
TERVANE_BRIDGE int32_t tvb_zb_charsetId(CZbase& self, int16_t attId) { return self.charsetId(attId); }
TERVANE_BRIDGE bool tvb_zb_readStreamFile(CZbase& self, const WideChar* fileName) {
  return self.readStreamFile(fileName);
}
TERVANE_BRIDGE bool tvb_zb_writeStreamFile(CZbase& self, const WideChar* fileName) {
  return self.writeStreamFile(fileName);
}
// The buffer is const here, being the source; `tvb_zb_writeStreamBuffer` takes it writable, as the
// target.
TERVANE_BRIDGE bool tvb_zb_readStreamBuffer(CZbase& self, const CZbStreamBuffer& buffer) {
  return self.readStreamBuffer(buffer);
}
TERVANE_BRIDGE bool tvb_zb_writeStreamBuffer(CZbase& self, CZbStreamBuffer& buffer) {
  return self.writeStreamBuffer(buffer);
}
TERVANE_BRIDGE int16_t tvb_zb_getLastError(CZbase& self) { return self.getLastError(); }
// Has a name of its own because two functions with C linkage cannot share one; the `CWsz` argument
// picks the other overload of `getLastError`.
TERVANE_BRIDGE int16_t tvb_zb_getLastErrorText(CZbase& self, CWsz& text) { return self.getLastError(text); }
