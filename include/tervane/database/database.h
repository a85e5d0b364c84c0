#pragma once

#include <cstdint>

#include "tervane/database/attribute_info.h"
#include "tervane/database/data_types.h"
#include "tervane/database/failure_codes.h"
#include "tervane/database/record_holders.h"
#include "tervane/database/stream_buffer.h"
#include "tervane/foundation/byte_buffer.h"

class CDoubleArray;
class CFloatArray;
class CInt16Array;
class CInt32Array;
class CWsz;
class CWszArray;

namespace tervane::db {
class AttributeAccess;
struct ClassArgument;
struct ObjectArgument;
}  // namespace tervane::db

#pragma pack(push, 1)

/// One database, and a current record that is fetched or created, changed in memory and then saved.
///
/// A member that fails returns false, with its outputs empty, and keeps a code for getLastError(): -15
/// without a database, -24 without a current record. A record or value that is not there is a plain false.
/// Members that only look records up leave the code as it was, also when the file fails; zbgetlasterror()
/// tells then.
///
/// A class id is a text, or a number whose bytes, lowest first, are those of the text ("A0" is 0x3041). An
/// object id is a number or a text, as the database demands; wide text is stored as UTF-8 in Zb4 and in the
/// system code page in Zb3. 8-bit paths are in the system code page.
class TERVANE_API CZbase {
 public:
  CZbase() = default;
  /// Borrows the handle, as setExternZb() does.
  CZbase(zbase_file_handletype* file);
  /// Copying is refused: the copy is empty, and an assignment changes nothing.
  CZbase(const CZbase&);
  CZbase& operator=(const CZbase&);
  ~CZbase();

  int16_t getLastError() const { return lastError_; }
  int16_t getLastError(CWsz& text) const;

  // Opening and closing. Whatever was open is closed first.

  /// Without a dictionary path the database's own header serves. With one and `create`, a missing file is
  /// created, and an empty `dbPath` gives a database in memory.
  bool openDatabase(const WideChar* ddzPath, const WideChar* dbPath, bool create);
  bool openDatabase(const char* ddzPath, const char* dbPath, bool create);
  /// The dictionary stays the caller's and must outlive the database. A missing file is created whatever
  /// `create` says.
  bool openDatabaseDdz(zbase_ddz_handletype* ddz, const WideChar* dbPath, bool create);
  /// Works on a handle that stays the caller's.
  bool setExternZb(zbase_file_handletype* file);
  /// False only when the changes of an open lock span could not be written.
  bool closeDatabase();
  /// Replaces the database by an empty one, as zbcreatefile() does.
  bool createFile();

  /// Begin a lock span, shared with other readers or exclusive. The changes made in it are on the disk once
  /// endLock() has returned true; a span that fails or dies before its end is undone whole.
  bool lockForRead();
  bool lockForUpdate();
  bool endLock();
  bool isInitialized() const { return file_ != nullptr; }
  /// Whether a lock span holds a disk file.
  bool isFileOpen();

  // Streams. Reading one makes a new database in memory; writing takes the records that pass the filters.

  bool readStreamBuffer(const CZbStreamBuffer& buffer);
  bool readStreamBuffer(const uint8_t* data, int32_t length);
  bool readStreamFile(const WideChar* path);
  bool readStreamFile(const char* path);
  bool writeStreamBuffer(CZbStreamBuffer& buffer);
  bool writeStreamFile(const WideChar* path);
  bool writeStreamFile(const char* path);

  // The database as a whole

  bool mergeUserDataInfo(CZbase& other);
  bool updateUserRecSizes();
  bool getUpdateVersionId(int32_t& id);
  bool setUpdateVersionId(int32_t id);
  bool getDdzUpdateVersionId(int32_t& id);
  bool getNmbOfRecs(int32_t& count);
  bool getFileName(CWsz& name);
  bool getFileName(char* buf, int bufSize);
  bool getFileName(WideChar* buf, int bufBytes);
  bool hasDwordId();
  bool hasStringId();
  /// 3 or 4; 0 without a database.
  int16_t ZbaseVersionNmb() const;
  int charsetId(int16_t attId);

  /// The handles stay the object's.
  bool getZb(zbase_file_handletype*& file) const;
  zbase_file_handletype* hZb() const { return file_; }
  operator zbase_file_handletype*() const { return file_; }
  bool getDdz(zbase_ddz_handletype*& ddz);
  zbase_ddz_handletype* hDdz();

  // Class ids and fields of fixed length. Reading a field drops trailing blanks; writing pads with zeros.

  static uint32_t classIdAsDw(const char* classId, int len);
  /// Writes five bytes.
  static void dwClassIdToSz(uint32_t classId, char* out);
  bool sClassIdToDw(const char* classId, uint32_t& out);
  static void readStringF(const char* field, int fieldLen, CWsz& out, int charsetId);
  static void readStringF(const char* field, int fieldLen, char* out, int outSize);
  static void writeStringF(char* field, int fieldLen, const char* text);
  static void writeStringF(char* field, int fieldLen, const WideChar* text, int charsetId);

  // Records. Creating and fetching drop the current record first, except that a step that finds nothing
  // keeps it. Only existRec() and fetchEqualRec() ignore the filters.

  /// The record is in the database only after saveRec(). -18 for the wrong kind of object id.
  bool createRec(const char* classId, const char* objId);
  bool createRec(uint32_t classId, const char* objId);
  bool createRec(const char* classId, const WideChar* objId);
  bool createRec(uint32_t classId, const WideChar* objId);
  bool createRec(const char* classId, uint32_t objId);
  bool createRec(uint32_t classId, uint32_t objId);
  /// Inserts the current record or replaces the one with its key.
  bool saveRec();
  /// True also when there is no such record. -18 for the wrong kind of object id.
  bool deleteRec(const char* classId, const char* objId);
  bool deleteRec(uint32_t classId, const char* objId);
  bool deleteRec(const char* classId, const WideChar* objId);
  bool deleteRec(uint32_t classId, const WideChar* objId);
  bool deleteRec(const char* classId, uint32_t objId);
  bool deleteRec(uint32_t classId, uint32_t objId);

  bool existRec(const char* classId, const char* objId);
  bool existRec(uint32_t classId, const char* objId);
  bool existRec(const char* classId, const WideChar* objId);
  bool existRec(uint32_t classId, const WideChar* objId);
  bool existRec(const char* classId, uint32_t objId);
  bool existRec(uint32_t classId, uint32_t objId);
  bool fetchEqualRec(const char* classId, const char* objId);
  bool fetchEqualRec(uint32_t classId, const char* objId);
  bool fetchEqualRec(const char* classId, const WideChar* objId);
  bool fetchEqualRec(uint32_t classId, const WideChar* objId);
  bool fetchEqualRec(const char* classId, uint32_t objId);
  bool fetchEqualRec(uint32_t classId, uint32_t objId);
  bool fetchEqualOrNextRec(const char* classId, const char* objId);
  bool fetchEqualOrNextRec(uint32_t classId, const char* objId);
  bool fetchEqualOrNextRec(const char* classId, const WideChar* objId);
  bool fetchEqualOrNextRec(uint32_t classId, const WideChar* objId);
  bool fetchEqualOrNextRec(const char* classId, uint32_t objId);
  bool fetchEqualOrNextRec(uint32_t classId, uint32_t objId);

  bool fetchFirstRec();
  bool fetchLastRec();
  bool fetchNextRec();
  bool fetchPrevRec();
  /// The same within one class.
  bool fetchFirstMember(const char* classId);
  bool fetchFirstMember(uint32_t classId);
  bool fetchLastMember(const char* classId);
  bool fetchLastMember(uint32_t classId);
  bool fetchNextMember();
  bool fetchPrevMember();
  /// Replace the array's contents.
  bool fetchRecs(CZbRecArray& records);
  bool fetchMembers(const char* classId, CZbRecArray& records);
  bool fetchMembers(uint32_t classId, CZbRecArray& records);

  bool hasCurrentRec() const { return file_ != nullptr && currentRecord_.dataOk(); }
  /// Stays the object's.
  zbase_record_handletype* curRecPtr() const { return currentRecord_.recPtr(); }
  bool isRecMember(const char* classId);
  bool isRecMember(uint32_t classId);
  bool isRecEqualTo(const CZbRec& other) const;

  // The id of the current record. A class id is written without a terminator. An object id as text has no
  // trailing blanks and needs up to 251 bytes; as a number it gives -18 in a database with text ids.

  bool getClassId(uint32_t& classId);
  bool getClassId(char* classId);
  bool getObjId(uint32_t& objId);
  bool getObjId(CWsz& objId);
  bool getObjId(char* objId);
  bool getObjId(char* objId, int size);
  bool getId(uint32_t& classId, uint32_t& objId);
  bool getId(uint32_t& classId, CWsz& objId);
  bool getId(uint32_t& classId, char* objId, int size);
  bool getId(char* classId, char* objId);
  bool getId(char* classId, char* objId, int size);
  bool getId(char* classId, uint32_t& objId);
  bool getId(char* classId, CWsz& objId);

  /// Saving under a new id leaves the old record in the database. A null 8-bit text keeps that half of the
  /// id. -18, with nothing changed, for the wrong kind of object id.
  bool setClassId(const char* classId);
  bool setClassId(uint32_t classId);
  bool setObjId(const char* objId);
  bool setObjId(const WideChar* objId);
  bool setObjId(uint32_t objId);
  bool setId(const char* classId, const char* objId);
  bool setId(uint32_t classId, const char* objId);
  bool setId(const char* classId, const WideChar* objId);
  bool setId(uint32_t classId, const WideChar* objId);
  bool setId(const char* classId, uint32_t objId);
  bool setId(uint32_t classId, uint32_t objId);

  // The attachment. Setting and removing take effect with the next saveRec(); the getters read what is
  // stored.

  /// False for no bytes, and the stored attachment then stays.
  bool setAttachment(const void* data, int32_t length);
  bool removeAttachment();
  bool getAttachmentLength(uint32_t& length) const;
  bool getAttachment(CByteBuffer& data);
  /// -41 when it does not fit.
  bool getAttachment(void* buf, int32_t bufSize, int32_t& length);

  // Filters, as zbsetfilter() describes them. A number must have the attribute's own type.

  bool setFilter(int16_t attId, const char* op, const char* text);
  bool setFilter(int16_t attId, const char* op, const WideChar* text);
  bool setFilter(int16_t attId, const char* op, int16_t value);
  bool setFilter(int16_t attId, const char* op, int32_t value);
  bool setFilter(int16_t attId, const char* op, float value);
  bool setFilter(int16_t attId, const char* op, double value);
  void resetFilters();

  // Copying

  bool copyRecTo(CZbRec& rec);
  /// Takes the bytes as they are. The copy can read the attachment only in the database it came from.
  bool copyRecFrom(const CZbRec& rec);
  bool copyRecFrom(zbase_record_handletype* rec);
  /// Rebuilds the other's current record for this database's version. -30 when the keys differ in form, -35
  /// or -43 when the dictionaries disagree on an item size, -4 or -6 when it is too large for Zb3.
  bool cloneCurrentRecFrom(CZbase& src, bool withAttachment);
  /// Saves every record of `src` that passes its filters, up to the first failure. -37 from Zb4 into Zb3.
  bool copyAllDataFrom(CZbase& src);

  // Values of the current record. A member for one type gives -18 for an attribute of another. Setting no
  // items or an empty text removes the value. More than 64000 items, or 32000 in Zb3, give -36, and a Zb3
  // record whose data would pass 32000 bytes gives -4. A refused value leaves the record as it was.

  /// The first item.
  bool getByte(int16_t attId, uint8_t& value);
  bool getShort(int16_t attId, int16_t& value);
  bool getLong(int16_t attId, int32_t& value);
  bool getFloat(int16_t attId, float& value);
  bool getDouble(int16_t attId, double& value);
  bool getDate(int16_t attId, ZbDataType::date& value);
  bool getPoint(int16_t attId, ZbDataType::point& value);
  bool getByteArray(int16_t attId, CByteBuffer& values);
  bool getShortArray(int16_t attId, CInt16Array& values);
  bool getLongArray(int16_t attId, CInt32Array& values);
  bool getFloatArray(int16_t attId, CFloatArray& values);
  bool getDoubleArray(int16_t attId, CDoubleArray& values);
  /// `n` is the number of items copied.
  bool getByteArray(int16_t attId, uint8_t* buf, int maxItems, int& n);
  bool getShortArray(int16_t attId, int16_t* buf, int maxItems, int& n);
  bool getLongArray(int16_t attId, int32_t* buf, int maxItems, int& n);
  bool getFloatArray(int16_t attId, float* buf, int maxItems, int& n);
  bool getDoubleArray(int16_t attId, double* buf, int maxItems, int& n);
  bool getDateArray(int16_t attId, ZbDataType::date* buf, int maxItems, int& n);
  bool getPointArray(int16_t attId, ZbDataType::point* buf, int maxItems, int& n);

  bool setByte(int16_t attId, uint8_t value) { return setByteArray(attId, &value, 1); }
  bool setShort(int16_t attId, int16_t value) { return setShortArray(attId, &value, 1); }
  bool setLong(int16_t attId, int32_t value) { return setLongArray(attId, &value, 1); }
  bool setFloat(int16_t attId, float value) { return setFloatArray(attId, &value, 1); }
  bool setDouble(int16_t attId, double value) { return setDoubleArray(attId, &value, 1); }
  bool setDate(int16_t attId, const ZbDataType::date& value) { return setDateArray(attId, &value, 1); }
  bool setPoint(int16_t attId, const ZbDataType::point& value) { return setPointArray(attId, &value, 1); }
  bool setByteArray(int16_t attId, const uint8_t* data, int n);
  bool setShortArray(int16_t attId, const int16_t* data, int n);
  bool setLongArray(int16_t attId, const int32_t* data, int n);
  bool setFloatArray(int16_t attId, const float* data, int n);
  bool setDoubleArray(int16_t attId, const double* data, int n);
  bool setDateArray(int16_t attId, const ZbDataType::date* data, int n);
  bool setPointArray(int16_t attId, const ZbDataType::point* data, int n);

  /// A string's bytes as they are stored.
  bool getSz(int16_t attId, CChBuffer& text);
  bool getSz(int16_t attId, char* buf, int bufSize);
  bool setSz(int16_t attId, const char* text);
  /// A string, or the first item of a user type taken as a text field. cs_byddz means the attribute's set,
  /// except that getWsz() reads a user type in the system code page then.
  bool getWsz(int16_t attId, CWsz& text, int charsetId = cs_byddz);
  bool getWsz(int16_t attId, WideChar* buf, int bufBytes, int charsetId = cs_byddz);
  bool setWsz(int16_t attId, const WideChar* text, int charsetId = cs_byddz);
  /// The lines of a string, wrapped to fewer than `lineLen` characters, or the items of a user type.
  bool getWszArray(int16_t attId, CWszArray& lines, int lineLen, int charsetId = cs_byddz);
  bool setWszArray(int16_t attId, const CWszArray& lines, int charsetId = cs_byddz);

  /// The bytes of a value of any type. A CByteBuffer also receives the item size.
  bool getBinary(int16_t attId, CByteBuffer& data);
  /// `buf` must hold the whole value.
  bool getBinary(int16_t attId, void* buf);
  bool getBinary(int16_t attId, void* buf, int bufSize);
  bool getBinaryArray(int16_t attId, CByteBuffer& data);
  bool getBinaryArray(int16_t attId, CByteBuffer& data, int& n);
  bool getBinaryArray(int16_t attId, void* buf, int maxItems, int& n);
  /// As many whole items as fit into `count` times `size` bytes.
  bool getBinaryArray(int16_t attId, void* buf, int count, int size, int& n);
  /// An item size below 1 means the dictionary's.
  bool setBinary(int16_t attId, const void* data, int16_t itemSize);
  bool setBinaryArray(int16_t attId, const void* data, int n, int16_t itemSize);

  /// For a string, its bytes.
  bool getNmbOfAttItems(int16_t attId, int32_t& n);
  /// In stored order.
  bool getAttributeInfo(CZbAttributeInfo& info);
  /// True also when there is no such value.
  bool removeAttribute(int16_t attId);
  bool removeAllAttributes();

  // The current record as text; docs/formats.md describes both forms. The writers append lines. The readers
  // make the record current without saving it: a new one, or with `mergeExisting` the stored one if there is
  // one. After a failure `err` says why, and the values read until then stay set.

  bool writeStp(CWszArray& lines);
  /// The text starts at the class symbol, behind "#1 = ".
  bool readStp(const WideChar* text, int32_t length, CWsz& err, bool mergeExisting);
  bool writeXml(CWszArray& lines);
  bool readXml(const char* text, int32_t length, CWsz& err, bool mergeExisting);

 protected:
  /// Drops the current record and what releaseAttachment() drops.
  void releaseCurRec();
  /// Forgets what setAttachment() or removeAttachment() asked for.
  void releaseAttachment();

 private:
  friend class CZbAttributeInfo;
  friend class tervane::db::AttributeAccess;
  using Class = tervane::db::ClassArgument;
  using Object = tervane::db::ObjectArgument;

  /// Keep the code; the first is always false, the second true unless the code is a failure.
  bool fail(int16_t code);
  bool conclude(int16_t status);
  bool requireFile();
  bool requireRecord();
  bool requireIdKind(const Object& objId);

  bool adoptFile(zbase_file_handletype* file, int16_t status);
  void noteFileVersion();
  bool adoptRecord(zbase_record_handletype* record);
  int16_t idCharset() const;
  bool create(const Class& classId, const Object& objId);
  bool remove(const Class& classId, const Object& objId);
  bool exists(const Class& classId, const Object& objId);
  bool find(const Class& classId, const Object& objId, bool orNext);
  bool step(bool forward, bool withinClass);
  bool fetchMany(const Class* classId, CZbRecArray& records);
  bool changeId(const Class& classId, const Object& objId);
  bool takeAttachmentOf(CZbase& src);

  zbase_file_handletype* file_ = nullptr;
  int16_t lastError_ = 0;
  CZbRec currentRecord_;
  CByteBuffer pendingAttachment_;
  bool attachmentToRemove_ = false;
  bool handleNotOwned_ = false;
  uint32_t flags_ = 0;
};

#pragma pack(pop)

static_assert(sizeof(CZbase) == 42);
