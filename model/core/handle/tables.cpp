/*
 * Supplies the defaults of pens, parameters and font styles, recognises texture formats, and steps
 * a parameter to its neighbouring allowed value. A step reads the entry as a list value, lets the
 * row's list mode choose the search, and writes the result back unless it is only a test. Each
 * search returns nothing when there is no further value, and the entry then stays untouched.
 */
#include "model/core/handle/tables.h"

namespace tervane::model {
namespace {

constexpr int kCenterLinePen = 23;
constexpr int32_t kDashDot = 3;

Rgb zm_pen_default_color(int number) {
  constexpr int kFirstSystemPen = 16;
  constexpr Rgb kBlue = {0, 0, 255};
  constexpr Rgb kSystemPens[] = {{255, 0, 255}, {192, 192, 192}, {64, 128, 128}, {128, 128, 0},
                                 {0, 128, 0},   {255, 0, 0},     {0, 0, 128},    {255, 128, 0},
                                 {0, 128, 0},   kBlue,           {255, 0, 128}};
  // Ties the table to the pen count: 16 + 11 colours = 26 + 1. A longer pen range without new
  // colours would index past the end.
  static_assert(kFirstSystemPen + std::size(kSystemPens) == kPenCount + 1);
  if (number >= kFirstSystemPen) return kSystemPens[number - kFirstSystemPen];
  // Pens 2 to 15 are black.
  return number == 1 ? kBlue : Rgb{};
}

// The values serve as factors: multiplying a difference by the way makes it positive when it lies
// in the direction of the step.
enum Way { kDown = -1, kUp = 1 };
using Step = std::optional<zm_list_value>;

// The values of a table column stand in the table's order, so the step goes to the nearest one.
Step stepThroughColumn(const zm_param_row& row, const zm_list_value& current, Way way) {
  Step nearest;
  double nearestGap = 0;
  for (const zm_list_value& value : row.values) {
    const double gap = static_cast<int>(way) * zm_list_value_compare(value, current, row.isSymbol);
    // The current value need not be in the column. With 10, 30, 20, a step up from 10 sees gaps of
    // 20 and 10 and takes 20; from 15 it takes 20 as well.
    if (gap > kListValueTolerance && (!nearest || gap < nearestGap)) {
      nearest = value;
      nearestGap = gap;
    }
  }
  return nearest;
}

Step stepThroughList(const zm_param_row& row, const zm_list_value& current, Way way) {
  // Searching from the far end steps past the repeats of the current value.
  const auto valueBeyond = [&](auto farEnd, auto nearEnd) -> Step {
    const auto found = std::find_if(farEnd, nearEnd, [&](const zm_list_value& value) {
      return zm_list_value_compare(value, current, row.isSymbol) == 0;
    });
    // Nothing lies beyond the far end, and a value that is not in the list has no neighbour.
    // Stepping up from 8 in 5, 8, 8, 3 finds the second 8 and gives 3, so list order counts, not
    // size.
    if (found == nearEnd || found == farEnd) return std::nullopt;
    return *std::prev(found);
  };
  return way == kUp ? valueBeyond(row.values.rbegin(), row.values.rend())
                    : valueBeyond(row.values.begin(), row.values.end());
}

Step stepThroughNumbers(const zm_param_row& row, float current, Way way) {
  if (way == kUp) {
    // Within the tolerance of the limit counts as being there. With a step of 30 and a maximum of
    // 100, 90 goes to 100 rather than 120, and 100 goes no further.
    if (current > row.maximum.number - kListValueTolerance) return std::nullopt;
    return zm_list_value{std::min(current + row.step, row.maximum.number), {}};
  }
  if (current < row.minimum.number + kListValueTolerance) return std::nullopt;
  return zm_list_value{std::max(current - row.step, row.minimum.number), {}};
}

// Symbols run through 0 to 9 and A to Z by their first character.
int characterAfter(int c) { return c < '0' ? '0' : c >= 'Z' ? 'Z' : c >= '9' && c < 'A' ? 'A' : c + 1; }
// The mirror of characterAfter: both jump the gap between '9' and 'A', and pull characters outside
// the range back to it.
int characterBefore(int c) { return c > 'Z' ? 'Z' : c <= '0' ? '0' : c > '9' && c <= 'A' ? '9' : c - 1; }

Step stepThroughCharacters(const zm_param_row& row, const Symbol& current, Way way) {
  // Only the first character counts and the rest is dropped: "B7" steps up to "C". An empty symbol
  // reads as 0, below every character, so a step up starts it at '0' if the maximum allows.
  const int c = static_cast<uint8_t>(*current.c_str());
  const int limit = static_cast<uint8_t>(*(way == kUp ? row.maximum : row.minimum).symbol.c_str());
  if (way == kUp ? c >= limit : c <= limit) return std::nullopt;
  const auto stepped = static_cast<char>(way == kUp ? std::min(characterAfter(c), limit)
                                                    : std::max(characterBefore(c), limit));
  // The symbol copies the character, so the view of a local variable does not outlive it.
  return zm_list_value{0, std::string_view(&stepped, 1)};
}

Step steppedValue(const zm_param_row& row, const zm_list_value& current, Way way) {
  switch (row.listMode) {
    case zm_param_row::kTableColumn: return stepThroughColumn(row, current, way);
    case zm_param_row::kPlainList: return stepThroughList(row, current, way);
    case zm_param_row::kRange:
      return row.isSymbol ? stepThroughCharacters(row, current.symbol, way)
                          : stepThroughNumbers(row, current.number, way);
    default: return std::nullopt;
  }
}

bool step(zm_varset_entry& entry, const zm_param_row& row, Way way, bool testOnly) {
  // An entry without a value is stepped from 0 or an empty symbol: over a column of 10 and 20, a
  // step up gives 10.
  const Step stepped = steppedValue(row, zm_varset_entry_list_value(entry), way);
  // An empty parameter that is stepped has a value afterwards, or the step would seem to do nothing.
  if (stepped && !testOnly)
    entry.value =
        row.isSymbol ? zm_fnc_value::ofText(stepped->symbol) : zm_fnc_value::ofNumber(stepped->number);
  return stepped.has_value();
}

}  // namespace

zm_pen_slot zm_pen_slot_init(int number) {
  zm_pen_slot slot;
  // Only firstColor is set; `color`, which hosts see, is still black after this.
  slot.firstColor = zm_pen_default_color(number);
  if (number == kCenterLinePen) slot.style = kDashDot;
  return slot;
}

ImageKind zm_image_kind(ByteView bytes) {
  constexpr uint8_t kPngSignature[] = {137, 'P', 'N', 'G', '\r', '\n', 26, '\n'};
  // Must come first, as both comparisons below read the bytes without checking the size. Even a
  // BMP needs eight bytes to be recognised.
  if (bytes.size() < sizeof kPngSignature) return ImageKind::kUnknown;
  if (std::equal(std::begin(kPngSignature), std::end(kPngSignature), bytes.begin())) return ImageKind::kPng;
  return bytes[0] == 'B' && bytes[1] == 'M' ? ImageKind::kBmp : ImageKind::kUnknown;
}

zm_list_value zm_paramrow_default_value(const zm_param_row& row) {
  if (row.listMode == zm_param_row::kRange) return row.defaultValue;
  // Every mode but a range ignores defaultValue. An empty list gives 0 and an empty symbol.
  return row.values.empty() ? zm_list_value{} : row.values.front();
}

bool zm_param_step_next(zm_varset_entry& entry, const zm_param_row& row, bool testOnly) {
  return step(entry, row, kUp, testOnly);
}

bool zm_param_step_prev(zm_varset_entry& entry, const zm_param_row& row, bool testOnly) {
  return step(entry, row, kDown, testOnly);
}

void zm_fontstyle_add_default(std::vector<zm_fontstyle_row>& styles) {
  // Appends without looking for an existing style with id 1. The factor is 100 here, while a plain
  // row starts at 1.
  styles.push_back({1, WIDE("Arial"), WIDE("Arial"), 100, {}});
}

}  // namespace tervane::model
