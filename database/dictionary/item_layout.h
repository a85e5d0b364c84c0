#pragma once

#include <optional>

#include "database/dictionary/value_text.h"
#include "tervane/database/dictionary.h"

namespace tervane::db {

/// One value within an item: a coordinate of a point, a member of a record, or the whole of any other item.
struct ItemField {
  char symbol[kSymbolSize] = {};  ///< "x", "y" or "z", or the member's symbol
  ValueFormat format;
  int16_t offset = 0;
  int16_t size = 0;

  bool fitsInto(size_t itemSize) const { return size >= 0 && static_cast<size_t>(offset + size) <= itemSize; }

  /// The field's bytes in an item that it fits into.
  template <class Byte>
  std::span<Byte> within(std::span<Byte> item) const {
    return item.subspan(offset, size);
  }
};

/// What the dictionary says about the items of one attribute.
class ItemLayout {
 public:
  /// Empty for an attribute without a definition.
  static std::optional<ItemLayout> of(const CZbDdz& dictionary, int16_t attId);

  /// A user type is given as its base type.
  int16_t type() const { return type_; }
  int16_t itemSize() const { return itemSize_; }
  int16_t fieldCount() const { return fieldCount_; }
  bool isComposite() const { return type_ == ty_point || type_ == ty_binary; }

  /// Empty for a member that the record lacks. Any other index of a point means x.
  std::optional<ItemField> field(int16_t index) const;

 private:
  ItemLayout(const CZbDdz& dictionary, int16_t attId) : dictionary_(&dictionary), attId_(attId) {}

  const CZbDdz* dictionary_;
  int16_t attId_;
  int16_t type_ = 0;
  int16_t itemSize_ = 0;
  int16_t fieldCount_ = 0;
  int16_t decimals_ = 0;
};

}  // namespace tervane::db
