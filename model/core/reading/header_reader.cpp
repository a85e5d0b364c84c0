/*
 * Fills a model's header from its record and puts fallbacks in place of values that are absent or
 * unusable. The file version is read first, because it decides which attributes may hold the name
 * and description. The dimension sizes follow in a fixed order, since the fallback of each later
 * one is worked out from the text height.
 */
#include "foundation/numeric.h"
#include "model/core/reading/table_readers.h"

namespace tervane::model {
namespace {

enum : AttributeId {
  kHiddenLineMode = 1105,
  kOldTextHeight = 1113,
  kViewModes = 1132,
  kIsPlanView = 1144,
  kDetailModes = 1157,
  kFileVersion = 1204,
  kConnectionSize = 1313,
  kTextHeight = 1334,
  kArrowLength = 1335,
  kViewpoint = 1466,
};

constexpr AttributeId kLimits[] = {1321, 1322, 1323, 1324};

// Assumed for a record that states no version, which sends its texts down the path for older
// files.
constexpr int32_t kOldestFileVersion = 2003100;
constexpr int32_t kFirstUnicodeVersion = 2013060;

// A size that is not finite would make whatever it measures vanish, so it counts as too small.
bool isAtLeast(float size, double least) { return std::isfinite(size) && size >= least; }

// With nothing stored, the text height is 20, the arrow 0.6 * 20 = 12 and the connection size 2 *
// 20 = 40. For a height of 1 the arrow would come to 0.6, so the floor of 1 applies.
void readDimensionSizes(zm_model_header& header, const Attributes& record) {
  constexpr double kLeastHeight = 0.01, kLeastArrow = 0.1, kArrowPerHeight = 0.6;
  constexpr uint16_t kUsualHeight = 20;
  // An absent height reads as 0, which is below the least, so absent and unusable values take the
  // same way to the older attribute.
  header.dimtext_height = record.zm_att_f32(kTextHeight);
  if (!isAtLeast(header.dimtext_height, kLeastHeight))
    header.dimtext_height = record.zm_att_u16(kOldTextHeight, kUsualHeight);
  header.dimtext_arrow = record.zm_att_f32(kArrowLength);
  if (!isAtLeast(header.dimtext_arrow, kLeastArrow))
    header.dimtext_arrow = toFloat(std::max(kArrowPerHeight * header.dimtext_height, 1.0));
  // This fallback serves only an absent size; a stored one is taken as it is.
  header.cp_size = record.zm_att_f32(kConnectionSize, 2 * header.dimtext_height);
}

Vec3 viewpointOf(const Attributes& record) {
  constexpr double kNoDirection = 0.1;
  const Vec3 stored = record.zm_att_vector(kViewpoint);
  // An absent viewpoint reads as the origin and fails the test on the largest component, so it
  // ends at the fallback like a stored direction that is too short.
  if (isFinite(stored) &&
      std::max({std::abs(stored.x), std::abs(stored.y), std::abs(stored.z)}) >= kNoDirection)
    return stored;
  return record.zm_att_u16(kIsPlanView) != 0 ? kAxisZ : kDefaultViewpoint;
}

}  // namespace

void zm_model_read_header(zmodel_datatype& model, const Attributes& record) {
  model.file_version = record.zm_att_i32(kFileVersion, kOldestFileVersion);
  const auto textOf = [&](AttributeId id, AttributeId oldId) {
    return model.file_version < kFirstUnicodeVersion
               ? record.zm_att_wtext_or_text(id, oldId, kLongestModelText)
               : record.zm_att_wtext(id, kLongestModelText);
  };

  zm_model_header& header = model.header;
  header.name = textOf(kNameAttribute, kOldNameAttribute);
  header.description = textOf(kDescriptionAttribute, kOldDescriptionAttribute);
  header.hidden_line_mode = record.zm_att_u16(kHiddenLineMode, 1);
  readDimensionSizes(header, record);
  header.viewpoint = viewpointOf(record);
  // Both tables are read at the index of the header's limits, so a limit added there needs an
  // entry in each, in the same order.
  for (size_t i = 0; i < header.limits.size(); ++i)
    header.limits[i] = record.zm_att_f32(kLimits[i], kUnstatedLimits[i]);
  // Zero counts as unstated, and the header keeps the modes it already had.
  if (const uint16_t modes = record.zm_att_u16(kViewModes); modes != 0) header.view_modes = modes;
  header.supported_detail_modes = record.zm_att_u16(kDetailModes, kDetailCat);
  // Without this flag, the detail mode, level and platform keep the values they had before.
  if (hasFlag(header.supported_detail_modes, kDetailLod)) {
    header.detail_mode = kDetailLod;
    header.lod_level = kLevel350;
    header.platform = kPreviewPlatform;
  }
}

}  // namespace tervane::model
