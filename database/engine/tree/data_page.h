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

/// The sizes and flags of the object's head above.
namespace object_layout {
inline constexpr int kLengthSize = 2;
inline constexpr int kZb4HeadSize = 3;
inline constexpr int kZb4RefSize = sizeof(ChainRef);
inline constexpr uint8_t kHasAttachment = 1;
inline constexpr uint8_t kHasExtension = 2;
inline constexpr int kZb3ExtensionSize = 4;
inline constexpr int kZb3AttachmentSize = 6;
static_assert(kZb4RefSize == 8);
}  // namespace object_layout

/// The stored length; only whether the references have a length counts.
int64_t objLength(const FileHeader& header, const RecordObject& object);

/// Takes over a page after checking each of its objects, so that what follows can trust them. With
/// `withKeyNumbers`, for a search that follows, it also leaves the numbers of the keys that the check works
/// out in the slot, where they fit, for the search to take (see keyNumbersOf()).
Status dataPageRead(DataSlot& slot, const FileHeader& header, const uint8_t* page,
                    bool withKeyNumbers = false);

/// Views into the slot. Its objects were checked as they came in, so these check nothing.
/// objRead() is what the full reader gives for the object. Every step and fetch reads one, so it is inline.
[[gnu::always_inline]] inline RecordObject objRead(const DataSlot& slot, const FileHeader& header,
                                                   int index) {
  using namespace object_layout;
  const ByteView item = slot.items[index];
  const uint8_t* bytes = item.data();
  RecordObject object;
  size_t at = kLengthSize;
  const int classLength = header.classIdLength;
  if (header.isZb4()) {
    const uint8_t flags = bytes[at++];
    if (flags & kHasAttachment) {
      object.attachment = loadUnaligned<ChainRef>(bytes + at);
      at += kZb4RefSize;
    }
    if (flags & kHasExtension) {
      object.extension = loadUnaligned<ChainRef>(bytes + at);
      at += kZb4RefSize;
    }
    const size_t idSize =
        classLength + (header.hasNumericIds() ? kNumericIdLength : 1 + bytes[at + classLength]);
    object.id = item.subspan(at, idSize);
    object.data = item.subspan(at + idSize);
    return object;
  }
  const size_t idSize = classLength + header.objectIdLength;
  object.id = item.subspan(at, idSize);
  at += idSize;
  if (loadUnaligned<int16_t>(bytes) < 0) {
    object.extension = {loadUnaligned<int16_t>(bytes + at), loadUnaligned<int16_t>(bytes + at + 2)};
    at += kZb3ExtensionSize;
    if (at < item.size()) {
      object.attachment = {loadUnaligned<int16_t>(bytes + at), loadUnaligned<int32_t>(bytes + at + 2)};
      at += kZb3AttachmentSize;
    }
  }
  object.data = item.subspan(at);
  return object;
}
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
