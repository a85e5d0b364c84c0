// CZXmlTag: what an element holds.

#include "tervane/foundation/xml_tag.h"

#include <algorithm>
#include <cmath>

#include "foundation/memory/guard.h"
#include "foundation/numeric.h"
#include "foundation/text/letter_case.h"
#include "foundation/text/parse.h"
#include "foundation/text/text_block.h"

using namespace tervane;

namespace {

constexpr size_t kMaxNumberLength = 31;

/// Lets a whole number that was stored a little too low read as itself.
constexpr double kRoundingAllowance = 0.001;

std::string_view viewOfBytes(const unsigned char* text) {
  return viewOf(reinterpret_cast<const char*>(text));
}

/// Either separator counts as the decimal one, whatever the locale.
template <class Real, class Char>
bool readNumber(std::basic_string_view<Char> text, Real& value) {
  // Set before any check, so that refused text leaves 0 and not an old value.
  value = 0;
  if (text.size() > kMaxNumberLength) return false;
  char plain[kMaxNumberLength] = {};
  int signs = 0;
  int separators = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    const Char c = text[i] == ',' ? Char{'.'} : text[i];
    if (!isAsciiDigit(c) && c != '.' && c != '-') return false;
    signs += c == '-';
    separators += c == '.';
    // Only digits, '.' and '-' get this far, so the cast to char loses nothing. "1,5" arrives in
    // the buffer as "1.5".
    plain[i] = static_cast<char>(c);
  }
  if (signs > 1 || separators > 1) return false;
  const Parsed<double> number = parseDouble(std::string_view(plain, text.size()));
  value = static_cast<Real>(number.value);
  return number.length > 0;
}

// Name and attributes go back from wide text to the tag's code page, while the data is already in
// bytes and is inserted as it stands. A tag `a` with the attribute b="1" and the data "x" gives
// `<a b="1">x</a>`; without data it gives `<a b="1"/>`.
std::string elementText(const CZXmlTag& tag, uint32_t codePage) {
  const std::string name = toNarrow(tag.tagName(), codePage);
  std::string text = "<" + name;
  for (int i = 0; i < tag.nAttributes(); ++i) {
    if (tag.attNameAt(i)[0] == 0) continue;
    text += " " + toNarrow(tag.attNameAt(i), codePage) + "=\"" + toNarrow(tag.attValueAt(i), codePage) + "\"";
  }
  return tag.dataLen() > 0 ? text + ">" + tag.dataSz() + "</" + name + ">" : text + "/>";
}

}  // namespace

CZXmlTag::CZXmlTag() = default;

// Copies everything or nothing: if one allocation fails, reset() releases the parts already made
// and the new tag is empty.
CZXmlTag::CZXmlTag(const CZXmlTag& other) : codePage_(other.codePage_) {
  tagName_ = copyToBlock(viewOf(other.tagName())).release();
  if (tagName_ != nullptr && copyAttributesFrom(other) &&
      setData(reinterpret_cast<const unsigned char*>(other.data_), other.dataLen_)) {
    // Must come after setData(), which puts the cursor back to 0.
    curPos_ = other.curPos_;
  } else {
    reset();
  }
}

CZXmlTag& CZXmlTag::operator=(const CZXmlTag& other) {
  // The temporary copy takes the old contents in the swap and releases them. If memory runs out
  // while copying, this tag ends up empty.
  if (this != &other) CZXmlTag(other).swap(*this);
  return *this;
}

CZXmlTag::~CZXmlTag() { reset(); }

// Bytewise, because no reference may be bound to a packed field.
void CZXmlTag::swap(CZXmlTag& other) {
  // Swapping the bytes exchanges ownership of all blocks without an allocation. It needs every
  // member to stay valid at another address, so none may point into its own tag.
  auto* own = reinterpret_cast<std::byte*>(this);
  std::swap_ranges(own, own + sizeof *this, reinterpret_cast<std::byte*>(&other));
}

// The code page is kept. The pointers are cleared so that a later reset, at the latest the
// destructor's, does not release a block twice.
void CZXmlTag::reset() {
  release(tagName_);
  tagName_ = nullptr;
  resetAttributes();
  resetData();
}

void CZXmlTag::resetAttributes() {
  for (int i = 0; i < nAttributes_; ++i) {
    release(attributes_[i].name);
    release(attributes_[i].value);
  }
  release(attributes_);
  attributes_ = nullptr;
  nAttributes_ = 0;
}

void CZXmlTag::resetData() {
  release(data_);
  data_ = nullptr;
  dataLen_ = 0;
  // The cursor is an offset into the data and means nothing without it.
  curPos_ = 0;
}

const WideChar* CZXmlTag::tagName() const { return tagName_ != nullptr ? tagName_ : WIDE(""); }

const char* CZXmlTag::dataSz() const { return data_ != nullptr ? data_ : ""; }

int CZXmlTag::dataLen() const { return dataLen_; }

int CZXmlTag::curPos() const { return curPos_; }

bool CZXmlTag::getDataWsz(CWsz& text, bool undoEscapes) const {
  text.cpy(dataSz(), codePage_);
  if (undoEscapes) CZXmlTag::undoEscapes(text);
  // Empty text is a failure only if there was data to convert.
  return !text.isEmpty() || dataSz()[0] == 0;
}

bool CZXmlTag::getDataValue(double& value) const {
  return readNumber(std::string_view(data_, dataLen_), value);
}

bool CZXmlTag::getDataValue(float& value) const {
  return readNumber(std::string_view(data_, dataLen_), value);
}

bool CZXmlTag::getDataValue(int& value) const {
  double number = 0;
  const bool isNumber = getDataValue(number);
  // 2.9996 becomes 3.0006 and reads as 3, while 2.5 still reads as 2. Rounding goes downward, so
  // -1.5 gives -2. Text that is no number gives 0.
  value = truncateTo(std::floor(number + kRoundingAllowance));
  return isNumber;
}

int CZXmlTag::nAttributes() const { return nAttributes_; }

// The first of several equal names wins. A null name matches nothing.
int CZXmlTag::attributeIndex(const WideChar* name) const {
  for (int i = 0; name != nullptr && i < nAttributes_; ++i) {
    if (equalIgnoringAsciiCase(attNameAt(i), name)) return i;
  }
  return -1;
}

const WideChar* CZXmlTag::attNameAt(int index) const {
  return isIndexInto(index, nAttributes_) ? attributes_[index].name : WIDE("");
}

// An index outside the attributes, such as the -1 for an unknown name, reads as empty text, so the
// lookups by name can pass their index on unchecked.
const WideChar* CZXmlTag::attValueAt(int index) const {
  return isIndexInto(index, nAttributes_) ? attributes_[index].value : WIDE("");
}

const WideChar* CZXmlTag::attValue(const WideChar* name) const { return attValueAt(attributeIndex(name)); }

bool CZXmlTag::getAttValue(const WideChar* name, CWsz& value) const {
  const int index = attributeIndex(name);
  value = attValueAt(index);
  // The comparison tells whether the value arrived whole in the caller's string; the index tells a
  // missing attribute from an empty one.
  return index >= 0 && value.cmp(attValueAt(index)) == 0;
}

bool CZXmlTag::getAttValue(const WideChar* name, double& value) const {
  return getAttValueAt(attributeIndex(name), value);
}

bool CZXmlTag::getAttValue(const WideChar* name, float& value) const {
  return getAttValueAt(attributeIndex(name), value);
}

bool CZXmlTag::getAttValueAt(int index, double& value) const {
  return readNumber(viewOf(attValueAt(index)), value);
}

bool CZXmlTag::getAttValueAt(int index, float& value) const {
  return readNumber(viewOf(attValueAt(index)), value);
}

// A change of code page affects later conversions only. The tag name and the attributes are
// already wide and stay as they are, whereas the data is kept in bytes and converted on each read.
// The code page must therefore be set before names and attributes are.
void CZXmlTag::setCharSet_UTF8() { codePage_ = kCodePageUtf8; }

void CZXmlTag::setCharSet_ISO_8859_1() { codePage_ = kCodePageWestern; }

bool CZXmlTag::setTagName(const unsigned char* name) {
  release(tagName_);
  tagName_ = copyToWideBlock(viewOfBytes(name), codePage_).release();
  return tagName_ != nullptr;
}

bool CZXmlTag::setData(const unsigned char* bytes, int32_t length) {
  Block<char> copy;
  // The copy is made before the old data is released, since `bytes` may point into it.
  if (bytes != nullptr && length >= 1)
    copy = copyToBlock(std::string_view(reinterpret_cast<const char*>(bytes), length));
  resetData();
  // Having no copy is a success only if none was wanted: a length of 0 gives true, but null with a
  // length of 5, or a failed allocation, gives false. The old data is gone in each case.
  if (!copy) return length < 1;
  data_ = copy.release();
  dataLen_ = length;
  return true;
}

// Takes over both texts; one that could not be made is null.
bool CZXmlTag::adoptAttribute(Attribute attribute) {
  const bool isComplete = attribute.name != nullptr && attribute.value != nullptr;
  // The member is replaced only after success, because resetAttributes() still needs the old array
  // to release what it holds. One failure drops all attributes, so a tag does not keep an
  // incomplete set.
  Attribute* grown = isComplete ? growArray(attributes_, nAttributes_ + 1) : nullptr;
  if (grown == nullptr) {
    release(attribute.name);
    release(attribute.value);
    resetAttributes();
    return false;
  }
  attributes_ = grown;
  attributes_[nAttributes_++] = attribute;
  return true;
}

bool CZXmlTag::addAttribute(const unsigned char* name, const unsigned char* value) {
  return adoptAttribute({copyToWideBlock(viewOfBytes(name), codePage_).release(),
                         copyToWideBlock(viewOfBytes(value), codePage_).release()});
}

bool CZXmlTag::copyAttributesFrom(const CZXmlTag& other) {
  // Without this check the reset would destroy the attributes that are to be copied.
  if (this == &other) return true;
  resetAttributes();
  for (int i = 0; i < other.nAttributes_; ++i) {
    if (!adoptAttribute({copyToBlock(viewOf(other.attNameAt(i))).release(),
                         copyToBlock(viewOf(other.attValueAt(i))).release()}))
      return false;
  }
  return true;
}

// A tag without a name gives false and an empty buffer. The strings built on the way can throw,
// which the guard turns into false.
bool CZXmlTag::getObjectSz(CChBuffer& text) const {
  text.reset();
  return tagName()[0] != 0 &&
         guarded(false, [&] { return text.setText(elementText(*this, codePage_).c_str()); });
}
