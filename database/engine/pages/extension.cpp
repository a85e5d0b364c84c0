#include "database/engine/pages/extension.h"

#include <algorithm>

#include "database/engine/pages/page_io.h"

namespace tervane::db {
namespace {

/// Asking for the size of the file is not worth while for less.
constexpr int32_t kHarmlessLength = 64 * 1024;

int blockCapacity(const FileHeader& header) { return header.pageSize - extensionHeadSize(header); }

Status wrongLength(FileHandle& file) {
  return failDirectly(file, kBadDataFile, WIDE("(Extension data length)"));
}

/// Reads `length` bytes of a chain's page into the work space and gives the size of its block.
Status readBlock(FileHandle& file, int32_t page, int length, int32_t bytesLeft, int& blockSize) {
  const uint8_t* bytes = file.ioBuffer.data();
  if (const Status status = readIo(file, page, file.ioBuffer.data(), length)) return status;
  if (bytes[0] != kExtensionPage)
    return failDirectly(file, kBadDataFile, WIDE("(Wrong extension page type)"));
  blockSize = loadPageLength(bytes) - extensionHeadSize(file.header);
  if (blockSize > bytesLeft) return failDirectly(file, kBadDataFile, WIDE("(Wrong extension data length)"));
  if (blockSize < 1 || blockSize > blockCapacity(file.header))
    return failDirectly(file, kBadDataFile, WIDE("(Wrong extension data block length)"));
  return kOk;
}

/// Calls `visit(page, bytes before its block, block size)` with `length` bytes of each page in the work
/// space. No block is empty, so even a cycle ends when the chain's length is used up.
template <class Visit>
Status followChain(FileHandle& file, ChainRef chain, int length, Visit visit) {
  int32_t done = 0;
  for (int32_t page = chain.page; page >= 1;) {
    int blockSize = 0;
    if (const Status status = readBlock(file, page, length, chain.length - done, blockSize)) return status;
    visit(page, done, blockSize);
    done += blockSize;
    page = loadPageNumber(file.header, file.ioBuffer.data() + kNextInChainOffset);
  }
  return done == chain.length ? kOk : wrongLength(file);
}

Status freePageChain(FileHandle& file, std::span<const int32_t> pages) {
  for (const int32_t page : pages)
    if (const Status status = freePage(file, page)) return status;
  return kOk;
}

}  // namespace

int32_t extensionPagesFor(const FileHeader& header, int64_t length) {
  return static_cast<int32_t>((length + blockCapacity(header) - 1) / blockCapacity(header));
}

Status checkExtensionLength(FileHandle& file, ChainRef chain) {
  if (chain.length <= kHarmlessLength) return kOk;
  return extensionPagesFor(file.header, chain.length) < storedPages(file) ? kOk : wrongLength(file);
}

Status readExtension(FileHandle& file, ChainRef chain, uint8_t* out) {
  const uint8_t* block = file.ioBuffer.data() + extensionHeadSize(file.header);
  return followChain(file, chain, file.header.pageSize,
                     [&](int32_t, int32_t done, int size) { std::memcpy(out + done, block, size); });
}

Status listPageChain(FileHandle& file, ChainRef chain, PageList& pages) {
  if (!chain.exists()) return kOk;
  if (const Status status = checkExtensionLength(file, chain)) return status;
  return followChain(file, chain, kMaxPageHeadSize,
                     [&](int32_t page, int32_t, int) { pages.push_back(page); });
}

Status writeExtension(FileHandle& file, std::span<const int32_t> oldPages, ByteView data, ChainRef& written) {
  const FileHeader& header = file.header;
  const size_t capacity = blockCapacity(header);
  const int head = extensionHeadSize(header);

  // From the last block to the first, so that each page knows the one after it.
  int32_t next = kNoPage;
  for (size_t index = extensionPagesFor(header, std::ssize(data)); index-- > 0;) {
    const int32_t page = oldPages.empty() ? allocPage(file) : oldPages.front();
    if (page < 0) return static_cast<Status>(page);
    if (!oldPages.empty()) oldPages = oldPages.subspan(1);

    const size_t size = std::min(capacity, data.size() - index * capacity);
    uint8_t* bytes = blankPage(file);
    storePageHead(bytes, kExtensionPage, head + size);
    storePageNumber(header, bytes + kNextInChainOffset, next);
    std::memcpy(bytes + head, data.data() + index * capacity, size);
    if (const Status status = writeIo(file, page, bytes)) return status;
    next = page;
  }
  written = data.empty() ? ChainRef{} : ChainRef{next, static_cast<int32_t>(data.size())};
  return freePageChain(file, oldPages);
}

}  // namespace tervane::db
