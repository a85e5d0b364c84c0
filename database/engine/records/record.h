#pragma once

// A record in memory. Nothing here throws but what says so.

#include <cstdint>
#include <cstring>
#include <memory>
#include <new>
#include <type_traits>

#include "database/engine/records/object_id.h"
#include "foundation/memory/allocator.h"
#include "tervane/database/handles.h"

namespace tervane::db {

/// Copies `size` bytes as memmove() does. Most values are a few bytes long, for which a call costs more than
/// the copy: up to 64 bytes are read in pieces of a fixed size, all before any is written.
[[gnu::always_inline]] inline void moveBytes(void* to, const void* from, size_t size) {
  const auto pieces = [&]<size_t kPiece>(std::integral_constant<size_t, kPiece>, size_t count) {
    uint8_t held[4][kPiece];
    const auto* source = static_cast<const uint8_t*>(from);
    auto* target = static_cast<uint8_t*>(to);
    // Pieces that lie from both ends inwards cover every size between one and `count` pieces.
    for (size_t piece = 0; piece < count / 2; ++piece) {
      std::memcpy(held[2 * piece], source + piece * kPiece, kPiece);
      std::memcpy(held[2 * piece + 1], source + size - (piece + 1) * kPiece, kPiece);
    }
    for (size_t piece = 0; piece < count / 2; ++piece) {
      std::memcpy(target + piece * kPiece, held[2 * piece], kPiece);
      std::memcpy(target + size - (piece + 1) * kPiece, held[2 * piece + 1], kPiece);
    }
  };
  if (size > 64) return static_cast<void>(std::memmove(to, from, size));
  if (size > 32) return pieces(std::integral_constant<size_t, 16>(), 4);
  if (size > 16) return pieces(std::integral_constant<size_t, 16>(), 2);
  if (size > 8) return pieces(std::integral_constant<size_t, 8>(), 2);
  if (size >= 4) return pieces(std::integral_constant<size_t, 4>(), 2);
  if (size >= 2) return pieces(std::integral_constant<size_t, 2>(), 2);
  if (size == 1) *static_cast<uint8_t*>(to) = *static_cast<const uint8_t*>(from);
}

/// Where a block lies in a chain of extension pages.
struct ChainRef {
  int32_t page = 0;
  int32_t length = 0;

  bool exists() const { return page >= 1 && length >= 1; }
};

/// Where the leading items of a record's data end, as far as they are sound items of built-in types, noted
/// by indexItems() (item_walk.h) for the reads that follow. The bytes keep it, and a copy of them takes it
/// along, until anything may change them. Reading it never writes, so threads may read one record at once.
struct ItemIndex {
  static constexpr int kMostItems = 3;
  static constexpr uint8_t kCountMask = 0x03;  ///< of the items noted, in the lowest bits
  static constexpr uint8_t kBuilt = 0x04;      ///< without it there is no index
  static constexpr uint8_t kZb4 = 0x08;        ///< the file format whose item heads it read
  static_assert(kMostItems <= kCountMask);

  uint8_t state = 0;
  uint16_t ends[kMostItems] = {};  ///< 0 past the items noted

  int count() const { return state & kCountMask; }
  /// The items that a note of `state` holds for a file of this format; 0 where it was built for the other, or
  /// not at all. One subtraction: a state of the other format, or of none, lies outside the counts.
  static int countFor(uint8_t state, bool isZb4) {
    const unsigned count = state - (isZb4 ? kBuilt | kZb4 : kBuilt);
    return count <= kCountMask ? static_cast<int>(count) : 0;
  }
  /// Whether it was built for a file of this format.
  bool serves(bool isZb4) const { return (state & (kBuilt | kZb4)) == (isZb4 ? kBuilt | kZb4 : kBuilt); }
  int64_t start(int item) const { return item == 0 ? 0 : ends[item - 1]; }
};

/// The attribute items of a record: bytes like a std::vector's, which may start out in room that the
/// record's own block holds behind the handle, so that a fetched record costs one allocation. Growing past
/// that room moves them to a block of their own. Members that allocate throw std::bad_alloc. Every member
/// that can change the bytes, or hands out a way to, drops the ItemIndex.
class RecordBytes {
 public:
  RecordBytes() = default;
  RecordBytes(const RecordBytes& source);
  RecordBytes(RecordBytes&& source);
  RecordBytes& operator=(const RecordBytes& source);
  RecordBytes& operator=(RecordBytes&& source);
  ~RecordBytes() {
    if (owned_) release(bytes_);
  }

  /// Takes `capacity` bytes from `room`, which outlives these bytes and which they never free.
  void useRoom(uint8_t* room, size_t capacity);
  /// useRoom(room, bytes.size()) and assign(bytes), for bytes that hold no block of their own.
  [[gnu::always_inline]] void copyIntoRoom(uint8_t* room, ByteView bytes) {
    bytes_ = room;
    size_ = capacity_ = bytes.size();
    dropIndex();
    moveBytes(room, bytes.data(), bytes.size());
  }

  uint8_t* data() { return dropIndex(), bytes_; }
  const uint8_t* data() const { return bytes_; }
  size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  uint8_t* begin() { return dropIndex(), bytes_; }
  uint8_t* end() { return dropIndex(), bytes_ + size_; }
  const uint8_t* begin() const { return bytes_; }
  const uint8_t* end() const { return bytes_ + size_; }
  uint8_t& operator[](size_t index) { return dropIndex(), bytes_[index]; }
  const uint8_t& operator[](size_t index) const { return bytes_[index]; }
  friend bool operator==(const RecordBytes& a, const RecordBytes& b) {
    return a.size_ == b.size_ && (a.size_ == 0 || std::memcmp(a.bytes_, b.bytes_, a.size_) == 0);
  }

  void reserve(size_t capacity);
  void clear() { dropIndex(), size_ = 0; }
  void assign(ByteView bytes);
  /// New bytes are zeros.
  void resize(size_t size);
  void insert(const uint8_t* at, size_t count, uint8_t value);
  void erase(const uint8_t* first, const uint8_t* last);

  /// What indexItems() noted of the bytes as they are now; its state is 0 when nothing was.
  ItemIndex index() const { return {indexState_, {itemEnds_[0], itemEnds_[1], itemEnds_[2]}}; }
  /// The parts of index() read alone, so that a read loads only what it uses.
  uint8_t indexState() const { return indexState_; }
  uint16_t indexEnd(int item) const { return itemEnds_[item]; }
  void setIndex(const ItemIndex& index) {
    for (int item = 0; item < ItemIndex::kMostItems; ++item) itemEnds_[item] = index.ends[item];
    indexState_ = index.state;
  }

 private:
  void moveTo(size_t capacity);
  void dropIndex() { indexState_ = 0; }
  void copyIndex(const RecordBytes& source);

  uint8_t* bytes_ = nullptr;
  size_t size_ = 0;
  size_t capacity_ = 0;
  // The index lies in what would be the padding behind `owned_`, so that it costs a handle no memory.
  uint16_t itemEnds_[ItemIndex::kMostItems] = {};
  uint8_t indexState_ = 0;
  bool owned_ = false;  ///< whether `bytes_` is a block of its own
};
static_assert(sizeof(RecordBytes) == sizeof(uint8_t*) + 3 * sizeof(size_t), "the index takes no room");

}  // namespace tervane::db

namespace tervane::db {

/// The size that a record handle's block was asked for, where it came with room for its data, else 0. It
/// belongs to the block, so a copy of the handle does not take it along and an assignment keeps its own.
struct BlockSize {
  uint32_t bytes = 0;

  BlockSize() = default;
  BlockSize(const BlockSize&) {}
  BlockSize& operator=(const BlockSize&) { return *this; }
};

}  // namespace tervane::db

struct zbase_record_handletype {
  char tag[4] = {'Z', 'B', 'R', 'C'};
  tervane::db::zbase_objidtype id;
  tervane::db::ChainRef attachment;  ///< as it was when the record was fetched
  tervane::db::BlockSize block;      ///< in what would be padding
  tervane::db::RecordBytes data;     ///< the attribute items

  zbase_record_handletype() = default;
  /// A handle whose id the maker sets at once; see zbase_objidtype::Unset.
  explicit zbase_record_handletype(tervane::db::zbase_objidtype::Unset unset) : id(unset) {}

  /// Handles come from the library's heap. recWithRoom() makes them with room behind the handle for its
  /// data, in the block that recRelease() kept where that is large enough.
  static void* operator new(size_t size);
  static void operator delete(void* block);
};
static_assert(sizeof(zbase_record_handletype) == 312, "the block's size lies in padding");

namespace tervane::db {

using Record = zbase_record_handletype;
using RecordPtr = std::unique_ptr<Record>;

/// Whether a caller's pointer is a record handle.
inline bool isRecord(const Record* record) {
  return record != nullptr && std::memcmp(record, "ZBRC", sizeof Record::tag) == 0;
}

/// A new empty record, and a new copy; null when memory is exhausted.
RecordPtr recInit();
/// A new record without data, whose data can grow to `room` bytes within the handle's own block. Its id is
/// left unset (see zbase_objidtype::Unset): the caller sets it before anyone reads it. Can throw
/// std::bad_alloc.
RecordPtr recWithRoom(size_t room);

/// What the block of a handle with `room` bytes for its data is asked for: rounded up, so that a kept block
/// serves records of about the same size, as the heap's own rounding did when its size was asked for. Can
/// throw std::bad_alloc.
inline size_t recBlockSize(size_t room) {
  constexpr size_t kGrain = 16;
  if (room > kMaxBlockSize - sizeof(Record) - kGrain) throw std::bad_alloc();
  return (sizeof(Record) + room + kGrain - 1) & ~(kGrain - 1);
}

/// A handle whose data can grow to `room` bytes within its own block, which may be the one kept, and whose
/// data and id are left for the caller to set. Can throw std::bad_alloc.
[[gnu::always_inline]] inline Record* recMakeWithRoom(size_t room) {
  const size_t bytes = recBlockSize(room);
  void* block = allocateKept(bytes);
  if (block == nullptr) throw std::bad_alloc();
  // Nothing in the constructor can throw, so the block is never left behind.
  auto* record = ::new (block) Record(zbase_objidtype::Unset{});
  record->block.bytes = static_cast<uint32_t>(bytes);
  return record;
}

/// recWithRoom(data.size()) with a copy of `data` as its data. Every fetch and step makes one, so it is
/// inline. Can throw std::bad_alloc.
[[gnu::always_inline]] inline RecordPtr recWithCopy(ByteView data) {
  RecordPtr record(recMakeWithRoom(data.size()));
  record->data.copyIntoRoom(reinterpret_cast<uint8_t*>(record.get() + 1), data);
  return record;
}
RecordPtr recCopyConstruct(const Record& source);
/// False, with the target unchanged, when memory is exhausted.
bool recCopy(Record& target, const Record& source);
/// 0, or -2 and no data.
Status recSetData(Record& record, ByteView data);
inline void recResetData(Record& record) { record.data.clear(); }

/// Frees `record` if it is one; anything else is left alone. The library may keep the freed block for the
/// next record made with room; see allocateKept(). Every record handed out comes back here, so it is inline.
inline void recRelease(Record* record) {
  if (!isRecord(record)) return;
  // Volatile, or the store is dropped as dead; it gives a stale handle a chance to be refused.
  *static_cast<volatile char*>(record->tag) = 0;
  // Callers mostly release a record before they fetch the next, which can then take the same block.
  const size_t block = record->block.bytes;
  record->~Record();
  if (block == 0) return releaseKept(record);
  releaseKept(record, block);
}

}  // namespace tervane::db
