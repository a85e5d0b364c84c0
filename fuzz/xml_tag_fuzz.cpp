// Any bytes as XML: the reader must stay inside them, and a walk over the children must get to an end.

#include <cstdlib>

#include "tervane/foundation/xml_tag.h"

namespace {

// Every level reads the text below it again, so depth costs quadratic time.
constexpr int kMaxDepth = 8;

void require(bool condition) {
  if (!condition) std::abort();
}

void checkEscapesRoundTrip(const CWsz& text) {
  CWsz copy(text);
  CZXmlTag::buildEscapes(copy);
  require(!copy.find(WIDE('<')) && !copy.find(WIDE('"')));
  CZXmlTag::undoEscapes(copy);
  require(copy.cmp(text) == 0);
}

void visit(CZXmlTag& tag, int depth) {
  CWsz text;
  tag.getDataWsz(text, /*undoEscapes=*/true);
  checkEscapesRoundTrip(text);

  int whole = 0;
  float number = 0;
  tag.getDataValue(whole);
  for (int i = 0; i < tag.nAttributes(); ++i) tag.getAttValueAt(i, number);
  CChBuffer written;
  require(CZXmlTag(tag).getObjectSz(written) == (tag.tagName()[0] != 0));

  CZXmlTag child;
  for (int before = 0; depth < kMaxDepth && tag.getNextTag(child) == CZXmlTag::ok; before = tag.curPos()) {
    require(tag.curPos() > before && tag.curPos() <= tag.dataLen());
    visit(child, depth + 1);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
  CZXmlTag root;
  root.readFrom(bytes, static_cast<int32_t>(size));
  visit(root, 0);
  return 0;
}
