// The members of CZbase for the values of the current record.

#include "managed/bridge/bridge.h"
#include "tervane/database/database.h"
#include "tervane/database/dictionary_functions.h"

// Reads and writes the attributes of the current record, each addressed by its attribute id, with
// separate functions for each type of value. A record has to be current first, which the functions
// for whole records see to. Single values come back through a reference, arrays and texts in a
// container that the caller has created. The bool has to be checked before such a result is used.
TERVANE_BRIDGE bool tvb_zb_getByte(CZbase& self, int16_t attId, uint8_t& value) {
  return self.getByte(attId, value);
}
TERVANE_BRIDGE bool tvb_zb_setByte(CZbase& self, int16_t attId, uint8_t value) {
  return self.setByte(attId, value);
}
// The caller cannot know the size beforehand, so the array getters fill a container. The numeric
// setters need none: a managed array has a known length and crosses as a pointer and a count.
TERVANE_BRIDGE bool tvb_zb_getByteArray(CZbase& self, int16_t attId, CByteBuffer& items) {
  return self.getByteArray(attId, items);
}
TERVANE_BRIDGE bool tvb_zb_setByteArray(CZbase& self, int16_t attId, const uint8_t* items, int32_t count) {
  return self.setByteArray(attId, items, count);
}
TERVANE_BRIDGE bool tvb_zb_getShort(CZbase& self, int16_t attId, int16_t& value) {
  return self.getShort(attId, value);
}
TERVANE_BRIDGE bool tvb_zb_setShort(CZbase& self, int16_t attId, int16_t value) {
  return self.setShort(attId, value);
}
TERVANE_BRIDGE bool tvb_zb_getShortArray(CZbase& self, int16_t attId, CInt16Array& items) {
  return self.getShortArray(attId, items);
}
// `count` is in items, not bytes: three shorts are passed as 3, although they take 6 bytes.
TERVANE_BRIDGE bool tvb_zb_setShortArray(CZbase& self, int16_t attId, const int16_t* items, int32_t count) {
  return self.setShortArray(attId, items, count);
}
TERVANE_BRIDGE bool tvb_zb_getLong(CZbase& self, int16_t attId, int32_t& value) {
  return self.getLong(attId, value);
}
TERVANE_BRIDGE bool tvb_zb_setLong(CZbase& self, int16_t attId, int32_t value) {
  return self.setLong(attId, value);
}
TERVANE_BRIDGE bool tvb_zb_getLongArray(CZbase& self, int16_t attId, CInt32Array& items) {
  return self.getLongArray(attId, items);
}
TERVANE_BRIDGE bool tvb_zb_setLongArray(CZbase& self, int16_t attId, const int32_t* items, int32_t count) {
  return self.setLongArray(attId, items, count);
}
TERVANE_BRIDGE bool tvb_zb_getFloat(CZbase& self, int16_t attId, float& value) {
  return self.getFloat(attId, value);
}
TERVANE_BRIDGE bool tvb_zb_setFloat(CZbase& self, int16_t attId, float value) {
  return self.setFloat(attId, value);
}
TERVANE_BRIDGE bool tvb_zb_getFloatArray(CZbase& self, int16_t attId, CFloatArray& items) {
  return self.getFloatArray(attId, items);
}
TERVANE_BRIDGE bool tvb_zb_setFloatArray(CZbase& self, int16_t attId, const float* items, int32_t count) {
  return self.setFloatArray(attId, items, count);
}
TERVANE_BRIDGE bool tvb_zb_getDouble(CZbase& self, int16_t attId, double& value) {
  return self.getDouble(attId, value);
}
TERVANE_BRIDGE bool tvb_zb_setDouble(CZbase& self, int16_t attId, double value) {
  return self.setDouble(attId, value);
}
TERVANE_BRIDGE bool tvb_zb_getDoubleArray(CZbase& self, int16_t attId, CDoubleArray& items) {
  return self.getDoubleArray(attId, items);
}
TERVANE_BRIDGE bool tvb_zb_setDoubleArray(CZbase& self, int16_t attId, const double* items, int32_t count) {
  return self.setDoubleArray(attId, items, count);
}
TERVANE_BRIDGE bool tvb_zb_getWsz(CZbase& self, int16_t attId, CWsz& text) {
  return self.getWsz(attId, text);
}
TERVANE_BRIDGE bool tvb_zb_setWsz(CZbase& self, int16_t attId, const WideChar* str) {
  return self.setWsz(attId, str);
}
TERVANE_BRIDGE bool tvb_zb_getWszArray(CZbase& self, int16_t attId, CWszArray& lines, int32_t lineLength) {
  return self.getWszArray(attId, lines, lineLength);
}
// A list of texts is no flat block of memory, so unlike the numeric setters this one takes a
// container, which `tvb_strings_append` fills.
TERVANE_BRIDGE bool tvb_zb_setWszArray(CZbase& self, int16_t attId, const CWszArray& lines) {
  return self.setWszArray(attId, lines);
}
TERVANE_BRIDGE bool tvb_zb_getNmbOfAttItems(CZbase& self, int16_t attId, int32_t& nItems) {
  return self.getNmbOfAttItems(attId, nItems);
}
TERVANE_BRIDGE bool tvb_zb_getAttributeInfo(CZbase& self, CZbAttributeInfo& info) {
  return self.getAttributeInfo(info);
}
TERVANE_BRIDGE bool tvb_zb_removeAttribute(CZbase& self, int16_t attId) {
  return self.removeAttribute(attId);
}
TERVANE_BRIDGE bool tvb_zb_removeAllAttributes(CZbase& self) { return self.removeAllAttributes(); }
TERVANE_BRIDGE bool tvb_zb_getBinary(CZbase& self, int16_t attId, CByteBuffer& bytes) {
  return self.getBinary(attId, bytes);
}
// Gives the bytes and the number of items, but not the size of one; `tvb_zb_itemSize` supplies
// that for splitting the block.
TERVANE_BRIDGE bool tvb_zb_getBinaryArray(CZbase& self, int16_t attId, CByteBuffer& bytes, int32_t& count) {
  return self.getBinaryArray(attId, bytes, count);
}
// The pointer has no type, so the size of the block follows only from the two numbers: three items
// of 8 bytes need 24 bytes behind `bytes`.
TERVANE_BRIDGE bool tvb_zb_setBinaryArray(CZbase& self, int16_t attId, const void* bytes, int32_t count,
                                          int16_t itemSize) {
  return self.setBinaryArray(attId, bytes, count, itemSize);
}
// Not a member call like the others here: the size is looked up by attribute id through the
// dictionary handle that the database object gives, so no value of a record is passed.
TERVANE_BRIDGE int16_t tvb_zb_itemSize(CZbase& self, int16_t attId) {
  return ddz_attitemsize(self.hDdz(), attId);
}
