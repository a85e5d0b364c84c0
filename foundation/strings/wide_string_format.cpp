// CWsz: numbers and printf formats.

#include <optional>

#include "foundation/memory/guard.h"
#include "foundation/text/format.h"
#include "tervane/foundation/wide_string.h"

using namespace tervane;

namespace {

constexpr size_t kMaxNumberLength = 79;
constexpr size_t kMaxFormattedLength = 511;

/// Empty when memory ran out.
using Formatted = std::optional<LimitedText>;

Formatted formatAtMost(size_t limit, const WideChar* format, va_list arguments) {
  // An empty optional keeps exhausted memory apart from a format that yields an empty text.
  return guarded(Formatted(), [&] { return Formatted(vformatAtMost(limit, format, arguments)); });
}

Formatted formatWholeOrNothing(const WideChar* format, va_list arguments) {
  Formatted formatted = formatAtMost(kMaxFormattedLength, format, arguments);
  // A text beyond the limit is dropped, not cut: cpyFmt() then leaves an empty string, and
  // catFmt() adds nothing.
  if (formatted && !formatted->isWhole) formatted->text.clear();
  return formatted;
}

Formatted formatNumber(const WideChar* format, ...) {
  va_list arguments;
  va_start(arguments, format);
  // Unlike formatWholeOrNothing(), this doesn't look at isWhole, so a number beyond the limit
  // isn't cleared.
  Formatted formatted = formatAtMost(kMaxNumberLength, format, arguments);
  va_end(arguments);
  return formatted;
}

CWsz& replaceBy(CWsz& target, const Formatted& formatted) {
  return formatted ? target.cpy(formatted->text.c_str()) : target.reset();
}

CWsz& appendTo(CWsz& target, const Formatted& formatted) {
  // Exhausted memory empties the target instead of leaving the old text without its addition, just
  // as a failed append() does.
  return formatted ? target.cat(formatted->text.c_str()) : target.reset();
}

}  // namespace

CWsz& CWsz::cpyFmt(const WideChar* format, ...) {
  va_list arguments;
  va_start(arguments, format);
  // The text is formatted completely before the string changes, so an argument may point to this
  // string's own text.
  replaceBy(*this, formatWholeOrNothing(format, arguments));
  va_end(arguments);
  return *this;
}

CWsz& CWsz::catFmt(const WideChar* format, ...) {
  va_list arguments;
  va_start(arguments, format);
  appendTo(*this, formatWholeOrNothing(format, arguments));
  va_end(arguments);
  return *this;
}

CWsz& CWsz::operator=(int value) { return replaceBy(*this, formatNumber(WIDE("%d"), value)); }

CWsz& CWsz::operator=(float value) { return *this = double{value}; }

// Keeps no decimals and rounds: 2.7 becomes "3".
CWsz& CWsz::operator=(double value) { return replaceBy(*this, formatNumber(WIDE("%.0f"), value)); }

// `width` is a minimum, filled with blanks on the left: cat(7, 3) adds two blanks and "7". A
// negative width puts them on the right.
CWsz& CWsz::cat(int value, int width) { return appendTo(*this, formatNumber(WIDE("%*d"), width, value)); }

CWsz& CWsz::cat(float value, int width, int decimals) { return cat(double{value}, width, decimals); }

CWsz& CWsz::cat(double value, int width, int decimals) {
  // cat(1.5, 6, 2) adds "1.50" with two blanks before it.
  return appendTo(*this, formatNumber(WIDE("%*.*f"), width, decimals, value));
}

CWsz& CWsz::operator+=(int value) { return cat(value, 0); }

CWsz& CWsz::operator+=(float value) { return cat(value, 0, 0); }

// With 0 decimals this adds a rounded whole number; use cat() to keep decimals.
CWsz& CWsz::operator+=(double value) { return cat(value, 0, 0); }
