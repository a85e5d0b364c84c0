// CZXmlTag: reading an element and its children from text.

#include "foundation/io/bytes.h"
#include "foundation/text/letter_case.h"
#include "foundation/text/text_block.h"
#include "foundation/xml/xml_scanner.h"
#include "tervane/foundation/xml_tag.h"

using namespace tervane;

namespace {

constexpr int kMaxInstructions = 9998;
constexpr int kMaxAttributes = 9998;

}  // namespace

/// Reads one element into a tag of its own, so that the text may belong to the tag that is to receive it.
class CZXmlTag::Reader {
 public:
  // Starts with the receiver's code page, which an XML declaration in the text may replace.
  Reader(std::string_view text, int32_t codePage) : scanner_(text) { tag_.codePage_ = codePage; }

  int32_t consumed() const { return static_cast<int32_t>(scanner_.position()); }
  // The receiver's old contents move into the reader's tag and live until the reader is destroyed,
  // so views into them stay valid while it reads.
  void handOverTo(CZXmlTag& receiver) { receiver.swap(tag_); }

  retValue read() {
    if (const retValue result = readProlog(); result != ok) return result;
    const auto name = scanner_.takeName();
    if (!name) return malformedTag;
    // Converted only after the prolog, whose encoding decides the code page. The view `name` stays
    // in use for finding the end tag, which is compared byte by byte in the source text.
    tag_.tagName_ = copyToWideBlock(*name, tag_.codePage_).release();
    if (tag_.tagName_ == nullptr) return outOfMemory;

    const retValue result =
        readAttributes([this](const XmlAttribute& attribute) { return store(attribute); });
    if (result != ok) return result;
    // The short form `<a/>` ends here and leaves the data empty.
    if (scanner_.skip('/')) return scanner_.skip('>') ? ok : malformedTag;
    return scanner_.skip('>') ? readContent(*name) : malformedAttributes;
  }

 private:
  /// Ends behind the element's '<'.
  retValue readProlog() {
    // One pass more than the limit: after 9998 instructions the last pass can still find the
    // element.
    for (int instructions = 0; instructions <= kMaxInstructions; ++instructions) {
      if (!scanner_.skipPast('<')) return noTag;
      if (!scanner_.skip('?')) return ok;
      if (!readInstruction()) return malformedInstruction;
    }
    return malformedTag;
  }

  bool readInstruction() {
    const auto name = scanner_.takeName();
    if (!name) return false;
    // Attributes matter only in the XML declaration; the contents of other instructions are
    // skipped unread.
    if (equalIgnoringAsciiCase(*name, "xml") &&
        readAttributes([this](const XmlAttribute& attribute) { return noteEncoding(attribute); }) != ok)
      return false;
    return scanner_.skipPast('?') && scanner_.skipPast('>');
  }

  template <class Use>
  retValue readAttributes(Use use) {
    // Ends at the first byte that cannot begin a name, normally '/', '>' or '?', and leaves it to
    // the caller to check. The 9999th attribute is refused.
    for (int count = 0; scanner_.atName(); ++count) {
      const auto attribute = scanner_.takeAttribute();
      if (!attribute || count == kMaxAttributes) return malformedAttributes;
      if (const retValue result = use(*attribute); result != ok) return result;
    }
    return ok;
  }

  // Other attributes and unknown encodings are no error; the code page then stays as it was.
  retValue noteEncoding(const XmlAttribute& attribute) {
    if (!equalIgnoringAsciiCase(attribute.name, "encoding")) return ok;
    if (equalIgnoringAsciiCase(attribute.value, "UTF-8")) tag_.setCharSet_UTF8();
    if (equalIgnoringAsciiCase(attribute.value, "ISO-8859-1")) tag_.setCharSet_ISO_8859_1();
    return ok;
  }

  retValue store(const XmlAttribute& attribute) {
    const bool stored = tag_.adoptAttribute({copyToWideBlock(attribute.name, tag_.codePage_).release(),
                                             copyToWideBlock(attribute.value, tag_.codePage_).release()});
    return stored ? ok : outOfMemory;
  }

  retValue readContent(std::string_view name) {
    // Together with trimmedText() this strips white space from both ends of the content. For
    // `<a></a>` start and end are equal, and the data is empty.
    scanner_.skipWhiteSpace();
    if (scanner_.atEnd()) return unexpectedEnd;
    const size_t start = scanner_.position();
    const std::optional<size_t> end = findEndTag(name);
    if (!end || !scanner_.skipPast('>')) return malformedTag;
    const std::string_view content = scanner_.trimmedText(start, *end);
    const auto* bytes = reinterpret_cast<const unsigned char*>(content.data());
    return tag_.setData(bytes, static_cast<int32_t>(content.size())) ? ok : outOfMemory;
  }

  /// Where the element's own end tag begins. Only tags of the same name can hide it, so only they count.
  std::optional<size_t> findEndTag(std::string_view name) {
    // Counts the open inner elements of the same name. In `<a>x<a>1</a></a>` the inner start tag
    // raises it to 1 and the first end tag lowers it to 0, so the second end tag is the one
    // returned.
    int depth = 0;
    while (scanner_.skipPast('<')) {
      // The cursor is already behind the '<', and the content has to end before it.
      const size_t tagStart = scanner_.position() - 1;
      const bool isEndTag = scanner_.skip('/');
      const auto found = scanner_.takeName();
      if (!found) break;
      if (!equalIgnoringAsciiCase(*found, name)) continue;
      if (isEndTag && depth == 0) return tagStart;
      depth += isEndTag ? -1 : 1;
    }
    return std::nullopt;
  }

  XmlScanner scanner_;
  CZXmlTag tag_;
};

CZXmlTag::retValue CZXmlTag::readFrom(const unsigned char* text, int32_t length) {
  Reader reader({reinterpret_cast<const char*>(text), bytesAt(text, length).size()}, codePage_);
  const retValue result = reader.read();
  // Done after a failure too: the tag then holds what was read so far, and its former contents are
  // gone.
  reader.handOverTo(*this);
  return result;
}

CZXmlTag::retValue CZXmlTag::getFirstTag(CZXmlTag& child) {
  curPos_ = 0;
  return getNextTag(child);
}

CZXmlTag::retValue CZXmlTag::getNextTag(CZXmlTag& child) {
  Reader reader(std::string_view(data_, dataLen_).substr(curPos_), codePage_);
  const retValue result = reader.read();
  // The reader saw only the rest of the data, so its position is added to the cursor: in
  // `<a/><b/>` the first call moves it from 0 to 4, where `<b/>` begins. This comes before the
  // hand-over, as `child` may be this very tag, whose cursor and data the swap replaces.
  curPos_ += reader.consumed();
  reader.handOverTo(child);
  return result == noTag ? noMoreTags : result;
}

CZXmlTag::retValue CZXmlTag::findTag(const WideChar* name, CZXmlTag& child) {
  // Not into `child` at once: the name may be its own.
  CZXmlTag candidate;
  retValue result = getFirstTag(candidate);
  while (result == ok && !equalIgnoringAsciiCase(candidate.tagName(), viewOf(name)))
    result = getNextTag(candidate);
  if (result == ok) {
    // After a hit the next getNextTag() starts again with the first child, not behind the one
    // found.
    curPos_ = 0;
  } else {
    // The candidate may hold a child of another name or one read in part, which the caller must
    // not get.
    candidate.reset();
  }
  child.swap(candidate);
  // The end of the children and a malformed child both count as not found; only a lack of memory
  // is reported as such.
  return result == ok || result == outOfMemory ? result : noTag;
}
