#include "database/dictionary/value_text.h"

#include <algorithm>
#include <clocale>
#include <cmath>
#include <limits>

#include "database/dictionary/plain_text.h"
#include "database/dictionary/type_table.h"
#include "foundation/text/format.h"
#include "foundation/text/parse.h"
#include "foundation/uuid.h"
#include "tervane/foundation/byte_buffer.h"
#include "tervane/foundation/wide_string.h"

namespace tervane::db {
namespace {

using Field = std::span<uint8_t>;

constexpr size_t kNumberCharactersRead = 20;
constexpr size_t kDateCharactersRead = 16;
constexpr size_t kUuidCharactersRead = 40;

/// For forms that consist of ASCII characters; anything else becomes a question mark.
std::string toAscii(WideView text) {
  std::string ascii(text.size(), '?');
  for (size_t i = 0; i < text.size(); ++i)
    if (text[i] < 0x80) ascii[i] = static_cast<char>(text[i]);
  return ascii;
}

WideString printText(ByteView bytes, const ValueFormat& format) {
  const auto stored = viewOfField(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  return toWide(withoutTrailingBlanks(stored), codePageOf(format.charset));
}

bool scanText(WideView text, Field field, const ValueFormat& format) {
  zb_copy_fixed_text(reinterpret_cast<char*>(field.data()), static_cast<int>(field.size()),
                     toNarrow(text, codePageOf(format.charset)).c_str(), 0, format.type == ty_string);
  return true;
}

WideString printUuid(ByteView bytes, const ValueFormat&) {
  const std::string text = formatUuid(loadUnaligned<Uuid>(bytes.data()));
  return {text.begin(), text.end()};
}

bool zb_scan_uuid(WideView text, Field field, const ValueFormat&) {
  const std::optional<Uuid> uuid = parseUuid(toAscii(text.substr(0, kUuidCharactersRead)));
  storeUnaligned<Uuid>(field.data(), uuid.value_or(Uuid{}));
  return uuid.has_value();
}

WideString printBlock(ByteView bytes, const ValueFormat&) {
  constexpr WideView kDigits = WIDE("0123456789ABCDEF");
  WideString text;
  text.reserve(2 * bytes.size());
  for (const uint8_t byte : bytes) text.append({kDigits[byte / 16], kDigits[byte % 16]});
  return text;
}

bool scanBlock(WideView text, Field field, const ValueFormat&) {
  CByteBuffer decoded;
  if (!text.empty() && !decoded.readHex(toAscii(text).c_str())) return false;
  std::fill(field.begin(), field.end(), uint8_t{0});
  std::copy_n(decoded.data(), std::min<size_t>(decoded.dataLen(), field.size()), field.begin());
  return true;
}

template <class Integer>
WideString printWhole(ByteView bytes, const ValueFormat&) {
  return formatText(WIDE("%d"), int32_t{loadUnaligned<Integer>(bytes.data())});
}

template <class Integer>
bool scanWhole(WideView text, Field field, const ValueFormat&) {
  using Limits = std::numeric_limits<Integer>;
  const auto value = scanInteger(text, Limits::min(), Limits::max());
  if (value) storeUnaligned<Integer>(field.data(), static_cast<Integer>(*value));
  return value.has_value();
}

WideString zb_print_date(ByteView bytes, const ValueFormat&) {
  const auto date = loadUnaligned<ZbDataType::date>(bytes.data());
  if (date.day < 1 || date.month < 1 || date.year == 0) return {};
  return formatText(WIDE("%2.2d.%2.2d.%4.4d"), date.day, date.month, date.year);
}

bool zb_scan_date(WideView text, Field field, const ValueFormat&) {
  storeUnaligned<ZbDataType::date>(field.data(), {});
  text = text.substr(0, kDateCharactersRead);
  const size_t firstStop = text.find('.');
  const size_t secondStop = firstStop == text.npos ? text.npos : text.find('.', firstStop + 1);
  if (secondStop == text.npos) return false;

  const auto day = scanInteger(text, 1, 31);
  const auto month = scanInteger(text.substr(firstStop + 1), 1, 12);
  const auto year = scanInteger(text.substr(secondStop + 1), 0, 9999);
  if (!day || !month || !year) return false;
  storeUnaligned<ZbDataType::date>(
      field.data(), {static_cast<int8_t>(*day), static_cast<int8_t>(*month), static_cast<uint16_t>(*year)});
  return true;
}

template <class Real>
WideString printReal(ByteView bytes, const ValueFormat& format) {
  return formatText(WIDE("%0.*f"), format.decimals, double{loadUnaligned<Real>(bytes.data())});
}

template <class Real>
bool scanReal(WideView text, Field field, const ValueFormat&) {
  const auto value = scanDecimal(toAscii(text.substr(0, kNumberCharactersRead)));
  if (!value || !(std::abs(*value) <= std::numeric_limits<Real>::max())) return false;
  storeUnaligned<Real>(field.data(), static_cast<Real>(*value));
  return true;
}

struct TextForm {
  int16_t type;
  WideString (*print)(ByteView, const ValueFormat&);
  bool (*scan)(WideView, Field, const ValueFormat&);
};

constexpr TextForm kTextForms[] = {
    {ty_string, printText, scanText},
    {ty_fixedtext, printText, scanText},
    {ty_uuid, printUuid, zb_scan_uuid},
    {ty_block, printBlock, scanBlock},
    {ty_byte, printWhole<uint8_t>, scanWhole<uint8_t>},
    {ty_short, printWhole<int16_t>, scanWhole<int16_t>},
    {ty_long, printWhole<int32_t>, scanWhole<int32_t>},
    {ty_date, zb_print_date, zb_scan_date},
    {ty_float, printReal<float>, scanReal<float>},
    {ty_double, printReal<double>, scanReal<double>},
};

const TextForm* textFormOf(int16_t type) {
  for (const TextForm& form : kTextForms)
    if (form.type == type) return &form;
  return nullptr;
}

bool holdsValue(size_t size, int16_t type) {
  return size > 0 && size >= static_cast<size_t>(builtInSize(type));
}

}  // namespace

std::optional<WideString> printValue(ByteView bytes, const ValueFormat& format) {
  const TextForm* form = textFormOf(format.type);
  if (form == nullptr || !holdsValue(bytes.size(), format.type)) return std::nullopt;
  return form->print(bytes, format);
}

bool scanValue(WideView text, Field field, const ValueFormat& format) {
  const TextForm* form = textFormOf(format.type);
  return form == nullptr || (holdsValue(field.size(), format.type) && form->scan(text, field, format));
}

std::optional<double> scanDecimal(std::string_view text) {
  if (text.size() > kMaxDecimalLength) return std::nullopt;
  char withStops[kMaxDecimalLength] = {};
  std::replace_copy(text.begin(), text.end(), withStops, ',', '.');
  const Parsed<double> parsed = parseDouble(std::string_view(withStops, text.size()));
  return parsed.length > 0 ? std::optional(parsed.value) : std::nullopt;
}

std::optional<int64_t> scanInteger(WideView text, int64_t lowest, int64_t highest) {
  const Parsed<int64_t> parsed = parseInt64(text);
  const bool valid = parsed.length > 0 && parsed.value >= lowest && parsed.value <= highest;
  return valid ? std::optional(parsed.value) : std::nullopt;
}

bool assignText(CWsz& target, const WideString& text) {
  return !target.cpy(text.c_str()).isEmpty() || text[0] == 0;
}

char localDecimalPoint() {
  const std::string_view point = viewOf(std::localeconv()->decimal_point);
  return point.size() == 1 ? point[0] : '.';
}

}  // namespace tervane::db
