// CWsz: editing, separated fields and file paths.

#include <algorithm>

#include "foundation/numeric.h"
#include "foundation/text/letter_case.h"
#include "tervane/foundation/wide_string.h"

using namespace tervane;

namespace {

constexpr size_t kNowhere = WideView::npos;

// Leaves out the terminator. Writing through the span changes the string in place.
std::span<WideChar> charactersOf(CWsz& text) { return {text.pBuf(), static_cast<size_t>(text.len())}; }

template <class IsBlank>
CWsz& strip(CWsz& text, bool leading, bool trailing, IsBlank isBlank) {
  WideView kept = text.wsz();
  while (trailing && !kept.empty() && isBlank(kept.back())) kept.remove_suffix(1);
  while (leading && !kept.empty() && isBlank(kept.front())) kept.remove_prefix(1);
  // `kept` lies in the same buffer, so the text only moves to its front and bufLen() stays as it
  // was.
  copyTerminated(text.pBuf(), text.bufLen(), kept);
  return text;
}

/// Where a field lies in its text; one that is not there lies at the end.
struct Field {
  size_t start;
  size_t end;
  // How many separators have to be added at the end of the text before the field can begin there.
  int missingSeparators;
};

Field locateField(WideView text, WideChar separator, int index) {
  size_t start = 0;
  for (int passed = 0; passed < index; ++passed) {
    const size_t found = text.find(separator, start);
    // For "a;b" and index 3 one separator is passed, so 3 - 1 = 2 are missing. updateColumn() then
    // turns the text into "a;b;;x" for the value "x".
    if (found == kNowhere) return {text.size(), text.size(), index - passed};
    start = found + 1;
  }
  // The last field has no separator behind it; the minimum turns "not found" into the end of the
  // text.
  return {start, std::min(text.find(separator, start), text.size()), 0};
}

/// The index behind the last of the `separators`, or 0.
size_t startOfName(WideView path, const WideChar* separators) {
  const size_t last = path.find_last_of(separators);
  return last != kNowhere ? last + 1 : 0;
}

/// The index behind the backslash that ends the first folder's name, unless that is `lastBackslash`.
size_t endOfFirstFolder(WideView path, size_t lastBackslash) {
  const size_t root = startOfName(path.substr(0, lastBackslash), WIDE(":"));
  // Starts one character late to step over a root backslash. In "C:\docs\work\a.txt" root is 2,
  // and the search from 3 finds the backslash at 7, so the result is 8.
  const size_t backslash = path.find('\\', root + 1);
  return backslash < lastBackslash ? backslash + 1 : kNowhere;
}

}  // namespace

CWsz& CWsz::trim(bool leading, bool trailing) {
  return strip(*this, leading, trailing, [](WideChar c) { return c <= ' '; });
}

CWsz& CWsz::killSpaces(bool leading, bool trailing) {
  return strip(*this, leading, trailing, [](WideChar c) { return c == ' '; });
}

CWsz& CWsz::upr() {
  makeUpper(charactersOf(*this));
  return *this;
}

CWsz& CWsz::lwr() {
  makeLower(charactersOf(*this));
  return *this;
}

CWsz& CWsz::replaceCharacters(WideChar from, WideChar to) {
  std::ranges::replace(charactersOf(*this), from, to);
  return *this;
}

CWsz CWsz::subStr(int start) const { return subStr(start, len()); }

CWsz CWsz::subStr(int start, int count) const {
  CWsz part;
  // A start outside the text gives an empty string, and so does a negative count. A count that is
  // too large stops at the end of the text.
  if (isIndexInto(start, len())) part.ncpy(buffer_ + start, count);
  return part;
}

bool CWsz::getColumn(CWsz& field, WideChar separator, int index) const {
  const WideView text = wsz();
  const Field place = locateField(text, separator, index);
  // A field that starts at the very end counts as missing, so index 1 of "a;" returns false, while
  // the empty field in "a;;b" returns true.
  if (index < 0 || place.start == text.size()) {
    field.reset();
    return false;
  }
  const size_t length = place.end - place.start;
  // A shorter result means that memory ran out, which leaves `field` empty.
  return field.assign(text.data() + place.start, length).len() == static_cast<int>(length);
}

CWsz& CWsz::updateColumn(const WideChar* value, WideChar separator, int index) {
  if (index < 0) return *this;
  const Field place = locateField(wsz(), separator, index);
  return splice(place.start, place.end, place.missingSeparators, separator, value);
}

CWsz CWsz::dirNameFromFullPath() const {
  // The 1 takes off the backslash itself: "C:\a\b.txt" gives 5 - 1 = 4 characters, "C:\a". Without
  // a backslash the count is -1 and the result empty.
  return subStr(0, static_cast<int>(startOfName(wsz(), WIDE("\\"))) - 1);
}

CWsz CWsz::fileFirstNameFromFullPath() const {
  const WideView path = wsz();
  const size_t start = startOfName(path, WIDE("\\:"));
  const size_t dot = path.rfind('.');
  // A dot in a folder's name lies before `start`, and one at `start` begins the name, so
  // ".profile" is kept whole.
  const size_t end = dot != kNowhere && dot > start ? dot : path.size();
  return subStr(static_cast<int>(start), static_cast<int>(end - start));
}

CWsz CWsz::shortPathNameFromFullPath() const {
  CWsz shortened(*this);
  const WideView path = shortened.wsz();
  const size_t last = path.find_last_of(WIDE("\\:"));
  // Without a folder there is nothing to shorten.
  if (last == kNowhere || path[last] == ':') return shortened;
  const size_t cut = endOfFirstFolder(path, last);
  // Keeps the last backslash, so "C:\docs\work\a.txt" becomes "C:\docs\...\a.txt". "C:\docs\a.txt"
  // has just one folder and stays unchanged.
  if (cut != kNowhere) shortened.splice(cut, last, 0, 0, WIDE("..."));
  return shortened;
}

CWsz& CWsz::setFileNameExtension(const WideChar* extension) {
  const WideView path = wsz();
  const size_t dot = path.rfind('.');
  // Here a dot that begins the name does start an extension, unlike in
  // fileFirstNameFromFullPath().
  const bool hasExtension = dot != kNowhere && dot >= startOfName(path, WIDE("\\/:"));
  // The dot is added as the separator, so `extension` comes without one: "bak" turns "a.txt" into
  // "a.bak". An empty extension leaves "a.".
  return splice(hasExtension ? dot : path.size(), path.size(), 1, '.', extension);
}

CWsz& CWsz::setFileNameExtension(const CWsz& extension) { return setFileNameExtension(extension.wsz()); }
