#pragma once

// Every page but page 0 starts with its kind, and its unused bytes are zero. A page number takes two bytes
// in Zb3 and four in Zb4.
//
//   index      kind, u16 bytes of entries, entries
//   root       kind, u16 bytes of entries, next root page, entries (Zb4; the root of Zb3 is an index page)
//   data       kind, u16 bytes of objects, objects
//   free       kind, next free page
//   extension  kind, u16 bytes used with this head, next page of the chain, data

#include "database/engine/file/file_header.h"
#include "foundation/io/bytes.h"

namespace tervane::db {

enum PageKind : uint8_t { kIndexPage = 1, kDataPage = 2, kFreePage = 3, kExtensionPage = 4, kRootPage = 5 };

inline constexpr int32_t kFirstRootPage = 1;
inline constexpr int kMaxRootPages = 999;

inline constexpr int kPageLengthOffset = 1;
inline constexpr int kNextFreeOffset = 1;
inline constexpr int kNextInChainOffset = 3;

/// The heads of index and data pages and of root pages, and the longest of any page.
inline constexpr int kPageHeadSize = 3;
inline constexpr int kRootHeadSize = 7;
inline constexpr int kMaxPageHeadSize = 7;

inline int pageNumberSize(const FileHeader& header) { return header.isZb4() ? 4 : 2; }
inline int extensionHeadSize(const FileHeader& header) { return kNextInChainOffset + pageNumberSize(header); }

/// No object or index entry is longer, so that a split page always gives two that fit.
inline int maxItemLength(const FileHeader& header) { return (header.pageSize - kPageHeadSize) / 2; }

inline int32_t loadPageNumber(const FileHeader& header, const uint8_t* at) {
  return header.isZb4() ? loadUnaligned<int32_t>(at) : loadUnaligned<int16_t>(at);
}

inline void storePageNumber(const FileHeader& header, uint8_t* at, int32_t page) {
  std::memcpy(at, &page, pageNumberSize(header));
}

inline int loadPageLength(const uint8_t* page) { return loadUnaligned<uint16_t>(page + kPageLengthOffset); }

inline void storePageHead(uint8_t* page, PageKind kind, size_t length) {
  page[0] = kind;
  storeUnaligned<uint16_t>(page + kPageLengthOffset, static_cast<uint16_t>(length));
}

}  // namespace tervane::db
