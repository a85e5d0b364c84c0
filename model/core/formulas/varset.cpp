/*
 * Keeps the named values that formulas read and converts them to and from text. Access by name
 * looks up an index and hands it to the matching `_at` function, which checks it, so a failed
 * lookup needs no test of its own. Clearing an entry keeps its kind, number or symbol. An index
 * follows the order in which entries were added. The list functions parse and compare the allowed
 * values that parameter stepping works on.
 */
#include "model/core/formulas/varset.h"

#include <cmath>
#include <limits>

#include "foundation/numeric.h"
#include "foundation/text/format.h"
#include "foundation/text/parse.h"

namespace tervane::model {
namespace {

constexpr size_t kMostListValues = 5000;
constexpr size_t kLongestListItem = 99;
// Callers keep a value's text in 20 bytes.
constexpr size_t kLongestNumberText = 19;

bool holds(const zm_varset& set, int index) { return isIndexInto(index, static_cast<int32_t>(set.size())); }

// Trailing zeros go only if there is a point: 2.50 becomes 2.5 and 3.00 becomes 3, but 100 without
// decimals stays 100. At two decimals -0.001 is trimmed to "-0", which ends as "0".
std::string trimmedFixed(double value, int decimals) {
  std::string text;
  appendFixed(text, value, decimals);
  if (text.find('.') != std::string::npos) {
    text.erase(text.find_last_not_of('0') + 1);
    if (text.back() == '.') text.pop_back();
  }
  return text == "-0" ? "0" : text;
}

}  // namespace

void zm_varset_add_nmb(zm_varset& set, std::string_view name, double value) {
  set.push_back({Name(name).upperCased(), zm_fnc_value::ofNumber(value)});
}

void zm_varset_add_smb(zm_varset& set, std::string_view name, std::string_view text) {
  set.push_back({Name(name).upperCased(), zm_fnc_value::ofText(text)});
}

int zm_varset_find(const zm_varset& set, std::string_view name) {
  const auto found =
      std::find_if(set.begin(), set.end(), [&](const auto& entry) { return entry.name.matches(name); });
  return found != set.end() ? static_cast<int>(found - set.begin()) : kNoEntry;
}

std::optional<double> zm_varset_get_nmb(const zm_varset& set, std::string_view name) {
  return zm_varset_get_nmb_at(set, zm_varset_find(set, name));
}

std::optional<double> zm_varset_get_nmb_at(const zm_varset& set, int index) {
  if (!holds(set, index) || set[index].value.isSymbol || !set[index].value.hasValue) return std::nullopt;
  return set[index].value.number;
}

std::optional<std::string> zm_varset_get_value(const zm_varset& set, std::string_view name, int decimals) {
  return zm_varset_get_value_at(set, zm_varset_find(set, name), decimals);
}

std::optional<std::string> zm_varset_get_value_at(const zm_varset& set, int index, int decimals) {
  if (!holds(set, index) || !set[index].value.hasValue) return std::nullopt;
  const zm_fnc_value& value = set[index].value;
  return value.isSymbol ? std::string(value.text.view()) : zm_varset_number_text(value.number, decimals);
}

bool zm_varset_set_nmb(zm_varset& set, std::string_view name, std::optional<double> value) {
  return zm_varset_set_nmb_at(set, zm_varset_find(set, name), value);
}

bool zm_varset_set_nmb_at(zm_varset& set, int index, std::optional<double> value) {
  if (!holds(set, index) || set[index].value.isSymbol) return false;
  set[index].value = value ? zm_fnc_value::ofNumber(*value) : zm_fnc_value{};
  return true;
}

bool zm_varset_set_smb_at(zm_varset& set, int index, std::optional<std::string_view> text) {
  if (!holds(set, index) || !set[index].value.isSymbol) return false;
  // The cleared value must carry isSymbol, since a default one is a number and the entry would
  // refuse symbols from then on.
  set[index].value = text ? zm_fnc_value::ofText(*text) : zm_fnc_value{.isSymbol = true};
  return true;
}

bool zm_varset_set_value(zm_varset& set, std::string_view name, std::optional<std::string_view> text) {
  return zm_varset_set_value_at(set, zm_varset_find(set, name), text);
}

bool zm_varset_set_value_at(zm_varset& set, int index, std::optional<std::string_view> text) {
  if (!holds(set, index)) return false;
  if (set[index].value.isSymbol) return zm_varset_set_smb_at(set, index, text);
  const Parsed<double> number = parseDouble(text.value_or(""));
  zm_varset_set_nmb_at(set, index, number.length > 0 ? std::optional(number.value) : std::nullopt);
  // A missing text succeeds, as clearing was what the caller asked for; a text that does not read
  // as a number fails.
  return !text || number.length > 0;
}

std::string zm_varset_number_text(double value, int decimals) {
  // Cutting digits off would change the value, so a long text gives up decimals, and then the fixed form.
  for (int shown = std::clamp<int>(decimals, 0, kLongestNumberText); shown >= 0; --shown) {
    std::string text = trimmedFixed(value, shown);
    if (text.size() <= kLongestNumberText) return text;
  }
  // Reached when the text is too long even without decimals: 1e20 has 21 digits and comes out as
  // 1e+20.
  return formatText("%.10g", value);
}

std::vector<zm_list_value> zm_list_parse(bool symbols, std::string_view text) {
  std::vector<zm_list_value> values;
  while (values.size() < kMostListValues) {
    const size_t length = std::min(text.find(','), text.size());
    // Length 0 means the end of the text or an empty item, so "1,,2" yields just the 1.
    if (length == 0) break;
    const std::string_view item = text.substr(0, std::min(length, kLongestListItem));
    values.push_back(symbols ? zm_list_value{0, item} : zm_list_value{parseFloat(item).value, {}});
    // Skips the whole item, even if only its first 99 characters were read. The last item has no
    // comma after it, hence the minimum.
    text.remove_prefix(std::min(length + 1, text.size()));
  }
  return values;
}

double zm_list_value_compare(const zm_list_value& a, const zm_list_value& b, bool symbols) {
  if (!symbols) {
    const double difference = static_cast<double>(a.number) - b.number;
    // Sameness does not carry over: 1 matches 1.008 and 1.008 matches 1.016, but 1 and 1.016
    // differ. Do not sort by this.
    return std::abs(difference) < kListValueTolerance ? 0 : difference;
  }
  const auto folded = [](const char* c) { return static_cast<uint8_t>(toAsciiLower(*c)); };
  const char* left = a.symbol.c_str();
  const char* right = b.symbol.c_str();
  // Testing `left` for its end is enough, because an equal `right` has not ended either. "AB"
  // against "abc" stops at 0 and 'c' and gives -99.
  for (; *left != '\0' && folded(left) == folded(right); ++left) ++right;
  return folded(left) - folded(right);
}

zm_list_value zm_varset_entry_list_value(const zm_varset_entry& entry) {
  // The text is cut from ten characters to the three of a Symbol, so longer symbols compare by
  // their first three. An entry without a value gives 0 and an empty symbol.
  return {toFloat(entry.value.number), entry.value.text.view()};
}

float toFloat(double value) {
  using Limits = std::numeric_limits<float>;
  // A NaN fails this comparison and passes through the cast as a NaN.
  if (std::abs(value) > Limits::max()) return value > 0 ? Limits::infinity() : -Limits::infinity();
  return static_cast<float>(value);
}

}  // namespace tervane::model
