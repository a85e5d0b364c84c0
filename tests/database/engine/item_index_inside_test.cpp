#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "database/engine/records/item_walk.h"
#include "tests/support/database/flat_database.h"

namespace tervane::test {
namespace {

using db::BuiltInHead;
using db::IndexedValues;
using db::ItemIndex;
using db::RecordBytes;

RecordBytes bytesOf(const std::string& items) {
  RecordBytes bytes;
  bytes.assign(bytesAt(items.data(), std::ssize(items)));
  return bytes;
}

/// The items that the walk of every read passes over by their length alone, from the front, as far as an
/// index can note them.
std::vector<std::pair<int64_t, BuiltInHead>> walkedItems(const RecordBytes& data, bool isZb4) {
  std::vector<std::pair<int64_t, BuiltInHead>> items;
  int64_t at = 0;
  while (std::ssize(items) < ItemIndex::kMostItems) {
    BuiltInHead head;
    if (!db::readBuiltInHead(data.data() + at, std::ssize(data) - at, isZb4, head)) break;
    if (at + head.length > UINT16_MAX) break;
    items.emplace_back(at, head);
    at += head.length;
  }
  return items;
}

/// The index of `data` holds the items that the walk meets, and each of their ids gives the values, count
/// and kind that the walk's item gives; an id that it does not hold is found nowhere among them.
void expectIndexOfWalk(RecordBytes& data, bool isZb4, const std::vector<int16_t>& ids,
                       const std::string& name) {
  db::indexItems(data, isZb4);
  // Read only, since a way to write into the bytes drops their index.
  const RecordBytes& view = data;
  const auto walked = walkedItems(view, isZb4);
  const ItemIndex index = view.index();
  ASSERT_TRUE(index.serves(isZb4)) << name;
  ASSERT_FALSE(index.serves(!isZb4)) << name;
  ASSERT_EQ(index.count(), std::ssize(walked)) << name;
  for (int item = 0; item < index.count(); ++item)
    EXPECT_EQ(index.ends[item], walked[item].first + walked[item].second.length) << name << " item " << item;
  // Reads stop at the first end of 0.
  for (int item = index.count(); item < ItemIndex::kMostItems; ++item)
    EXPECT_EQ(index.ends[item], 0) << name << " item " << item;
  for (const int16_t attId : ids) {
    const int16_t wanted = db::absoluteId(attId);
    IndexedValues found{};
    const bool indexed = db::findIndexedValues(view, isZb4, wanted, found);
    EXPECT_FALSE(db::findIndexedValues(view, !isZb4, wanted, found)) << name << " id " << attId;
    const auto first = std::find_if(walked.begin(), walked.end(), [&](const auto& item) {
      return db::absoluteId(loadUnaligned<int16_t>(view.data() + item.first)) == wanted;
    });
    ASSERT_EQ(indexed, first != walked.end()) << name << " id " << attId;
    if (!indexed) continue;
    const db::zbase_attiteminfotype item = db::builtInItem(view.data() + first->first, first->second);
    EXPECT_EQ(found.values.data(), item.values.data()) << name << " id " << attId;
    EXPECT_EQ(found.values.size(), item.values.size()) << name << " id " << attId;
    EXPECT_EQ(found.count, item.itemCount) << name << " id " << attId;
    EXPECT_EQ(found.isString, item.dataType == ty_string) << name << " id " << attId;
  }
}

template <class T>
std::string raw(T value) {
  return std::string(reinterpret_cast<const char*>(&value), sizeof value);
}

TEST(ItemIndex, NotesWhatTheWalkJudgesForEveryStoredId) {
  // The index judges an item by a table of the stored ids; the walk by the id's run of fifty.
  std::mt19937 random(5);
  for (int stored = INT16_MIN; stored <= INT16_MAX; ++stored) {
    const auto storedId = static_cast<int16_t>(stored);
    for (const bool isZb4 : {true, false}) {
      const int32_t count = static_cast<int32_t>(random() % 4);
      std::string items = raw(storedId) + (isZb4 ? raw(count) : raw(static_cast<int16_t>(count)));
      items += std::string(64, 'v');
      // Cut short, or followed by a second item that some ids leave room for.
      if (stored % 3 == 0) items.resize(random() % items.size());
      if (stored % 3 == 1) items += raw(int16_t{1200}) + std::string(4, 'n');
      RecordBytes data = bytesOf(items);
      expectIndexOfWalk(data, isZb4, {storedId, 1200}, "id " + std::to_string(stored));
    }
  }
}

TEST(ItemIndex, NotesWhatTheWalkJudgesInRandomRecords) {
  // Ids about the edges of the runs and of the types, sound and damaged counts, items cut short, zero ids and
  // values long enough to end beyond what 16 bits can note.
  const int16_t kIds[] = {0,    999,  1000, 1049, 1050, 1100, 1200, 1250,  1300,  1400,
                          1450, 1500, 1550, 1600, 1999, 2000, 2500, 31999, 32767, INT16_MIN};
  const int32_t kCounts[] = {0, -1, 1, 2, 3, 40, 0x7fffffff, 0x10000, 70000, -0x8000};
  std::mt19937 random(7);
  std::vector<int16_t> ids;
  for (const int16_t id : kIds) {
    ids.push_back(id);
    if (id != INT16_MIN) ids.push_back(static_cast<int16_t>(-id));
  }
  for (int round = 0; round < 4000; ++round) {
    const bool isZb4 = round % 2 == 0;
    std::string items;
    for (int piece = static_cast<int>(random() % 6); piece > 0; --piece) {
      const int16_t attId = ids[random() % ids.size()];
      items += raw(attId);
      if (random() % 4 != 0) {
        const int32_t count = random() % 3 == 0 ? kCounts[random() % std::size(kCounts)] : 1 + random() % 3;
        items += isZb4 ? raw(count) : raw(static_cast<int16_t>(count));
      }
      items += std::string(random() % 10 == 0 ? 70000 : random() % 50, static_cast<char>('a' + round % 26));
    }
    if (random() % 5 == 0) items.resize(items.empty() ? 0 : random() % items.size());
    RecordBytes data = bytesOf(items);
    expectIndexOfWalk(data, isZb4, ids, "round " + std::to_string(round));
  }
}

/// Items mostly sound, of every built-in size, of a user type and of none, each id in either form, with now
/// and then a count or a length that lies, a record cut short or values too long for 16 bits to note.
std::string mostlySoundItems(std::mt19937& random, bool isZb4) {
  const std::pair<int16_t, int> kIdsAndSizes[] = {{1000, 1},  {1100, 2}, {1200, 4}, {1400, 8},
                                                  {1450, 12}, {1500, 1}, {1600, 4}, {1050, 4}};
  const int32_t kCounts[] = {0, -1, 0x7fffffff, 0x10000, 70000, -0x8000};
  const auto below = [&](uint32_t limit) { return static_cast<int>(random() % limit); };
  std::string items;
  for (int piece = below(6); piece > 0; --piece) {
    // Few ids, so that a record often holds one in both forms, of which only the first may be read.
    const auto [id, size] = kIdsAndSizes[below(below(3) == 0 ? std::size(kIdsAndSizes) : 3)];
    const bool counted = id == 1500 || below(2) == 0;
    items += raw(static_cast<int16_t>(counted && id != 1500 ? -id : id));
    const int32_t count = below(12) == 0 ? kCounts[below(std::size(kCounts))] : 1 + below(3);
    if (counted) items += isZb4 ? raw(count) : raw(static_cast<int16_t>(count));
    // Long values of bytes that read as no item, so that a walk meets none in them.
    if (below(30) == 0) items += std::string(70000, '\xFF');
    const bool lies = below(12) == 0 || count < 1 || count > 3;
    const int length = lies ? below(40) : size * (counted ? count : 1);
    for (int byte = std::max(length, 0); byte > 0; --byte) items += static_cast<char>(random());
  }
  if (below(8) == 0) items.resize(items.empty() ? 0 : random() % items.size());
  return items;
}

/// What zb4copyatt() gives of `attId` from `rec`, told a buffer of `size` bytes: where the values went, their
/// count and the buffer.
std::string readOf(zbase_file_handletype* file, db::Record& rec, int16_t attId, int32_t size) {
  std::string buf(64, '~');
  int32_t count = -2;
  const void* const found = zb4copyatt(file, &rec, attId, &count, buf.data(), size);
  return std::string(found == nullptr      ? "none "
                     : found == buf.data() ? "buf "
                                           : "elsewhere ") +
         std::to_string(count) + " " + buf;
}

TEST(ItemIndex, ServesEveryReadAsTheWalkInRandomRecords) {
  // A read copies a noted item by a way of its own; the same bytes without a note are read by the walk,
  // which judges every item. Both must give the same for either form of any id, into any buffer.
  const int16_t kIds[] = {0, 1000, 1100, 1200, 1400, 1450, 1500, 1600, 1050, 999, INT16_MIN};
  const int32_t kSizes[] = {INT32_MIN, -9, -1, 0, 1, 2, 3, 4, 8, 9, 12, 13, 64};
  std::mt19937 random(11);
  for (const int16_t version : {db::kVersionZb4, db::kVersionZb3}) {
    const bool isZb4 = version == db::kVersionZb4;
    const FlatDatabase file(Structure{version, 512});
    int notedItems = 0;
    for (int round = 0; round < 300; ++round) {
      const std::string items = mostlySoundItems(random, isZb4);
      db::Record noted, walked;
      noted.data.assign(bytesAt(items.data(), std::ssize(items)));
      db::indexItems(noted.data, isZb4);
      walked.data.assign(bytesAt(items.data(), std::ssize(items)));
      notedItems += noted.data.index().count();
      for (const int16_t id : kIds) {
        for (const int16_t attId : {id, static_cast<int16_t>(-id)}) {
          for (const int32_t size : kSizes) {
            ASSERT_EQ(readOf(file, noted, attId, size), readOf(file, walked, attId, size))
                << version << " round " << round << " id " << attId << " size " << size;
          }
        }
      }
    }
    EXPECT_GT(notedItems, 300) << version;
  }
}

TEST(ItemIndex, GoesWithACopyAndWithNoChange) {
  const std::string items = raw(int16_t{1500}) + raw(int32_t{3}) + "abc" + raw(int16_t{1200}) +
                            raw(int32_t{7}) + raw(int16_t{-1400}) + raw(int32_t{2}) + std::string(16, 'd');
  const auto indexed = [&] {
    RecordBytes data = bytesOf(items);
    db::indexItems(data, true);
    EXPECT_EQ(data.index().count(), 3);
    return data;
  };
  RecordBytes source = indexed();
  const uint8_t state = source.index().state;
  // A copy's offsets are its own bytes'.
  const RecordBytes copied(source);
  RecordBytes assigned;
  assigned = source;
  RecordBytes moved(indexed());
  RecordBytes movedInto;
  movedInto = indexed();
  for (const RecordBytes* copy :
       std::initializer_list<const RecordBytes*>{&copied, &assigned, &moved, &movedInto}) {
    EXPECT_EQ(copy->index().state, state);
    IndexedValues found{};
    ASSERT_TRUE(db::findIndexedValues(*copy, true, 1400, found));
    EXPECT_EQ(found.values.data(), copy->data() + std::ssize(items) - 16);
  }
  // Whatever may change the bytes drops it, a way to write into them included.
  const std::vector<std::pair<const char*, void (*)(RecordBytes&)>> changes = {
      {"assign", [](RecordBytes& data) { data.assign(bytesAt("x", 1)); }},
      {"resize", [](RecordBytes& data) { data.resize(data.size()); }},
      // Through places that only read, so that the change itself must drop it.
      {"insert", [](RecordBytes& data) { data.insert(std::as_const(data).end(), 1, 'x'); }},
      {"erase",
       [](RecordBytes& data) { data.erase(std::as_const(data).end() - 1, std::as_const(data).end()); }},
      {"clear", [](RecordBytes& data) { data.clear(); }},
      {"reserve", [](RecordBytes& data) { data.reserve(0); }},
      {"data", [](RecordBytes& data) { data.data()[6] = 'x'; }},
      {"begin", [](RecordBytes& data) { data.begin()[6] = 'x'; }},
      {"end", [](RecordBytes& data) { data.end()[-1] = 'x'; }},
      {"element", [](RecordBytes& data) { data[6] = 'x'; }},
      {"room", [](RecordBytes& data) { data.useRoom(nullptr, 0); }},
  };
  for (const auto& [name, change] : changes) {
    RecordBytes data = indexed();
    change(data);
    EXPECT_EQ(data.index().state, 0) << name;
    IndexedValues found{};
    EXPECT_FALSE(db::findIndexedValues(std::as_const(data), true, 1500, found)) << name;
  }
  // Bytes of their own move with their index, and leave none behind.
  RecordBytes left = indexed();
  const RecordBytes taken(std::move(left));
  EXPECT_EQ(taken.index().state, state);
  EXPECT_EQ(left.index().state, 0);
}

}  // namespace
}  // namespace tervane::test
