// CZXmlTag: the references that stand for markup characters and line ends.

#include <algorithm>
#include <utility>

#include "foundation/memory/allocator.h"
#include "foundation/text/letter_case.h"
#include "tervane/foundation/xml_tag.h"

using namespace tervane;

namespace {

struct Escape {
  WideChar character;
  WideView reference;
};

constexpr Escape kEscapes[] = {{'<', WIDE("&lt;")},    {'>', WIDE("&gt;")},   {'&', WIDE("&amp;")},
                               {'\'', WIDE("&apos;")}, {'"', WIDE("&quot;")}, {'\r', WIDE("&#xD;")},
                               {'\n', WIDE("&#xA;")}};

/// The character's reference, or a view of the character itself.
WideView escaped(const WideChar& character) {
  const Escape* escape = std::ranges::find(kEscapes, character, &Escape::character);
  return escape != std::end(kEscapes) ? escape->reference : WideView(&character, 1);
}

/// The character that the start of `text` stands for, and how much of the text that takes.
Escape unescapeFirst(WideView text) {
  const Escape plain = {text[0], text.substr(0, 1)};
  if (text[0] != '&') return plain;

  if (text.size() >= 5 && text[1] == '#' && toAsciiLower(text[2]) == 'x' && text[4] == ';') {
    const WideChar digit = toAsciiUpper(text[3]);
    return {digit == 'D' ? WIDE('\r') : digit == 'A' ? WIDE('\n') : WIDE(' '), text.substr(0, 5)};
  }
  for (const Escape& escape : kEscapes) {
    if (text.starts_with(escape.reference)) return escape;
  }
  return plain;
}

}  // namespace

void CZXmlTag::buildEscapes(CWsz& text) {
  const WideView plain = text.wsz();
  size_t length = 0;
  for (const WideChar& character : plain) length += escaped(character).size();
  if (length == plain.size()) return;

  CWsz result;
  if (result.setBufLen(static_cast<int>(std::min(length + 1, kMaxBlockSize)))) {
    WideChar* out = result.pBuf();
    for (const WideChar& character : plain) out = std::ranges::copy(escaped(character), out).out;
  }
  text = std::move(result);
}

// In place, since the text can only get shorter.
void CZXmlTag::undoEscapes(CWsz& text) {
  int length = 0;
  for (WideView rest = text.wsz(); !rest.empty();) {
    const Escape first = unescapeFirst(rest);
    rest.remove_prefix(first.reference.size());
    text.setChrAt(length++, first.character);
  }
  text.setChrAt(length, 0);
}
