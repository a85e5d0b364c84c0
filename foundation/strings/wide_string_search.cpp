// CWsz: comparing and searching.

#include <algorithm>
#include <functional>

#include "foundation/text/letter_case.h"
#include "tervane/foundation/wide_string.h"

using namespace tervane;

namespace {

/// As a count of characters to compare, any negative number means all of them.
constexpr int kWholeText = -1;

WideView startOf(const WideChar* text, int count) { return viewOfAtMost(text, static_cast<size_t>(count)); }

bool sameIgnoringCase(WideChar a, WideChar b) { return a == b || toUpper(a) == toUpper(b); }

template <class Same>
bool locate(WideView text, WideView wanted, Same same, int& position) {
  const auto found = std::search(text.begin(), text.end(), wanted.begin(), wanted.end(), same);
  position = found != text.end() ? static_cast<int>(found - text.begin()) : 0;
  return found != text.end() || wanted.empty();
}

}  // namespace

int CWsz::cmp(const WideChar* text) const { return ncmp(text, kWholeText); }

int CWsz::cmp(const CWsz& text) const { return cmp(text.wsz()); }

int CWsz::ncmp(const WideChar* text, int count) const {
  if (text == nullptr) return 1;
  return std::clamp(startOf(wsz(), count).compare(startOf(text, count)), -1, 1);
}

int CWsz::ncmp(const CWsz& text, int count) const { return ncmp(text.wsz(), count); }

int CWsz::icmp(const WideChar* text) const { return incmp(text, kWholeText); }

int CWsz::icmp(const CWsz& text) const { return icmp(text.wsz()); }

int CWsz::incmp(const WideChar* text, int count) const {
  if (text == nullptr) return 1;
  if (buffer_ == nullptr) return -1;
  return collateIgnoringCase(startOf(buffer_, count), startOf(text, count));
}

int CWsz::incmp(const CWsz& text, int count) const { return incmp(text.wsz(), count); }

bool CWsz::find(const WideChar* text, int& position) const {
  return locate(wsz(), viewOf(text), std::equal_to<>(), position);
}

bool CWsz::find(const CWsz& text, int& position) const { return find(text.wsz(), position); }

bool CWsz::find(WideChar character, int& position) const {
  return locate(wsz(), {&character, 1}, std::equal_to<>(), position);
}

bool CWsz::find(const WideChar* text) const {
  int position = 0;
  return find(text, position);
}

bool CWsz::find(const CWsz& text) const { return find(text.wsz()); }

bool CWsz::find(WideChar character) const {
  int position = 0;
  return find(character, position);
}

bool CWsz::ifind(const WideChar* text, int& position) const {
  return locate(wsz(), viewOf(text), sameIgnoringCase, position);
}

bool CWsz::ifind(const CWsz& text, int& position) const { return ifind(text.wsz(), position); }

bool CWsz::ifind(WideChar character, int& position) const {
  return locate(wsz(), {&character, 1}, sameIgnoringCase, position);
}

bool CWsz::ifind(const WideChar* text) const {
  int position = 0;
  return ifind(text, position);
}

bool CWsz::ifind(const CWsz& text) const { return ifind(text.wsz()); }

bool CWsz::ifind(WideChar character) const {
  int position = 0;
  return ifind(character, position);
}

bool CWsz::containsAllSubStrings(bool matchCase, const WideChar* text1, const WideChar* text2,
                                 const WideChar* text3, const WideChar* text4, const WideChar* text5) const {
  const auto occurs = [&](const WideChar* text) { return matchCase ? find(text) : ifind(text); };
  return buffer_ != nullptr && occurs(text1) && occurs(text2) && occurs(text3) && occurs(text4) &&
         occurs(text5);
}
