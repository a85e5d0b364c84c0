#pragma once

// Databases through the flat interface, with class ids of two bytes.

#include <cstring>
#include <memory>
#include <string>
#include <string_view>

#include "tervane/database/dictionary.h"
#include "tervane/database/flat_attributes.h"
#include "tervane/database/flat_files.h"
#include "tervane/database/flat_records.h"

namespace tervane::test {

struct HandleReleaser {
  void operator()(zbase_record_handletype* rec) const { zbreleaserec(rec); }
  void operator()(zbase_file_handletype* file) const { zbreleasefile(file); }
};

using Rec = std::unique_ptr<zbase_record_handletype, HandleReleaser>;
using DbFile = std::unique_ptr<zbase_file_handletype, HandleReleaser>;

inline constexpr int16_t kTextAttribute = 1500;

/// Where a test keeps its database: a file locked operation by operation, one held in a lock span, or memory.
enum class Storage { kDisk, kSpan, kMemory };

/// A digest of bytes that tests hold to recorded values.
inline uint64_t digestOf(std::string_view bytes) {
  uint64_t digest = 0xCBF29CE484222325;
  for (const uint8_t byte : bytes) digest = (digest ^ byte) * 0x100000001B3;
  return digest;
}

/// The bytes of packed fields, one after another.
template <class... Fields>
std::string bytesOf(const Fields&... fields) {
  std::string bytes;
  const auto append = [&]<class Field>(const Field& field) {
    if constexpr (std::is_convertible_v<Field, std::string_view>) {
      bytes += field;
    } else {
      bytes.append(reinterpret_cast<const char*>(&field), sizeof field);
    }
  };
  (append(fields), ...);
  return bytes;
}

inline const uint8_t* asBytes(const char* text) { return reinterpret_cast<const uint8_t*>(text); }

/// A database read from the bytes of a stream.
inline DbFile readStream(const std::string& bytes, int16_t& code) {
  return DbFile(zbreadstreambuf(asBytes(bytes.data()), static_cast<uint32_t>(bytes.size()), &code));
}

/// A stream's block of one kind.
inline std::string block(int16_t kind, const std::string& content = "") {
  return bytesOf(kind, static_cast<int32_t>(content.size()), content);
}

/// The heads of a Zb4 stream with numeric ids and of a Zb3 one with text ids.
inline const std::string kHeader304 = bytesOf("ZBASEOSTREAM", int16_t{304}, 0, int16_t{128}, int16_t{-4},
                                              int16_t{1}, int16_t{2}, int16_t{4}, int16_t{0}, int16_t{0});
inline const std::string kHeader300 = bytesOf("ZBASEOSTREAM", int16_t{300}, 0, int16_t{128}, int16_t{10},
                                              int16_t{1}, int16_t{2}, int16_t{8}, int16_t{105}, int16_t{0});

/// Takes over a block that the library returned.
inline std::string takeBlock(void* block, size_t length) {
  std::string bytes = block != nullptr ? std::string(static_cast<char*>(block), length) : "";
  zb_free_mem(block);
  return bytes;
}

inline std::string textOf(zbase_file_handletype* file, const Rec& rec) {
  int32_t length = 0;
  void* block = zb4copyatt(file, rec.get(), kTextAttribute, &length, nullptr, 0);
  return takeBlock(block, length);
}

inline std::string attachmentOf(zbase_file_handletype* file, const Rec& rec) {
  uint32_t length = 0;
  void* block = zbgetahm(file, rec.get(), &length);
  return takeBlock(block, length);
}

inline std::string streamOf(zbase_file_handletype* file) {
  uint32_t length = 0;
  void* block = zbcreatestreambuf(file, &length);
  return takeBlock(block, length);
}

inline Rec textRecord(zbase_file_handletype* file, const char* classId, const void* id,
                      std::string_view text) {
  Rec rec(zbcreaterec(file, asBytes(classId), id));
  zb4insertatt(file, rec.get(), kTextAttribute, text.data(), static_cast<int32_t>(text.size()));
  return rec;
}

/// These three work on class "A0" of a file with numeric ids.
inline int16_t saveText(zbase_file_handletype* file, uint32_t id, std::string_view text,
                        std::string_view attachment = "") {
  const Rec rec = textRecord(file, "A0", &id, text);
  return zbsaverecwithahm(file, rec.get(), attachment.data(), static_cast<int32_t>(attachment.size()));
}

inline Rec findNumber(zbase_file_handletype* file, uint32_t id) {
  return Rec(zbfindrec(file, asBytes("A0"), &id, 0));
}

inline int16_t deleteNumber(zbase_file_handletype* file, uint32_t id) {
  return zbdeleterec(file, asBytes("A0"), &id);
}

/// Reads all that a file holds, forwards and backwards, then changes it; whatever fails is ignored.
inline void useDamagedFile(zbase_file_handletype* file) {
  for (Rec rec(zblastrec(file)); rec; rec.reset(zbprevrec(file, rec.get()))) {
    int16_t attId = 0;
    char value[16];
    for (void* found = zb4copyfirstatt(file, rec.get(), &attId, nullptr, value, sizeof value);
         found != nullptr;)
      found = zb4copynextatt(file, rec.get(), &attId, nullptr, value, sizeof value);
  }
  // A walk from the record handed out last goes on from its place in the page.
  for (Rec rec(zbfirstrec(file)); rec; rec.reset(zbnextrec(file, nullptr))) {
  }
  for (Rec rec(zblastrec(file)); rec; rec.reset(zbprevrec(file, nullptr))) {
  }
  streamOf(file);
  // Each record fetched by its id, the second time maybe straight from the index to a page found even.
  constexpr int kFetched = 256;
  int fetched = 0;
  for (Rec rec(zbfirstrec(file)); rec && fetched < kFetched;
       rec.reset(zbnextrec(file, rec.get())), ++fetched) {
    uint8_t classId[5] = {};
    char id[251] = {};
    zbgetID(file, rec.get(), classId, id);
    for (const int16_t mode : {0, 0, 1}) {
      const Rec found(zbfindrec(file, classId, id, mode));
      int16_t attId = 0;
      char value[16];
      if (found) zb4copyfirstatt(file, found.get(), &attId, nullptr, value, sizeof value);
    }
  }

  constexpr int kChanges = 24;
  const std::string text(300, 'x');
  Rec rec(zbfirstrec(file));
  for (int i = 0; i < kChanges; ++i) {
    uint8_t classId[5] = "A0";
    char id[251] = "new";
    if (rec) zbgetID(file, rec.get(), classId, id);
    rec.reset(zbnextrec(file, rec.get()));
    if (i % 3 != 0) zbdeleterec(file, classId, id);
    id[1] = static_cast<char>(id[1] + i % 2);
    const Rec changed = textRecord(file, reinterpret_cast<char*>(classId), id, text.substr(0, i * i % 70));
    if (i % 3 != 1) zbsaverecwithahm(file, changed.get(), text.data(), i % 4 * 100);
  }
}

struct Structure {
  int16_t version = db::kVersionZb4;
  int16_t pageSize = 128;
  int16_t idKind = db::kIdKindNumeric;
  int16_t keyKind = db::kKeyClassAndObject;
  int32_t userVersion = 0;
};

inline constexpr int16_t kIdKindText = 0;
inline constexpr int16_t kFixedIdLength = 8;

/// A handle with its dictionary; in memory unless it is given a path.
class FlatDatabase {
 public:
  enum Start { kCreate, kAttach };

  explicit FlatDatabase(Structure structure = {}, const std::string& path = "", Start start = kCreate)
      : dictionary("Test", structure.pageSize, structure.idKind, structure.keyKind, 2, kFixedIdLength,
                   structure.version, structure.userVersion),
        file_(ddz_initfile(dictionary.handle(), path.c_str(), &status)) {
    if (file_ && start == kCreate) status = zbcreatefile(file_.get());
  }

  operator zbase_file_handletype*() const { return file_.get(); }

  CZbDdz dictionary;
  int16_t status = 0;

 private:
  DbFile file_;
};

}  // namespace tervane::test
