#pragma once

#include <cstdint>

#include "tervane/foundation/char_buffer.h"
#include "tervane/foundation/wide_string.h"

#pragma pack(push, 1)

/// One XML element: its name, its attributes and its raw content. Children stay text until they are asked
/// for, one at a time:
///
///     CZXmlTag record, child;
///     if (record.readFrom(text, length) != CZXmlTag::ok) return;
///     for (auto result = record.getFirstTag(child); result == CZXmlTag::ok; result =
///     record.getNextTag(child))
///       use(child);
///
/// It reads the XML that this library writes: no comments, CDATA sections, document types or single quotes,
/// attribute values of at most 99 bytes, and under a million bytes between two tags. Names are matched with
/// A to Z equal to a to z. No text result is null: what is absent reads as empty.
class TERVANE_API CZXmlTag {
 public:
  enum retValue : int32_t {
    ok = 0,
    noMoreTags = 1,
    noTag = -1,
    outOfMemory = -2,
    malformedTag = -3,
    malformedInstruction = -4,
    malformedAttributes = -5,
    unexpectedEnd = -6,  ///< The text ends behind the start tag.
  };

  CZXmlTag();
  /// If memory runs out, the copy is empty.
  CZXmlTag(const CZXmlTag& other);
  CZXmlTag& operator=(const CZXmlTag& other);
  ~CZXmlTag();

  /// Empties the element but keeps its character set.
  void reset();
  void resetAttributes();
  void resetData();

  // Reading. After a failure the element holds the name and the attributes read until then.

  /// Reads the first element of the text. An XML declaration before it can change the character set.
  retValue readFrom(const unsigned char* text, int32_t length);
  retValue getFirstTag(CZXmlTag& child);
  retValue getNextTag(CZXmlTag& child);
  /// The first child of that name; noTag, with `child` empty, if there is none.
  retValue findTag(const WideChar* name, CZXmlTag& child);

  const WideChar* tagName() const;
  /// The content without the white space around it, in the element's character set.
  const char* dataSz() const;
  int dataLen() const;
  /// Where in the content getNextTag() goes on.
  int curPos() const;
  /// False when memory runs out.
  bool getDataWsz(CWsz& text, bool undoEscapes) const;

  /// A number has at most 31 characters: digits, one '-' and one '.' or ','. Anything else gives false and 0.
  bool getDataValue(double& value) const;
  bool getDataValue(float& value) const;
  /// Rounded down, after adding 0.001.
  bool getDataValue(int& value) const;

  /// Attribute values keep their escapes.
  int nAttributes() const;
  /// -1 if there is none.
  int attributeIndex(const WideChar* name) const;
  const WideChar* attNameAt(int index) const;
  const WideChar* attValueAt(int index) const;
  const WideChar* attValue(const WideChar* name) const;
  bool getAttValue(const WideChar* name, CWsz& value) const;
  bool getAttValue(const WideChar* name, double& value) const;
  bool getAttValue(const WideChar* name, float& value) const;
  bool getAttValueAt(int index, double& value) const;
  bool getAttValueAt(int index, float& value) const;

  // Writing. 8-bit texts are in the element's character set, at first UTF-8. Running out of memory gives
  // false and loses the name, the content or all attributes, whichever was being changed.

  void setCharSet_UTF8();
  void setCharSet_ISO_8859_1();
  bool setTagName(const unsigned char* name);
  /// A length below 1 leaves no content; otherwise null bytes give false.
  bool setData(const unsigned char* bytes, int32_t length);
  bool addAttribute(const unsigned char* name, const unsigned char* value);
  bool copyAttributesFrom(const CZXmlTag& other);
  /// The element as text, with nothing escaped. False, with `text` empty, if it has no name.
  bool getObjectSz(CChBuffer& text) const;

  /// Replaces the characters < > & ' " CR and LF by references.
  static void buildEscapes(CWsz& text);
  /// The reverse. Any other hexadecimal reference of one digit becomes a space.
  static void undoEscapes(CWsz& text);

 private:
  struct Attribute {
    WideChar* name;
    WideChar* value;
  };

  class Reader;

  void swap(CZXmlTag& other);
  bool adoptAttribute(Attribute attribute);

  WideChar* tagName_ = nullptr;
  char* data_ = nullptr;
  int32_t dataLen_ = 0;
  int32_t curPos_ = 0;
  Attribute* attributes_ = nullptr;
  int32_t nAttributes_ = 0;
  int32_t codePage_ = 65001;
};

#pragma pack(pop)

static_assert(sizeof(CZXmlTag) == 40);
