/*
 * Reads typed values out of one database record. The attribute readers all rest on itemBytes,
 * which yields nothing unless the stored item size is the one asked for, so an absent attribute
 * and one of the wrong size look alike and lead to the same fallback. Numbers are cleaned of tiny
 * values and wide texts are cut on the way out. Attachments come through database calls of their
 * own.
 */
#include "model/core/reading/attributes.h"

#include <new>

#include "database/engine/records/attributes.h"
#include "foundation/memory/allocator.h"
#include "foundation/text/wide.h"
#include "tervane/database/flat_records.h"

namespace tervane::model {
namespace {

constexpr double kTiny = 1e-12;
constexpr size_t kMostPoints = 100;
constexpr size_t kLongestGuessedText = 299;
constexpr uint32_t kGuessedCodePages[] = {kCodePageSystem, kCodePageUtf8, 1251, 1250, 1257};

// A value that is not a number fails the comparison and passes through unchanged, so callers that
// need finite numbers must check for themselves.
float withoutNoise(float value) { return std::abs(value) < kTiny ? 0 : value; }

Vec3 widened(const Floats3& xyz) {
  return {withoutNoise(xyz[0]), withoutNoise(xyz[1]), withoutNoise(xyz[2])};
}

// The cut falls between whole characters, so the result may be shorter than `most`.
WideString cut(WideString text, size_t most) {
  text.resize(wholeCharactersOf(text, most).size());
  return text;
}

}  // namespace

ByteView Attributes::itemBytes(AttributeId id, size_t itemSize) const {
  db::zbase_attiteminfotype item;
  const bool found = db::attGet(record_, file_, id, item) > 0;
  return found && static_cast<size_t>(item.itemSize) == itemSize ? item.values : ByteView();
}

float Attributes::zm_att_f32(AttributeId id, float absent) const {
  return withoutNoise(first<float>(id).value_or(absent));
}

std::optional<Vec3> Attributes::triple(AttributeId id) const {
  const std::optional<Floats3> xyz = first<Floats3>(id);
  return xyz ? std::optional(widened(*xyz)) : std::nullopt;
}

std::vector<Vec3> Attributes::zm_att_points(AttributeId id, size_t most) const {
  std::vector<Vec3> points;
  for (const Floats3& xyz : items<Floats3>(id)) {
    // The smaller of the two limits holds: a caller that asks for 150 points gets at most 100.
    // Further items are read but dropped.
    if (points.size() < std::min(most, kMostPoints)) points.push_back(widened(xyz));
  }
  return points;
}

Rgb Attributes::zm_att_color(AttributeId id, Rgb absent) const {
  ByteReader channels(itemBytes(id, sizeof(uint16_t)));
  if (channels.atEnd()) return absent;
  // Channels are stored as 16-bit numbers, and only the low byte is kept, so 300 reads as 44. The
  // braces below guarantee that the three calls run from left to right.
  const auto next = [&] { return static_cast<uint8_t>(channels.read<uint16_t>()); };
  return {next(), next(), next()};
}

zm_fnc Attributes::zm_att_formula(AttributeId id) const {
  zm_fnc formula;
  zm_fnc_from_sz(formula, zm_att_text(id));
  return formula;
}

std::string_view Attributes::zm_att_text(AttributeId id, size_t most) const {
  const ByteView bytes = itemBytes(id, sizeof(char));
  // Here the limit counts bytes of the stored field. The wide readers leave it out and cut after
  // conversion instead, so that no encoded character is split before it is decoded.
  return viewOfField(reinterpret_cast<const char*>(bytes.data()), std::min(bytes.size(), most));
}

WideString Attributes::zm_att_wtext(AttributeId id, size_t most) const {
  return cut(toWide(zm_att_text(id), kCodePageUtf8), most);
}

WideString Attributes::zm_att_wtext_or_text(AttributeId id, AttributeId oldId, size_t most) const {
  if (!zm_att_text(id).empty()) return zm_att_wtext(id, most);
  return cut(toWide(zm_att_text(oldId), kCodePageSystem), most);
}

WideString Attributes::zm_att_wtext_guess(AttributeId id, AttributeId oldId, size_t most) const {
  if (!zm_att_text(id).empty()) return zm_att_wtext(id, most);
  const std::string_view bytes = zm_att_text(oldId);
  if (bytes.size() > kLongestGuessedText) return {};
  for (const uint32_t codePage : kGuessedCodePages) {
    WideString text = toWide(bytes, codePage);
    // A code page is accepted if converting back gives the very same bytes. Several may pass, and
    // the first one wins, so the order of the list matters.
    if (toNarrow(text, codePage) == bytes) return cut(std::move(text), most);
  }
  return {};
}

std::vector<uint8_t> Attributes::attachment() const {
  // Leaving early when there is no attachment means that a null block further down can only stand
  // for a failed read.
  if (zbgetahmlen(&file_, &record_) == 0) return {};
  uint32_t length = 0;
  const Block<uint8_t> bytes(zbgetahm(&file_, &record_, &length));
  // The database is held in memory, so nothing else can keep a stored attachment from being read.
  if (!bytes) throw std::bad_alloc();
  return {bytes.get(), bytes.get() + length};
}

}  // namespace tervane::model
