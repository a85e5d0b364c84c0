#include "database/dictionary/plain_text.h"

#include <algorithm>
#include <cstring>

#include "foundation/text/wide.h"

namespace tervane::db {

void zb_copy_fixed_text(char* dest, int destSize, const char* src, int srcMax, bool terminate) {
  if (dest == nullptr || destSize < 1) return;
  int room = terminate ? destSize - 1 : destSize;
  if (srcMax > 0) room = std::min(room, srcMax);
  int length = 0;
  while (src != nullptr && length < room && src[length] != 0) ++length;
  if (length > 0) std::memmove(dest, src, length);
  std::fill(dest + length, dest + destSize, '\0');
}

void zb_trim_trailing(char* text) { zb_trim_trailing_n(text, static_cast<int>(viewOf(text).size())); }

void zb_trim_trailing_n(char* text, int len) {
  while (text != nullptr && len > 0 && isBlank(text[len - 1])) text[--len] = 0;
}

}  // namespace tervane::db
