#include "tervane/database/stream_buffer.h"

#include "database/dictionary/tables.h"
#include "foundation/io/file.h"

using namespace tervane;

CZbStreamBuffer::CZbStreamBuffer(const CZbStreamBuffer& other) { copyDataFrom(other.data_, other.length_); }

CZbStreamBuffer& CZbStreamBuffer::operator=(const CZbStreamBuffer& other) {
  if (this != &other) copyDataFrom(other.data_, other.length_);
  return *this;
}

CZbStreamBuffer::~CZbStreamBuffer() { reset(); }

uint8_t* CZbStreamBuffer::adopt(void* block, int32_t size) {
  release(data_);
  data_ = static_cast<uint8_t*>(block);
  length_ = block != nullptr ? size : 0;
  return data_;
}

void CZbStreamBuffer::reset() { adopt(nullptr, 0); }

uint8_t* CZbStreamBuffer::allocBuf(int32_t size) { return adopt(size > 0 ? allocate(size) : nullptr, size); }

bool CZbStreamBuffer::copyDataFrom(const void* source, int32_t size) {
  const ByteView bytes = bytesAt(source, size);
  return adopt(db::cloneRows(bytes.data(), static_cast<int>(bytes.size())), size) != nullptr;
}

bool CZbStreamBuffer::readFile(const WideChar* path) {
  FileContent content = readWholeFile(path);
  return adopt(content && content.size > 0 ? content.data.release() : nullptr, content.size) != nullptr;
}
