#pragma once

#include <cstdint>

#include "tervane/database/data_types.h"
#include "tervane/database/handles.h"
#include "tervane/foundation/export.h"
#include "tervane/foundation/wide_char.h"

class CByteBuffer;
class CWsz;

namespace tervane::db {

inline constexpr int16_t kVersionZb3 = 103;
inline constexpr int16_t kVersionZb4 = 104;

/// The id kind of databases whose object ids are unsigned 32-bit numbers.
inline constexpr int16_t kIdKindNumeric = -4;

/// What the index keys hold.
inline constexpr int16_t kKeyClassAndObject = 1;
inline constexpr int16_t kKeyObjectOnly = 2;

inline constexpr int kMaxClassIdLength = 4;
inline constexpr int kMaxPathLength = 260;

/// The bytes of a class or attribute symbol with its terminator.
inline constexpr int kSymbolSize = 22;

/// Lower ids are data types and record members.
inline constexpr int16_t kFirstAttributeId = 1000;

}  // namespace tervane::db

#pragma pack(push, 1)

/// The structure parameters of a database, as the dictionary file holds them.
struct ddz_headerdatatype {
  char name[14];           ///< "*.*" when made from a database file or stream
  int16_t idKind;          ///< kIdKindNumeric, else the same as objectIdLength
  int16_t classIdLength;   ///< 1 to 4 bytes
  int16_t objectIdLength;  ///< 4 for numeric ids; for text ids the fixed length in Zb3 and 0 in Zb4
  int16_t fileVersion;
  int16_t pageSize;
  int32_t userVersion;  ///< unless 0, the database file must have the same
  int16_t keyKind;
  uint8_t password[10];  ///< scrambled; none when the first byte is 0
  uint32_t updateVersionNmb;
};

/// An attribute, or a member of the record type before it. A member's id is its data type.
struct ddz_attdeftype {
  int16_t attId;
  char symbol[tervane::db::kSymbolSize];
  uint8_t len;       ///< the size of a fixed text or binary block
  uint8_t decimals;  ///< for a user type its kind: 0 record, 1 fixed text, 2 UUID, 3 binary block
};

struct ddz_classdeftype {
  uint8_t classId[tervane::db::kMaxClassIdLength];
  char symbol[tervane::db::kSymbolSize];
};

#pragma pack(pop)

/// A data dictionary: the structure parameters of a database, its classes and attributes, its user types
/// and the character sets of its texts. Symbols are matched ignoring case. A negative attribute id means the
/// same as the positive one, except to the members for character sets.
class TERVANE_API CZbDdz {
 public:
  CZbDdz();
  CZbDdz(const char* name, int16_t pageSize, int16_t idKind, int16_t keyKind, int16_t classIdLength,
         int16_t objectIdLength, int16_t version, int32_t userVersion);
  /// Copying is refused: the copy is empty, and an assignment changes nothing.
  CZbDdz(const CZbDdz&);
  CZbDdz& operator=(const CZbDdz&);
  ~CZbDdz();

  void reset();
  /// Empties the dictionary and sets its structure parameters. Always true.
  bool init(const char* name, int16_t pageSize, int16_t idKind, int16_t keyKind, int16_t classIdLength,
            int16_t objectIdLength, int16_t version, int32_t userVersion);

  /// A dictionary without definitions, from the header of a database file; null with the code in `err`.
  /// Free it with ddz_releasedatabase().
  static CZbDdz* createForZb(const WideChar* dbPath, int16_t& err);
  /// A file handle that is not yet opened or created; null with the code in `err`, and then the dictionary
  /// is still the caller's. An empty path gives a database in memory.
  zbase_file_handletype* createZb(const WideChar* dbPath, bool ownsDictionary, int16_t& err);

  /// Null, with a warning, for anything but a dictionary.
  static CZbDdz* cast(zbase_ddz_handletype* handle);
  zbase_ddz_handletype* handle() { return reinterpret_cast<zbase_ddz_handletype*>(this); }

  /// 0, -7 for a missing file, -1 for one that is unreadable or damaged, or -2. After a failure the
  /// dictionary is not initialised.
  int readDdzFile(const WideChar* path);
  /// Replaces any file at `path`; 0 or -1.
  int writeDdzFile(const WideChar* path) const;
  void setFileName(const WideChar* path);

  ddz_headerdatatype& hdr() { return header_; }
  const ddz_headerdatatype& hdr() const { return header_; }
  ddz_attdeftype*& attDef() { return attributes_; }
  const ddz_attdeftype* attDef() const { return attributes_; }
  ddz_classdeftype*& classDef() { return classes_; }
  const ddz_classdeftype* classDef() const { return classes_; }
  const WideChar* fileName() const { return fileName_; }
  bool isInitialized() const { return initialized_ != 0; }
  int16_t nAtt() const { return attributeCount_; }
  int16_t nClasses() const { return classCount_; }
  int16_t nUserType() const { return userTypeCount_; }
  int16_t nAttExItems() const { return charsetCount_; }
  uint32_t updateVersionNmb() const { return header_.updateVersionNmb; }

  // Data types

  /// An id below 1000 is its own type. Otherwise the last three digits tell: 0-49 byte, 100-199 short,
  /// 200-249 long, 250-299 date, 300-399 float, 400-449 double, 450-499 point, 500-599 string. With 600-899
  /// (and, after a warning, any others) the id is a user type, and is returned.
  static int16_t attIdToDatatypeId(int16_t attId);
  /// The same; `baseType` is that of a registered user type, else 0.
  int16_t attIdToDatatypeIds(int16_t attId, int16_t& baseType) const;
  /// The bytes of one item; 0, with a warning, for an unknown type.
  int16_t datatypeSize(int16_t typeId) const;
  int16_t attItemSize(int16_t attId) const;
  static bool isUserType(int16_t typeId);
  /// 0 when new, 1 when known, -28 when known with another size that may not change, or -2.
  int registerDataType(int16_t typeId, int16_t itemSize, int16_t baseType, bool allowChange);
  bool getUserTypeAt(int index, int16_t& typeId, int16_t& itemSize) const;
  /// Derives the user types from the attribute definitions; call it after editing these. False when memory
  /// ran out.
  bool rebuildUserRecSizes();

  // Attributes

  /// -1 when there is no definition.
  int attIdToIndex(int16_t attId) const;
  /// 0, or -1 without a definition. `symbol` holds 22 bytes or is null. A user type is given as its base
  /// type; `nItems` counts the coordinates of a point or the members of a record.
  int getAttDef(int16_t attId, char* symbol, int16_t& type, int16_t& itemSize, int16_t& nItems, int16_t& len,
                int16_t& decimals) const;
  /// An index outside the table appends. False, with nothing changed, when the table cannot grow.
  bool insertAtt(int index, int16_t attId, const char* symbol, int16_t len, int16_t decimals);
  void deleteAtt(int index);
  /// 0 for an unknown symbol; record members are not found.
  int16_t attSymbolToId(const char* symbol) const;
  int16_t attSymbolToId(const WideChar* symbol) const;
  /// "?" for an unknown id.
  char* attIdToSymbol(int16_t attId, char* buf, int bufSize) const;
  void attIdToSymbol(int16_t attId, CWsz& out) const;

  // Record members

  /// The members of a record, 3 for a point, else 1.
  int16_t recMemberCount(int16_t attId) const;
  /// 0, 1 when there is no such member, -1 when the attribute is no record.
  int getRecMemberDef(int16_t attId, int16_t member, char* symbol, int16_t& type, int16_t& size,
                      int16_t& offset, int16_t& len, int16_t& decimals) const;
  int getRecMemberName(int16_t attId, int16_t member, char* symbol) const;
  int getRecMemberNameAndType(int16_t attId, int16_t member, char* symbol, int16_t& type) const;
  /// The size of the member defined at `index` of the attribute table; 0 if that is no member.
  int16_t recMemberByteSizeAt(int index) const;

  // Classes

  /// As insertAtt().
  bool insertClass(int index, const unsigned char* classId, const char* symbol);
  void deleteClass(int index);
  /// -1 for an unknown symbol.
  int classSymbolToIndex(const char* symbol) const;
  /// Writes four bytes and returns `out`; for an unknown symbol a zero byte, and returns null.
  unsigned char* classSymbolToId(const char* symbol, unsigned char* out) const;
  unsigned char* classSymbolToId(const WideChar* symbol, unsigned char* out) const;
  /// "?" for an unknown id.
  char* classIdToSymbol(const unsigned char* classId, char* buf, int bufSize) const;
  void classIdToSymbol(const char* classId, CWsz& out) const;
  void classIdToSymbol(uint32_t classId, CWsz& out) const;

  // Character sets

  /// cs_ansi unless registered. Attribute 0, the object id, has cs_utf8 in Zb4 and cs_current in Zb3.
  int16_t getCharsetId(int16_t attId) const;
  /// 0 when new, 1 when replaced, or -2.
  int registerCharsetId(int16_t attId, unsigned char charset);
  void removeCharsetId(int16_t attId);
  bool getAttExCharsetIdAt(int index, int16_t& attId, unsigned char& charset) const;

  // Password: ten characters count. It guards ddz_opendatabase() only, and encrypts nothing.

  /// An empty text removes the password.
  void setPassWord(const char* password);
  /// True also when the dictionary has no password.
  bool checkPassWord(const char* password) const;

  // Values as text. `member` picks the coordinate of a point or the member of a record.

  /// Prints one item. On failure `out` may hold the reason.
  bool printAtt(const CByteBuffer& data, int16_t attId, int16_t member, CWsz& out) const;
  static bool printBin(const unsigned char* bytes, int len, CWsz& out, int16_t type, int16_t decimals,
                       int16_t charset);
  /// Reads into one item, which is made when `data` is too short for it. `err` stays 0 when only the text
  /// is wrong.
  bool sscanAtt(const WideChar* text, int16_t attId, int16_t member, CByteBuffer& data, int16_t& err) const;
  /// A type without a text form gives true and changes nothing.
  static bool sscanBin(const WideChar* text, unsigned char* bytes, int len, int16_t type, int16_t charset);

 protected:
  /// Makes the dictionary empty without freeing anything.
  void hardReset();

 private:
  struct UserType {
    int16_t typeId;
    int16_t itemSize;
    int16_t baseType;
  };

  struct CharsetEntry {
    int16_t attId;
    uint8_t charset;
    uint8_t reserved[3];
  };

  int userTypeIndex(int16_t typeId) const;
  int charsetIndex(int16_t attId) const;
  int countMembersAfter(int index) const;

  // Not packed: the accessors hand out references to these fields.
  char tag_[4];
  ddz_headerdatatype header_;
  UserType* userTypes_;
  ddz_attdeftype* attributes_;
  ddz_classdeftype* classes_;
  CharsetEntry* charsets_;
  int16_t userTypeCount_;
  int16_t attributeCount_;
  int16_t classCount_;
  int16_t charsetCount_;
  WideChar fileName_[tervane::db::kMaxPathLength + 1];
  uint8_t initialized_;
};

static_assert(sizeof(ddz_headerdatatype) == 44);
static_assert(sizeof(ddz_attdeftype) == 26 && sizeof(ddz_classdeftype) == 26);
