#pragma once

// Owners of record handles. Their copies are deep. A pointer that is no record is neither copied nor freed.

#include <cstdint>

#include "tervane/database/handles.h"
#include "tervane/foundation/export.h"

#pragma pack(push, 1)

/// One record, or none.
class TERVANE_API CZbRec {
 public:
  CZbRec() = default;
  CZbRec(const CZbRec& other);
  CZbRec& operator=(const CZbRec& other);
  ~CZbRec();

  void reset();
  /// True when a record is held afterwards.
  bool copyFrom(const CZbRec& other);
  /// Takes the handle over.
  void setRec(zbase_record_handletype* rec);

  bool dataOk() const { return record_ != nullptr; }
  /// Whether both hold records with the same id and attribute bytes.
  bool isEqualTo(const CZbRec& other) const;
  zbase_record_handletype* recPtr() const { return record_; }

 private:
  zbase_record_handletype* record_ = nullptr;
};

/// A list of records. When it cannot grow it is emptied, and the member returns false.
class TERVANE_API CZbRecArray {
 public:
  CZbRecArray() = default;
  CZbRecArray(const CZbRecArray& other);
  CZbRecArray& operator=(const CZbRecArray& other);
  ~CZbRecArray();

  void reset();
  /// Makes room for `capacity` records in all.
  bool preAlloc(int capacity);

  /// These store copies. An index outside the list makes insertAt() append, and the others fail.
  bool append(zbase_record_handletype* rec);
  bool append(const CZbRecArray& other);
  bool insertAt(int index, zbase_record_handletype* rec);
  bool updateAt(int index, zbase_record_handletype* rec);
  /// Takes the handle over, unless it fails.
  bool appendOriginalPtr(zbase_record_handletype* rec);
  bool deleteAt(int index);

  /// Stays the list's; null outside it.
  zbase_record_handletype* recAt(int index) const;
  int length() const { return count_; }

 private:
  int32_t count_ = 0;
  int32_t capacity_ = 0;
  zbase_record_handletype** items_ = nullptr;
};

#pragma pack(pop)

static_assert(sizeof(CZbRec) == 8 && sizeof(CZbRecArray) == 16);
