/*
 * Compares strings with ICU collators and changes case in place, one UTF-16 unit at a time.
 * CompareStringW picks one of two collators that all calls share, while both case functions run
 * mapCase with the same two mappings in opposite roles.
 */
#include "platform/linux/kernel/collation.h"

#include <unicode/uchar.h>
#include <unicode/ucol.h>

#include <algorithm>

#include "platform/linux/kernel/errors.h"

namespace {

// Never closed, so that destructors that run at exit can still compare.
const UCollator* openCollator(UCollationStrength strength) {
  UErrorCode status = U_ZERO_ERROR;
  UCollator* collator = ucol_open("", &status);
  if (collator != nullptr) ucol_setStrength(collator, strength);
  return collator;
}

const UCollator* collatorFor(DWORD flags) {
  static const UCollator* const exact = openCollator(UCOL_TERTIARY);
  // Secondary strength ignores case but still tells accents apart.
  static const UCollator* const caseBlind = openCollator(UCOL_SECONDARY);
  return (flags & NORM_IGNORECASE) != 0 ? caseBlind : exact;
}

using CaseMapping = UChar32 (*)(UChar32);

// Like Windows, this maps only true pairs of letters: the micro sign does not become a Greek capital.
DWORD mapCase(WCHAR* text, DWORD length, CaseMapping forth, CaseMapping back) {
  if (text == nullptr) return 0;
  std::transform(text, text + length, text, [=](WCHAR unit) {
    // Half of a surrogate pair maps to itself, so characters beyond 16 bits keep their case.
    const UChar32 mapped = forth(unit);
    return back(mapped) == unit ? static_cast<WCHAR>(mapped) : unit;
  });
  return length;
}

}  // namespace

int CompareStringW(LCID, DWORD flags, const WCHAR* a, int lengthA, const WCHAR* b, int lengthB) {
  if (a == nullptr || b == nullptr) return tervane::platform::failWith(ERROR_INVALID_PARAMETER);
  const UCollator* collator = collatorFor(flags);
  if (collator == nullptr) return tervane::platform::failWith(ERROR_NOT_ENOUGH_MEMORY);
  // ICU answers -1, 0 or 1, which added to CSTR_EQUAL gives 1, 2 or 3. Any negative length becomes
  // -1, ICU's sign for terminated text.
  return CSTR_EQUAL + ucol_strcoll(collator, a, std::max(lengthA, -1), b, std::max(lengthB, -1));
}

DWORD CharUpperBuffW(WCHAR* text, DWORD length) { return mapCase(text, length, u_toupper, u_tolower); }

DWORD CharLowerBuffW(WCHAR* text, DWORD length) { return mapCase(text, length, u_tolower, u_toupper); }
