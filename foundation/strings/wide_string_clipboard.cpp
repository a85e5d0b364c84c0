/*
 * Puts a string on the Windows clipboard as Unicode text, by copying it into a movable global
 * block while the clipboard is open.
 */
#include <algorithm>

#include "foundation/text/wide.h"
#include "platform/kernel.h"
#include "platform/user.h"
#include "tervane/foundation/wide_string.h"

namespace {

constexpr size_t kSpareCharacters = 10;

bool fill(HGLOBAL block, tervane::WideView text) {
  auto* characters = static_cast<WideChar*>(GlobalLock(block));
  if (characters == nullptr) return false;
  std::copy(text.begin(), text.end(), characters);
  GlobalUnlock(block);
  return true;
}

bool putOnOpenClipboard(tervane::WideView text) {
  // fill() copies no terminator; the zeroed spare characters behind the text provide it.
  HGLOBAL block =
      GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, (text.size() + kSpareCharacters) * sizeof(WideChar));
  if (block == nullptr) return false;
  // The clipboard owns the block only once it has accepted it.
  if (fill(block, text) && SetClipboardData(CF_UNICODETEXT, block) != nullptr) return true;
  GlobalFree(block);
  return false;
}

}  // namespace

bool CWsz::toClipboard() const {
  if (!OpenClipboard(nullptr)) return false;
  // An empty string just clears the clipboard and counts as success. No path returns before
  // CloseClipboard(), since an open clipboard is closed to other programs.
  const bool done = EmptyClipboard() && (isEmpty() || putOnOpenClipboard(wsz()));
  CloseClipboard();
  return done;
}
