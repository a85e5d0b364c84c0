#include "database/engine/tree/data_page.h"

#include <algorithm>
#include <cstdlib>

#include "database/engine/tree/key_numbers.h"
#include "database/failure.h"
#include "foundation/memory/guard.h"

namespace tervane::db {
namespace {

using namespace object_layout;

constexpr int kZb4ShortestId = 2;

Status damaged(const WideChar* detail) { return zb_report_error(kBadDataBuffer, detail); }

/// Where the id of a Zb4 object with these flags starts.
int zb4IdOffset(uint8_t flags) {
  return kZb4HeadSize + (flags & kHasAttachment ? kZb4RefSize : 0) +
         (flags & kHasExtension ? kZb4RefSize : 0);
}

int idOffset(const FileHeader& header, const uint8_t* object) {
  return header.isZb4() ? zb4IdOffset(object[kLengthSize]) : kLengthSize;
}

/// Both read the object that `bytes` start with and give its length, or -39.
int readZb4(const FileHeader& header, ByteView bytes, RecordObject& object) {
  const int shortest = kZb4HeadSize + header.classIdLength + kZb4ShortestId;
  if (std::ssize(bytes) < shortest) return damaged(WIDE("(Obj.read4/bufLen)"));
  const int length = loadUnaligned<int16_t>(bytes.data());
  if (length < shortest || length > std::ssize(bytes)) return damaged(WIDE("(Obj.read4/recLen)"));

  ByteReader reader(bytes.subspan(kLengthSize, length - kLengthSize));
  const auto flags = reader.read<uint8_t>();
  if (flags & kHasAttachment) object.attachment = reader.read<ChainRef>();
  if (!reader.ok()) return damaged(WIDE("(Obj.read4/Ahm)"));
  if (flags & kHasExtension) object.extension = reader.read<ChainRef>();
  if (!reader.ok()) return damaged(WIDE("(ZbObj.readZb4/Ex)"));

  const ByteView rest = reader.take(static_cast<int64_t>(reader.remaining()));
  const int idSize = storedIdLength(header, rest, header.classIdLength);
  if (idSize < 0) return damaged(WIDE("(Obj.read4/recLen)"));
  object.id = rest.first(idSize);
  object.data = rest.subspan(idSize);
  return object.extension.length > 0 && !object.data.empty() ? damaged(WIDE("(Obj.read4/recLen/Ext)"))
                                                             : length;
}

int readZb3(const FileHeader& header, ByteView bytes, RecordObject& object) {
  if (bytes.size() < kLengthSize) return damaged(WIDE("(Obj.read3/bufLen)"));
  const int signedLength = loadUnaligned<int16_t>(bytes.data());
  const int length = std::abs(signedLength);
  const int idSize = header.classIdLength + header.objectIdLength;
  if (length < kLengthSize + idSize || length > std::ssize(bytes)) return damaged(WIDE("(Obj.read3/recLen)"));

  ByteReader reader(bytes.subspan(kLengthSize, length - kLengthSize));
  object.id = reader.take(idSize);
  if (signedLength < 0) {
    object.extension = {reader.read<int16_t>(), reader.read<int16_t>()};
    if (!reader.atEnd()) object.attachment = {reader.read<int16_t>(), reader.read<int32_t>()};
    if (!reader.ok()) return damaged(WIDE("(Obj.read3/recLenEx)"));
  }
  object.data = reader.take(static_cast<int64_t>(reader.remaining()));
  return object.extension.length > 0 && !object.data.empty() ? damaged(WIDE("(Obj.read3/recLen/Ext)"))
                                                             : length;
}

int readObject(const FileHeader& header, ByteView bytes, RecordObject& object) {
  return header.isZb4() ? readZb4(header, bytes, object) : readZb3(header, bytes, object);
}

/// What soundZb4Length() asks of the file, taken once for a page: its stores to the slot could otherwise
/// have the header read again for each object.
struct Zb4Shape {
  explicit Zb4Shape(const FileHeader& header)
      : classLength(header.classIdLength), numeric(header.hasNumericIds()) {}
  int classLength;
  bool numeric;
};

/// The length of the Zb4 object that `bytes` start with when readZb4() would take it without a word, else 0.
/// It tests the same as that, only without taking the object apart. With `kNumeric` as the file's ids are,
/// the id's length is known without reading it.
template <bool kNumeric>
[[gnu::always_inline]] inline int soundZb4Length(const int classLength, ByteView bytes) {
  if (std::ssize(bytes) < kZb4HeadSize + classLength + kZb4ShortestId) return 0;
  const uint8_t* object = bytes.data();
  const int length = loadUnaligned<int16_t>(object);
  if (length > std::ssize(bytes)) return 0;
  const uint8_t flags = object[kLengthSize];
  const int idStart = zb4IdOffset(flags);
  // Room for the id's shortest form also means room for the references and the head.
  const int available = length - idStart;
  if (available < classLength + kZb4ShortestId) return 0;
  const int idLength = kNumeric ? kNumericIdLength : 1 + object[idStart + classLength];
  if (idLength > available - classLength || idLength > 1 + kMaxIdTextLength) return 0;
  const bool extended = flags & kHasExtension;
  const bool hasData = available > classLength + idLength;
  return extended && hasData && loadUnaligned<int32_t>(object + idStart - sizeof(int32_t)) > 0 ? 0 : length;
}

int soundZb4Length(const Zb4Shape shape, ByteView bytes) {
  return shape.numeric ? soundZb4Length<true>(shape.classLength, bytes)
                       : soundZb4Length<false>(shape.classLength, bytes);
}

/// The most objects whose ends a page's one pass keeps on the stack: far more than pages of records
/// usually hold.
constexpr int kMeasuredEnds = 256;

/// Counts and checks a page's Zb4 objects in one pass, noting each one's end in `ends`. Gives their count
/// where soundZb4Length() takes every one and they are at most kMeasuredEnds, else -1: then the page goes
/// the full way, which reads the objects again from the first and reports what it finds, so that nothing
/// here may have an effect beyond `ends`, `numbers` and `ascending`. Where keys have numbers, behind
/// `kClassBytes` sorted class bytes, `numbers` takes each key's number and `ascending` tells whether they
/// ascend strictly; with kClassBytes -1 both are left alone.
template <bool kNumeric, int kClassBytes = -1>
int measureSoundZb4(const int classLength, ByteView objects, int32_t* ends, uint64_t* numbers,
                    bool& ascending) {
  int count = 0;
  uint64_t previous = 0;
  bool ascends = true;
  for (size_t done = 0; done < objects.size(); ++count) {
    if (count == kMeasuredEnds) return -1;
    const uint8_t* object = objects.data() + done;
    const int length = soundZb4Length<kNumeric>(classLength, objects.subspan(done));
    if (length == 0) return -1;
    if constexpr (kClassBytes >= 0) {
      const uint8_t* sorted = object + zb4IdOffset(object[kLengthSize]) + (classLength - kClassBytes);
      const uint64_t number = keyNumber(kClassBytes, sorted);
      numbers[count] = number;
      ascends &= number > previous || count == 0;
      previous = number;
    }
    done += length;
    ends[count] = static_cast<int32_t>(done);
  }
  if constexpr (kClassBytes >= 0) ascending = ascends;
  return count;
}

/// measureSoundZb4() for the file's kind of ids. `numbers` are set where the file's keys have numbers.
int measureSoundZb4(const FileHeader& header, ByteView objects, int32_t* ends, uint64_t* numbers,
                    bool& ascending) {
  const int classLength = header.classIdLength;
  ascending = false;
  if (!header.hasNumericIds()) return measureSoundZb4<false>(classLength, objects, ends, numbers, ascending);
  switch (hasKeyNumbers(header) ? sortedClassBytes(header) : -1) {
    case 0: return measureSoundZb4<true, 0>(classLength, objects, ends, numbers, ascending);
    case 1: return measureSoundZb4<true, 1>(classLength, objects, ends, numbers, ascending);
    case 2: return measureSoundZb4<true, 2>(classLength, objects, ends, numbers, ascending);
    case 3: return measureSoundZb4<true, 3>(classLength, objects, ends, numbers, ascending);
    case 4: return measureSoundZb4<true, 4>(classLength, objects, ends, numbers, ascending);
    default: return measureSoundZb4<true>(classLength, objects, ends, numbers, ascending);
  }
}

/// How many objects the lengths at their starts tell of, so that their ends are stored without growing.
int countObjects(ByteView objects) {
  int count = 0;
  for (size_t at = 0; at + kLengthSize <= objects.size(); ++count) {
    const int length = std::abs(loadUnaligned<int16_t>(objects.data() + at));
    if (length == 0) break;
    at += length;
  }
  return count;
}

template <class T>
void put(uint8_t*& out, T value) {
  storeUnaligned<T>(out, value);
  out += sizeof value;
}

void objWrite(uint8_t* out, int length, const FileHeader& header, const RecordObject& object) {
  const bool attached = object.attachment.length > 0;
  const bool extended = object.extension.length > 0;
  if (header.isZb4()) {
    put(out, static_cast<int16_t>(length));
    put(out, static_cast<uint8_t>((attached ? kHasAttachment : 0) | (extended ? kHasExtension : 0)));
    if (attached) put(out, object.attachment);
    if (extended) put(out, object.extension);
    out = std::copy(object.id.begin(), object.id.end(), out);
  } else {
    put(out, static_cast<int16_t>(attached || extended ? -length : length));
    out = std::copy(object.id.begin(), object.id.end(), out);
    if (attached || extended) {
      put(out, static_cast<int16_t>(object.extension.page));
      put(out, static_cast<int16_t>(object.extension.length));
    }
    if (attached) {
      put(out, static_cast<int16_t>(object.attachment.page));
      put(out, object.attachment.length);
    }
  }
  std::copy(object.data.begin(), object.data.end(), out);
}

const uint8_t* sortedKeyAt(const DataSlot& slot, const FileHeader& header, int index) {
  const uint8_t* object = slot.items[index].data();
  return object + idOffset(header, object) + unsortedLength(header);
}

}  // namespace

int64_t objLength(const FileHeader& header, const RecordObject& object) {
  const bool attached = object.attachment.length > 0;
  const bool extended = object.extension.length > 0;
  const int64_t content = std::ssize(object.id) + std::ssize(object.data);
  if (header.isZb4()) return kZb4HeadSize + (attached + extended) * kZb4RefSize + content;
  return kLengthSize + (attached || extended ? kZb3ExtensionSize : 0) + (attached ? kZb3AttachmentSize : 0) +
         content;
}

Status dataPageRead(DataSlot& slot, const FileHeader& header, const uint8_t* page, bool withKeyNumbers) {
  if (page[0] != kDataPage) return damaged(WIDE("(data pageType / findObj)"));
  const int length = loadPageLength(page);
  if (kPageHeadSize + length > header.pageSize)
    return damaged(WIDE("(Too much data in data page / findObjIo)"));
  if (length == 0) return damaged(WIDE("(Out of datapage / findObj)"));
  const ByteView objects = bytesAt(page + kPageHeadSize, length);
  if (header.isZb4()) {
    int32_t ends[kMeasuredEnds];
    uint64_t numbers[kMeasuredEnds];
    bool ascending = false;
    const int count = measureSoundZb4(header, objects, ends, numbers, ascending);
    // The count is what countObjects() gives for sound objects, so the room is the same.
    if (count > 0) {
      const bool whole = slot.items.count() == 0;
      slot.items.reserve(slot.items.size() + length, slot.items.count() + count);
      slot.items.appendMeasured(objects, ends, count);
      if (whole && ascending) slot.ascendingVersion = slot.items.version();
      // More numbers than the slot holds are left to the search, which has a block made for them.
      if (withKeyNumbers && whole && hasKeyNumbers(header) &&
          count <= static_cast<int>(KeyNumbers::kInSlot)) {
        std::copy_n(numbers, count, slot.keyNumbers.resize(count).begin());
        slot.keyNumbers.measuredVersion = slot.items.version();
      }
      return kOk;
    }
  }
  slot.items.reserve(slot.items.size() + length, slot.items.count() + countObjects(objects));
  const bool isZb4 = header.isZb4();
  const Zb4Shape shape(header);
  return static_cast<Status>(slot.items.append(objects, [&](ByteView rest) {
    if (const int sound = isZb4 ? soundZb4Length(shape, rest) : 0; sound > 0) return sound;
    RecordObject object;
    return readObject(header, rest, object);
  }));
}

ByteView objId(const DataSlot& slot, const FileHeader& header, int index) {
  const ByteView item = slot.items[index];
  const int at = idOffset(header, item.data());
  const int classLength = header.classIdLength;
  if (!header.isZb4()) return item.subspan(at, classLength + header.objectIdLength);
  return item.subspan(at,
                      classLength + (header.hasNumericIds() ? kNumericIdLength : 1 + item[at + classLength]));
}

ByteView objKey(const DataSlot& slot, const FileHeader& header, int index) {
  return objId(slot, header, index).subspan(unsortedLength(header));
}

Status findObj(const DataSlot& slot, const FileHeader& header, const SoughtKey& sought, int& index) {
  const ByteView key = sought.key;
  const auto keyAt = [&](int i) { return sortedKeyAt(slot, header, i); };
  slot.items.prefetchEnds();
  const std::span<const uint64_t> numbers = keyNumbersOf(slot, header, keyAt);
  if (numbers.empty()) {
    index = firstNotBelow(header, slot.items.count(), key.data(), keyAt);
    if (index == slot.items.count()) return damaged(WIDE("(Out of datapage / findObj)"));
    // The whole object, which is read next, arrives while its key is compared.
    const ByteView object = slot.items[index];
    prefetchBytes(object.data(), object.size());
    return idCompare(header, keyAt(index), key.data()) == 0 ? 0 : 1;
  }
  const uint64_t wanted = sought.number;
  index = firstNumberNotBelow(slot, numbers, wanted);
  if (index == slot.items.count()) return damaged(WIDE("(Out of datapage / findObj)"));
  // Numbers are equal where keys are, so the object, which is read next, is asked for but not waited for.
  const ByteView object = slot.items[index];
  prefetchBytes(object.data(), object.size());
  return numbers[index] == wanted ? 0 : 1;
}

void insertObjAt(DataSlot& slot, const FileHeader& header, int index, const RecordObject& object) {
  slot.items.insertAt(index, 0);
  updateObjAt(slot, header, index, object);
}

void updateObjAt(DataSlot& slot, const FileHeader& header, int index, const RecordObject& object) {
  const auto length = static_cast<int>(objLength(header, object));
  objWrite(slot.items.resize(index, length), length, header, object);
  slot.dirty = true;
}

void deleteObjAt(DataSlot& slot, int index) {
  slot.items.deleteAt(index);
  slot.dirty = true;
}

}  // namespace tervane::db
