/*
 * Turns lengths into text, either as decimals or as inches with a fraction. Both ways end in
 * formatNumber(), which limits the length and removes needless zeros; inchText() adds the fraction
 * and takes care of the sign itself.
 */
#include "view/scene/handle/units.h"

#include <algorithm>
#include <cmath>

#include "foundation/text/format.h"

namespace tervane::view {
namespace {

constexpr size_t kLongestNumber = 39;
constexpr double kMillimetresPerInch = 25.4;
constexpr int kFinestDenominator = 8;

struct Fraction {
  int numerator = 0, denominator = 1;
};

/// For a share from 0 to 1. The coarsest of equally near fractions wins, so the result is in lowest terms.
Fraction nearestFraction(double share) {
  const auto errorOf = [&](Fraction f) {
    return std::abs(share - static_cast<double>(f.numerator) / f.denominator);
  };
  Fraction best;
  for (int denominator = 1; denominator <= kFinestDenominator; ++denominator) {
    const Fraction candidate{static_cast<int>(std::lround(share * denominator)), denominator};
    // All denominators up to eight compete, not just halves, quarters and eighths: 0.37 passes
    // through 1/2, 1/3 and 2/5 before 3/8 wins.
    if (errorOf(candidate) < errorOf(best)) best = candidate;
  }
  return best;
}

}  // namespace

std::string formatNumber(double value, uint32_t decimals) {
  std::string text;
  appendFixed(text, value, static_cast<int>(std::min<uint32_t>(decimals, kLongestNumber)));
  text.resize(std::min(text.size(), kLongestNumber));
  // Zeros go only after a decimal point: "2.50" becomes "2.5" and "3.00" becomes "3", but "100"
  // stays.
  if (text.find('.') != std::string::npos) {
    text.erase(text.find_last_not_of('0') + 1);
    if (text.ends_with('.')) text.pop_back();
  }
  return text == "-0" ? "0" : text;
}

std::string inchText(double millimetres) {
  const double inches = millimetres / kMillimetresPerInch;
  if (!std::isfinite(inches)) return formatNumber(inches, 0);

  const double whole = std::trunc(inches);
  const Fraction fraction = nearestFraction(std::abs(inches - whole));
  // The share may round to a full inch: 2.99 gives 1/1 and is written as "3", not as "2 1/1".
  if (fraction.denominator == 1) return formatNumber(std::round(inches), 0);
  // Truncating -0.5 leaves a zero whose sign would be lost, so the minus is put before the
  // fraction: "-1/2".
  const std::string lead = whole != 0 ? formatNumber(whole, 0) + ' ' : inches < 0 ? "-" : "";
  return lead + formatText("%d/%d", fraction.numerator, fraction.denominator);
}

std::string Units::numberWithUnit(double length) const {
  return ucsUnitName.empty() ? number(length) : number(length) + ' ' + ucsUnitName;
}

}  // namespace tervane::view
