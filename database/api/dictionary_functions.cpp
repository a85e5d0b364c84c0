#include "tervane/database/dictionary_functions.h"

#include <memory>

#include "database/api/paths.h"
#include "foundation/memory/guard.h"
#include "foundation/text/wide.h"
#include "tervane/database/dictionary.h"
#include "tervane/database/failure_codes.h"

using namespace tervane;
using namespace tervane::db;

namespace {

/// `work` of the dictionary, or `badHandle`.
template <class Result, class Work>
Result withDictionary(zbase_ddz_handletype* handle, Result badHandle, Work work) {
  CZbDdz* dictionary = CZbDdz::cast(handle);
  return dictionary != nullptr ? static_cast<Result>(work(*dictionary)) : badHandle;
}

/// An output that the caller may leave out. It starts as 0.
class Output {
 public:
  Output(int16_t* target) : target_(target != nullptr ? *target : unused_) { target_ = 0; }
  Output(const Output&) = delete;
  int16_t& operator*() { return target_; }

 private:
  int16_t unused_ = 0;
  int16_t& target_;
};

}  // namespace

zbase_ddz_handletype* ddz_createdatabase(const char* name, int16_t pageSize, int16_t idKind, int16_t keyKind,
                                         int16_t classIdLen, int16_t objIdLen, int32_t userVersion,
                                         int16_t version) {
  return guarded(nullptr, [&] {
    return (new CZbDdz(name, pageSize, idKind, keyKind, classIdLen, objIdLen, version, userVersion))
        ->handle();
  });
}

zbase_ddz_handletype* ddz_opendatabasew(const WideChar* path, const char* password, void*) {
  return guarded(nullptr, [&]() -> zbase_ddz_handletype* {
    auto dictionary = std::make_unique<CZbDdz>();
    if (dictionary->readDdzFile(path) != kOk || !dictionary->checkPassWord(password)) return nullptr;
    return dictionary.release()->handle();
  });
}

zbase_ddz_handletype* ddz_opendatabase(const char* path, const char* password, void* unused) {
  return guarded(nullptr, [&] { return ddz_opendatabasew(widePath(path).c_str(), password, unused); });
}

int16_t ddz_releasedatabase(zbase_ddz_handletype* ddz) {
  return withDictionary(ddz, kBadFileHandle, [](CZbDdz& dictionary) {
    delete &dictionary;
    return kOk;
  });
}

int16_t ddz_savedatabasew(zbase_ddz_handletype* ddz, const WideChar* path) {
  return withDictionary(ddz, kBadFileHandle,
                        [&](CZbDdz& dictionary) { return dictionary.writeDdzFile(path); });
}

int16_t ddz_savedatabase(zbase_ddz_handletype* ddz, const char* path) {
  return guarded(kOutOfMemory, [&] { return ddz_savedatabasew(ddz, widePath(path).c_str()); });
}

int16_t ddz_setpassword(zbase_ddz_handletype* ddz, const char* password) {
  return withDictionary(ddz, kBadFileHandle, [&](CZbDdz& dictionary) {
    dictionary.setPassWord(password);
    return kOk;
  });
}

int16_t ddz_registerdatatype(zbase_ddz_handletype* ddz, int16_t typeId, int16_t itemSize) {
  return withDictionary(ddz, kBadFileHandle, [&](CZbDdz& dictionary) {
    return dictionary.registerDataType(typeId, itemSize, 0, false);
  });
}

int16_t ddz_getdatatype(int16_t attId) { return CZbDdz::attIdToDatatypeId(attId); }

int16_t ddz_datatypesize(zbase_ddz_handletype* ddz, int16_t datatype) {
  return withDictionary<int16_t>(ddz, 0,
                                 [&](CZbDdz& dictionary) { return dictionary.datatypeSize(datatype); });
}

int16_t ddz_attitemsize(zbase_ddz_handletype* ddz, int16_t attId) {
  return withDictionary<int16_t>(ddz, 0, [&](CZbDdz& dictionary) { return dictionary.attItemSize(attId); });
}

int16_t ddz_attsymboltoID(zbase_ddz_handletype* ddz, const char* symbol) {
  return withDictionary<int16_t>(ddz, 0,
                                 [&](CZbDdz& dictionary) { return dictionary.attSymbolToId(symbol); });
}

int16_t ddz_getcharset(zbase_ddz_handletype* ddz, int16_t attId) {
  return withDictionary<int16_t>(ddz, 0, [&](CZbDdz& dictionary) { return dictionary.getCharsetId(attId); });
}

char* ddz_attIDtosymbol(zbase_ddz_handletype* ddz, int16_t attId, char* out) {
  copyTerminated(out, kSymbolSize, "?");
  return withDictionary(
      ddz, out, [&](CZbDdz& dictionary) { return dictionary.attIdToSymbol(attId, out, kSymbolSize); });
}

char* ddz_classIDtosymbol(zbase_ddz_handletype* ddz, const uint8_t* classId, char* out) {
  if (const CZbDdz* dictionary = CZbDdz::cast(ddz))
    return dictionary->classIdToSymbol(classId, out, kSymbolSize);
  copyTerminated(out, kSymbolSize, "?");
  return out;
}

uint8_t* ddz_classsymboltoID(zbase_ddz_handletype* ddz, const char* symbol, uint8_t* classId) {
  if (const CZbDdz* dictionary = CZbDdz::cast(ddz)) return dictionary->classSymbolToId(symbol, classId);
  if (classId != nullptr) classId[0] = 0;
  return nullptr;
}

int16_t ddz_getIDinfo(zbase_ddz_handletype* ddz, int16_t* idKind, int16_t* keyKind, int16_t* classIdLen,
                      int16_t* objIdLen) {
  Output out[] = {idKind, keyKind, classIdLen, objIdLen};
  return withDictionary(ddz, kBadFileHandle, [&](CZbDdz& dictionary) {
    *out[0] = dictionary.hdr().idKind;
    *out[1] = dictionary.hdr().keyKind;
    *out[2] = dictionary.hdr().classIdLength;
    *out[3] = dictionary.hdr().objectIdLength;
    return kOk;
  });
}

int16_t ddz_getattinfo(zbase_ddz_handletype* ddz, int16_t attId, char* symbol, int16_t* type,
                       int16_t* itemSize, int16_t* nItems, int16_t* len, int16_t* decimals) {
  Output out[] = {type, itemSize, nItems, len, decimals};
  copyTerminated(symbol, kSymbolSize, "");
  return withDictionary(ddz, kBadFileHandle, [&](CZbDdz& dictionary) {
    return dictionary.getAttDef(attId, symbol, *out[0], *out[1], *out[2], *out[3], *out[4]);
  });
}

int16_t ddz_getrecmemberinfo(zbase_ddz_handletype* ddz, int16_t attId, int16_t memberIndex, char* symbol,
                             int16_t* type, int16_t* size, int16_t* offset, int16_t* len, int16_t* decimals) {
  Output out[] = {type, size, offset, len, decimals};
  copyTerminated(symbol, kSymbolSize, "");
  return withDictionary(ddz, kBadFileHandle, [&](CZbDdz& dictionary) {
    return dictionary.getRecMemberDef(attId, memberIndex, symbol, *out[0], *out[1], *out[2], *out[3],
                                      *out[4]);
  });
}

int32_t ddz_getupdatevernmb(zbase_ddz_handletype* ddz) {
  return withDictionary<int32_t>(ddz, kBadFileHandle,
                                 [](CZbDdz& dictionary) { return dictionary.updateVersionNmb(); });
}

int16_t ddz_makemask(zbase_ddz_handletype* ddz, char* out, int outSize) {
  copyTerminated(out, outSize, "");
  return withDictionary(ddz, kBadFileHandle, [&](CZbDdz& dictionary) {
    return guarded(kOutOfMemory, [&] {
      const std::string part =
          std::string(viewOfField(dictionary.hdr().name, sizeof dictionary.hdr().name)) + '|';
      copyTerminated(out, outSize, part + part);
      return kOk;
    });
  });
}
