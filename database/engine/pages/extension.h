#pragma once

// Chains of extension pages, which hold attachments and attribute data too long for a data page. Failures
// are set directly.

#include <span>
#include <vector>

#include "database/engine/file/file_handle.h"

namespace tervane::db {

using PageList = std::vector<int32_t>;

/// The pages that `length` bytes take up.
int32_t extensionPagesFor(const FileHeader& header, int64_t length);

/// Refuses a length that the file cannot hold, before anything is allocated for it.
Status checkExtensionLength(FileHandle& file, ChainRef chain);
/// Fills `out`, which has room for the chain's length.
Status readExtension(FileHandle& file, ChainRef chain, uint8_t* out);

/// The pages of a chain in order; none if it does not exist. Can throw std::bad_alloc.
Status listPageChain(FileHandle& file, ChainRef chain, PageList& pages);

/// Writes `data` over the pages of an old chain, adding or freeing pages as needed. Without data the old
/// chain is freed and `written` is empty.
Status writeExtension(FileHandle& file, std::span<const int32_t> oldPages, ByteView data, ChainRef& written);

}  // namespace tervane::db
