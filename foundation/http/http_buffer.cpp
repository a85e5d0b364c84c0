#include "tervane/foundation/http_buffer.h"

#include <algorithm>

#include "foundation/io/base64.h"
#include "foundation/io/file.h"
#include "foundation/memory/growth.h"
#include "foundation/memory/guard.h"
#include "foundation/numeric.h"
#include "foundation/text/wide.h"

using namespace tervane;
using namespace Zinet;

namespace {

// The block is this much longer than the capacity, so that even a full buffer reads as terminated text.
constexpr size_t kTerminatorBytes = 2;
constexpr size_t kCharacterGrowthStep = 10;
constexpr WideView kTemporarySuffix = WIDE("_tmp");

/// The capacity that `count` calls of appendCh() give an empty buffer.
constexpr size_t capacityAfterAppendCh(size_t count) {
  constexpr size_t kPerStep = kCharacterGrowthStep - 1;
  return (count + kPerStep - 1) / kPerStep * kPerStep + 1;
}

}  // namespace

CZiBuf::CZiBuf(const CZiBuf& other) { append(other.data_, other.dataLen_); }

CZiBuf& CZiBuf::operator=(const CZiBuf& other) {
  if (this != &other) {
    reset();
    if (append(other.data_, other.dataLen_) == kOk) pos_ = other.pos_;
  }
  return *this;
}

CZiBuf::~CZiBuf() { reset(); }

void CZiBuf::reset() {
  release(data_);
  data_ = nullptr;
  allocLen_ = 0;
  dataLen_ = 0;
  pos_ = 0;
}

const char* CZiBuf::sz() const { return data_ != nullptr ? reinterpret_cast<const char*>(data_) : ""; }

retValue CZiBuf::preAlloc(int32_t size) {
  if (size <= allocLen_ - dataLen_) return kOk;
  return grow(static_cast<size_t>(dataLen_) + size, nullptr, 0);
}

retValue CZiBuf::setDataLen(int32_t size) {
  if (!isIndexInto(size, allocLen_)) return kOutOfRange;
  dataLen_ = size;
  return kOk;
}

retValue CZiBuf::append(const unsigned char* bytes, int32_t size) {
  if (bytes == nullptr || size < 1) return kOk;
  if (size >= allocLen_ - dataLen_) return grow(static_cast<size_t>(dataLen_) + size + 1, bytes, size);
  std::memmove(data_ + dataLen_, bytes, size);
  dataLen_ += size;
  data_[dataLen_] = 0;
  return kOk;
}

retValue CZiBuf::appendSz(const char* text) {
  const size_t length = std::min(viewOf(text).size(), kMaxBlockSize);
  return append(reinterpret_cast<const unsigned char*>(text), static_cast<int32_t>(length));
}

retValue CZiBuf::appendCh(char character) {
  const auto byte = static_cast<unsigned char>(character);
  return allocLen_ - dataLen_ > 1 ? append(&byte, 1) : grow(dataLen_ + kCharacterGrowthStep, &byte, 1);
}

retValue CZiBuf::setPos(int32_t position) {
  if (!isIndexInto(position, dataLen_)) return kOutOfRange;
  pos_ = position;
  return kOk;
}

bool CZiBuf::getNextItem(char separator, CZiBuf& item) {
  CZiBuf found;
  bool succeeded = false;
  if (isIndexInto(pos_, dataLen_)) {
    const char* start = sz() + pos_;
    const char* stop = std::find_if(start, sz() + dataLen_, [=](char c) { return c == separator || c == 0; });
    const auto length = static_cast<int32_t>(stop - start);
    succeeded = found.append(data_ + pos_, length) == kOk;
    if (succeeded) pos_ = std::min(pos_ + length + 1, dataLen());
  }
  item.takeOver(found);
  return succeeded;
}

retValue CZiBuf::toBase64(CZiBuf& out) const {
  const ByteView bytes = bytesAt(data_, dataLen_);
  const size_t length = base64Length(bytes.size());
  CZiBuf text;
  const retValue result = bytes.empty() ? kOk : text.grow(capacityAfterAppendCh(length), nullptr, 0);
  if (result == kOk) {
    encodeBase64(bytes, reinterpret_cast<char*>(text.data_));
    text.dataLen_ = static_cast<int32_t>(length);
  }
  out.takeOver(text);
  return result;
}

retValue CZiBuf::readFromFile(const WideChar* path) {
  reset();
  if (viewOf(path).empty()) return kNoFileName;
  if (!fileExists(path)) return kFileNotFound;
  File file(path, File::Mode::kRead);
  const int64_t size = file.size();
  if (size < 0) return kFileError;
  if (grow(static_cast<size_t>(size) + 1, nullptr, 0) != kOk) return kOutOfMemory;
  if (!file.read(data_, size)) {
    reset();
    return kFileError;
  }
  return setDataLen(static_cast<int32_t>(size));
}

retValue CZiBuf::writeToFile(const WideChar* path) const {
  if (viewOf(path).empty()) return kNoFileName;
  if (dataLen_ == 0) return kOk;
  return guarded(kOutOfMemory, [&] {
    WideString target(path);
    std::replace(target.begin(), target.end(), WIDE('/'), WIDE('\\'));
    const WideString temporary = WideString(target).append(kTemporarySuffix);

    deleteFile(temporary.c_str());
    File file(temporary.c_str(), File::Mode::kCreate);
    const bool written = file.write(data_, dataLen_) && file.close();
    return written && replaceFile(temporary.c_str(), target.c_str()) ? kOk : kFileError;
  });
}

retValue CZiBuf::grow(size_t capacity, const unsigned char* bytes, size_t count) {
  const size_t blockSize = capacity + kTerminatorBytes;
  data_ = static_cast<unsigned char*>(growAndCopy(data_, allocLen_, blockSize, dataLen_, {bytes, count}));
  if (data_ == nullptr) {
    reset();
    return kOutOfMemory;
  }
  dataLen_ += static_cast<int32_t>(count);
  std::fill(data_ + std::max({dataLen_, allocLen_}), data_ + blockSize, 0);
  allocLen_ = static_cast<int32_t>(capacity);
  return kOk;
}

void CZiBuf::takeOver(CZiBuf& other) {
  reset();
  data_ = other.data_;
  allocLen_ = other.allocLen_;
  dataLen_ = other.dataLen_;
  other.data_ = nullptr;
  other.reset();
}
