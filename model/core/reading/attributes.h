#pragma once

#include <string>
#include <vector>

#include "geometry/core/math/vec3.h"
#include "model/core/handle/tables.h"
#include "tervane/database/handles.h"

namespace tervane::model {

/// The id of an attribute in a model file. It also fixes the type: the 1100s hold 16-bit numbers, the 1200s
/// 32-bit ones, the 1300s floats, the 1400s triples of floats and the 1500s texts.
using AttributeId = int16_t;

// The attributes that many kinds of record share.
inline constexpr AttributeId kColorAttribute = 1103;
inline constexpr AttributeId kLinetypeAttribute = 1104;
inline constexpr AttributeId kFlagsAttribute = 1105;
inline constexpr AttributeId kAngleAttribute = 1305;
inline constexpr AttributeId kPointAttribute = 1451;
inline constexpr AttributeId kDirectionAttribute = 1466;
inline constexpr AttributeId kOldNameAttribute = 1501;
inline constexpr AttributeId kOldDescriptionAttribute = 1502;
inline constexpr AttributeId kNameAttribute = 1505;
inline constexpr AttributeId kDescriptionAttribute = 1506;
inline constexpr AttributeId kConditionAttribute = 1510;
inline constexpr AttributeId kAngleFormulaAttribute = 1530;
inline constexpr AttributeId kLinetypeFormulaAttribute = 1535;

/// One record of a model file. Floats below 1e-12 read as 0, and texts are cut to the length asked for.
class Attributes {
 public:
  Attributes(zbase_file_handletype& file, zbase_record_handletype& record, int32_t fileVersion)
      : file_(file), record_(record), fileVersion_(fileVersion) {}

  int32_t fileVersion() const { return fileVersion_; }

  /// The stored items of an attribute; none if it is absent or its items are not of this size.
  ByteView itemBytes(AttributeId id, size_t itemSize) const;

  template <class Item>
  std::vector<Item> items(AttributeId id) const {
    ByteReader bytes(itemBytes(id, sizeof(Item)));
    std::vector<Item> all;
    while (!bytes.atEnd()) all.push_back(bytes.read<Item>());
    return all;
  }

  /// The first item as it is stored.
  template <class Item>
  std::optional<Item> first(AttributeId id) const {
    const ByteView bytes = itemBytes(id, sizeof(Item));
    return bytes.empty() ? std::nullopt : std::optional(loadUnaligned<Item>(bytes.data()));
  }

  uint16_t zm_att_u16(AttributeId id, uint16_t absent = 0) const {
    return first<uint16_t>(id).value_or(absent);
  }
  int16_t zm_att_i16(AttributeId id, int16_t absent = 0) const { return first<int16_t>(id).value_or(absent); }
  int32_t zm_att_i32(AttributeId id, int32_t absent = 0) const { return first<int32_t>(id).value_or(absent); }
  float zm_att_f32(AttributeId id, float absent = 0) const;

  std::optional<Vec3> triple(AttributeId id) const;
  /// The two differ in what an absent value gives.
  Vec3 zm_att_point(AttributeId id) const { return triple(id).value_or(kAxisX); }
  Vec3 zm_att_vector(AttributeId id) const { return triple(id).value_or(kOrigin); }
  std::vector<Vec3> zm_att_points(AttributeId id, size_t most) const;

  Rgb zm_att_color(AttributeId id, Rgb absent = {}) const;

  /// Empty if absent. A faulty formula is kept as far as it compiles.
  zm_fnc zm_att_formula(AttributeId id) const;

  /// Valid as long as the record. Assigning it to a ShortText cuts it to fit.
  std::string_view zm_att_text(AttributeId id, size_t most = std::string_view::npos) const;
  /// From UTF-8.
  WideString zm_att_wtext(AttributeId id, size_t most) const;
  /// Older files hold the text under `oldId` instead: in the system's code page, or in one to be guessed.
  WideString zm_att_wtext_or_text(AttributeId id, AttributeId oldId, size_t most) const;
  WideString zm_att_wtext_guess(AttributeId id, AttributeId oldId, size_t most) const;

  std::vector<uint8_t> attachment() const;

 private:
  zbase_file_handletype& file_;
  zbase_record_handletype& record_;
  int32_t fileVersion_;
};

}  // namespace tervane::model
