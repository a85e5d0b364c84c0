#pragma once

// Lengths as the user reads them.

#include "foundation/text/wide.h"

namespace tervane::view {

/// Rounded to `decimals`, without trailing zeros and never "-0".
std::string formatNumber(double value, uint32_t decimals);

/// Whole inches and the nearest fraction of up to eighths, such as "-2 3/8".
std::string inchText(double millimetres);

struct Units {
  /// Scaled and rounded, whatever the unit system; the second adds the unit's name if there is one.
  std::string number(double length) const { return formatNumber(length * ucsScale, ucsDecimals); }
  std::string numberWithUnit(double length) const;
  /// What a dimension shows: inches or the bare number.
  std::string dimensionText(double length) const { return inInches ? inchText(length) : number(length); }

  double ucsScale = 1;
  uint32_t ucsDecimals = 2;
  std::string ucsUnitName;  ///< in the system code page
  bool inInches = false;
};

}  // namespace tervane::view
