#pragma once

// Record objects in data pages. An object holds its data itself unless it has an extension.
//
//   Zb4  i16 length, u8 flags, [attachment page, length], [extension page, length], id, data
//   Zb3  i16 length, id, [i16 extension page, i16 length, [i16 attachment page, u32 length]], data
//
// In Zb4 the flags tell which references follow; in Zb3 a negative length tells that some do.

#include "database/engine/pages/page_format.h"
#include "database/engine/records/record.h"
#include "database/engine/tree/key.h"
#include "database/engine/tree/key_numbers.h"
#include "database/engine/tree/page_cache.h"

namespace tervane::db {

struct RecordObject {
  ChainRef attachment;
  ChainRef extension;
  ByteView id;  ///< in stored form
  ByteView data;
};

/// The stored length; only whether the references have a length counts.
int64_t objLength(const FileHeader& header, const RecordObject& object);

/// Takes over a page after checking each of its objects, so that what follows can trust them.
Status dataPageRead(DataSlot& slot, const FileHeader& header, const uint8_t* page);

/// Views into the slot. Its objects were checked as they came in, so these check nothing.
RecordObject objRead(const DataSlot& slot, const FileHeader& header, int index);
/// An object's id in stored form, as objRead() gives it.
ByteView objId(const DataSlot& slot, const FileHeader& header, int index);
/// The sorted part of an object's id.
ByteView objKey(const DataSlot& slot, const FileHeader& header, int index);
inline ByteView lastObjKey(const DataSlot& slot, const FileHeader& header) {
  return objKey(slot, header, slot.items.count() - 1);
}

/// Finds the first object whose key is not below `sought`: 0 when it has that key, 1 when not, or -39.
Status findObj(const DataSlot& slot, const FileHeader& header, const SoughtKey& sought, int& index);

/// These mark the slot dirty, and can throw beyond its reserved room.
void insertObjAt(DataSlot& slot, const FileHeader& header, int index, const RecordObject& object);
void updateObjAt(DataSlot& slot, const FileHeader& header, int index, const RecordObject& object);
void deleteObjAt(DataSlot& slot, int index);

}  // namespace tervane::db
