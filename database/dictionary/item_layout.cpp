#include "database/dictionary/item_layout.h"

namespace tervane::db {

std::optional<ItemLayout> ItemLayout::of(const CZbDdz& dictionary, int16_t attId) {
  ItemLayout layout(dictionary, attId);
  int16_t length;
  const int status = dictionary.getAttDef(attId, nullptr, layout.type_, layout.itemSize_, layout.fieldCount_,
                                          length, layout.decimals_);
  return status == 0 ? std::optional(layout) : std::nullopt;
}

std::optional<ItemField> ItemLayout::field(int16_t index) const {
  ItemField field{.format = {type_, decimals_, cs_utf8}, .size = itemSize_};
  if (type_ == ty_point) {
    const int axis = index == 1 || index == 2 ? index : 0;
    field.symbol[0] = "xyz"[axis];
    field.format.type = ty_float;
    field.size = sizeof(float);
    field.offset = static_cast<int16_t>(axis * field.size);
  } else if (type_ == ty_binary) {
    int16_t length;
    if (dictionary_->getRecMemberDef(attId_, index, field.symbol, field.format.type, field.size, field.offset,
                                     length, field.format.decimals) != 0)
      return std::nullopt;
  }
  if (field.format.type == ty_fixedtext) field.format.charset = dictionary_->getCharsetId(attId_);
  return field;
}

}  // namespace tervane::db
