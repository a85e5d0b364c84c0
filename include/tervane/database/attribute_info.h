#pragma once

#include <cstdint>

#include "tervane/foundation/export.h"

class CZbase;

#pragma pack(push, 1)

/// The attributes that a record holds; filled by CZbase::getAttributeInfo(). When memory runs out it
/// becomes empty.
class TERVANE_API CZbAttributeInfo {
 public:
  CZbAttributeInfo() = default;
  CZbAttributeInfo(const CZbAttributeInfo& other);
  CZbAttributeInfo& operator=(const CZbAttributeInfo& other);
  ~CZbAttributeInfo();

  void reset();
  bool copyFrom(const CZbAttributeInfo& other);

  int nmbOfAttributes() const { return count_; }
  /// -1 outside the list.
  int16_t attIdAt(int index) const;
  /// Both give false, with zeros, outside the list. A user type is given as its base type, or as ty_binary
  /// when it has none.
  bool getAttIdAt(int index, int16_t& attId) const;
  bool getAttInfoAt(int index, int16_t& attId, int16_t& datatype, int16_t& itemSize, int32_t& nItems) const;
  /// -1 when the attribute is not listed.
  int indexOf(int16_t attId) const;

  /// By their symbols in the database's dictionary, ignoring case; equal ones keep their order.
  void sortByAttNames(CZbase& db);

 protected:
  bool addItem(int16_t attId, int16_t datatype, int16_t itemSize, int32_t nItems);

 private:
  friend class CZbase;

  struct Item {
    int16_t attId;
    int16_t datatype;
    int16_t itemSize;
    int32_t nItems;
  };

  int32_t count_ = 0;
  int32_t capacity_ = 0;
  Item* items_ = nullptr;
};

#pragma pack(pop)

static_assert(sizeof(CZbAttributeInfo) == 16);
