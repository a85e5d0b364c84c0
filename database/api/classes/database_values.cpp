// The members of CZbase for values of fixed types, and for values as bytes.

#include <algorithm>

#include "database/api/classes/attribute_access.h"
#include "tervane/foundation/number_arrays.h"

using namespace tervane;
using namespace tervane::db;

namespace {

/// Copies the first `maxItems` items of a value, or all it has, and returns their number.
int copyItems(const Value& value, void* buf, int64_t maxItems) {
  const int count = buf != nullptr ? static_cast<int>(std::clamp<int64_t>(maxItems, 0, value.itemCount)) : 0;
  std::copy_n(value.values.data(), size_t(count) * value.itemSize, static_cast<uint8_t*>(buf));
  return count;
}

bool readItems(CZbase& db, int16_t attId, int16_t type, void* buf, int maxItems, int& count) {
  const auto value = AttributeAccess(db, attId, type).read();
  count = value ? copyItems(*value, buf, maxItems) : 0;
  return value.has_value();
}

template <class Item>
bool readFirst(CZbase& db, int16_t attId, int16_t type, Item& item) {
  item = {};
  int count;
  return readItems(db, attId, type, &item, 1, count);
}

template <class Number>
bool readNumbers(CZbase& db, int16_t attId, int16_t type, NumberArray<Number>& numbers) {
  numbers.reset();
  AttributeAccess access(db, attId, type);
  const auto value = access.read();
  if (!value) return false;
  if (!numbers.preAlloc(value->itemCount)) return access.conclude(kOutOfMemory);
  for (ByteReader reader(value->values); !reader.atEnd();) numbers.append(reader.read<Number>());
  return true;
}

bool readBytes(CZbase& db, int16_t attId, int16_t type, CByteBuffer& bytes) {
  bytes.reset();
  AttributeAccess access(db, attId, type);
  const auto value = access.read();
  if (!value) return false;
  bytes.setItemSize(value->itemSize);
  return bytes.set(value->values.data(), static_cast<int32_t>(value->values.size())) != nullptr ||
         access.conclude(kOutOfMemory);
}

bool writeItems(CZbase& db, int16_t attId, int16_t type, const void* items, int count) {
  return AttributeAccess(db, attId, type).write(items, count, 0);
}

}  // namespace

bool CZbase::getByte(int16_t attId, uint8_t& value) { return readFirst(*this, attId, ty_byte, value); }

bool CZbase::getShort(int16_t attId, int16_t& value) { return readFirst(*this, attId, ty_short, value); }

bool CZbase::getLong(int16_t attId, int32_t& value) { return readFirst(*this, attId, ty_long, value); }

bool CZbase::getFloat(int16_t attId, float& value) { return readFirst(*this, attId, ty_float, value); }

bool CZbase::getDouble(int16_t attId, double& value) { return readFirst(*this, attId, ty_double, value); }

bool CZbase::getDate(int16_t attId, ZbDataType::date& value) {
  return readFirst(*this, attId, ty_date, value);
}

bool CZbase::getPoint(int16_t attId, ZbDataType::point& value) {
  return readFirst(*this, attId, ty_point, value);
}

bool CZbase::getByteArray(int16_t attId, CByteBuffer& values) {
  return readBytes(*this, attId, ty_byte, values);
}

bool CZbase::getShortArray(int16_t attId, CInt16Array& values) {
  return readNumbers(*this, attId, ty_short, values);
}

bool CZbase::getLongArray(int16_t attId, CInt32Array& values) {
  return readNumbers(*this, attId, ty_long, values);
}

bool CZbase::getFloatArray(int16_t attId, CFloatArray& values) {
  return readNumbers(*this, attId, ty_float, values);
}

bool CZbase::getDoubleArray(int16_t attId, CDoubleArray& values) {
  return readNumbers(*this, attId, ty_double, values);
}

bool CZbase::getByteArray(int16_t attId, uint8_t* buf, int maxItems, int& n) {
  return readItems(*this, attId, ty_byte, buf, maxItems, n);
}

bool CZbase::getShortArray(int16_t attId, int16_t* buf, int maxItems, int& n) {
  return readItems(*this, attId, ty_short, buf, maxItems, n);
}

bool CZbase::getLongArray(int16_t attId, int32_t* buf, int maxItems, int& n) {
  return readItems(*this, attId, ty_long, buf, maxItems, n);
}

bool CZbase::getFloatArray(int16_t attId, float* buf, int maxItems, int& n) {
  return readItems(*this, attId, ty_float, buf, maxItems, n);
}

bool CZbase::getDoubleArray(int16_t attId, double* buf, int maxItems, int& n) {
  return readItems(*this, attId, ty_double, buf, maxItems, n);
}

bool CZbase::getDateArray(int16_t attId, ZbDataType::date* buf, int maxItems, int& n) {
  return readItems(*this, attId, ty_date, buf, maxItems, n);
}

bool CZbase::getPointArray(int16_t attId, ZbDataType::point* buf, int maxItems, int& n) {
  return readItems(*this, attId, ty_point, buf, maxItems, n);
}

bool CZbase::setByteArray(int16_t attId, const uint8_t* data, int n) {
  return writeItems(*this, attId, ty_byte, data, n);
}

bool CZbase::setShortArray(int16_t attId, const int16_t* data, int n) {
  return writeItems(*this, attId, ty_short, data, n);
}

bool CZbase::setLongArray(int16_t attId, const int32_t* data, int n) {
  return writeItems(*this, attId, ty_long, data, n);
}

bool CZbase::setFloatArray(int16_t attId, const float* data, int n) {
  return writeItems(*this, attId, ty_float, data, n);
}

bool CZbase::setDoubleArray(int16_t attId, const double* data, int n) {
  return writeItems(*this, attId, ty_double, data, n);
}

bool CZbase::setDateArray(int16_t attId, const ZbDataType::date* data, int n) {
  return writeItems(*this, attId, ty_date, data, n);
}

bool CZbase::setPointArray(int16_t attId, const ZbDataType::point* data, int n) {
  return writeItems(*this, attId, ty_point, data, n);
}

bool CZbase::getBinary(int16_t attId, CByteBuffer& data) { return readBytes(*this, attId, kAnyType, data); }

bool CZbase::getBinary(int16_t attId, void* buf) { return getBinary(attId, buf, kMaxBlockSize); }

bool CZbase::getBinary(int16_t attId, void* buf, int bufSize) {
  const auto value = AttributeAccess(*this, attId).read();
  if (!value || buf == nullptr) return false;
  std::memcpy(buf, value->values.data(), std::clamp<int64_t>(bufSize, 0, std::ssize(value->values)));
  return true;
}

bool CZbase::getBinaryArray(int16_t attId, CByteBuffer& data) { return getBinary(attId, data); }

bool CZbase::getBinaryArray(int16_t attId, CByteBuffer& data, int& n) {
  const bool found = getBinary(attId, data);
  n = data.nItems();
  return found;
}

bool CZbase::getBinaryArray(int16_t attId, void* buf, int maxItems, int& n) {
  return readItems(*this, attId, kAnyType, buf, maxItems, n);
}

bool CZbase::getBinaryArray(int16_t attId, void* buf, int count, int size, int& n) {
  const auto value = AttributeAccess(*this, attId).read();
  n = value ? copyItems(*value, buf, int64_t{count} * std::max(size, 0) / value->itemSize) : 0;
  return value.has_value();
}

bool CZbase::setBinary(int16_t attId, const void* data, int16_t itemSize) {
  return setBinaryArray(attId, data, 1, itemSize);
}

bool CZbase::setBinaryArray(int16_t attId, const void* data, int n, int16_t itemSize) {
  return AttributeAccess(*this, attId).write(data, n, itemSize);
}

bool CZbase::getNmbOfAttItems(int16_t attId, int32_t& n) {
  Value value;
  const bool found = requireRecord() && attGet(*curRecPtr(), *file_, attId, value) > 0;
  n = value.itemCount;
  return found;
}

bool CZbase::getAttributeInfo(CZbAttributeInfo& info) {
  info.reset();
  if (!requireRecord()) return false;
  const Status status = forEachValue(*curRecPtr(), *file_, [&](const Value& value) {
    int16_t baseType;
    int16_t type = file_->dictionary->attIdToDatatypeIds(value.attId, baseType);
    if (type >= kFirstAttributeId) type = baseType != 0 ? baseType : int16_t{ty_binary};
    return info.addItem(value.attId, type, value.itemSize, value.itemCount) ? kOk : kOutOfMemory;
  });
  if (status != kOk) info.reset();
  return conclude(status);
}

bool CZbase::removeAttribute(int16_t attId) {
  return AttributeAccess(*this, attId).isValid() && conclude(attRemove(*curRecPtr(), *file_, attId));
}

bool CZbase::removeAllAttributes() {
  if (!currentRecord_.dataOk()) return fail(kRecordNotInitialized);
  recResetData(*curRecPtr());
  return conclude(kOk);
}
