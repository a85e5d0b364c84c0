#include "platform/linux/user/window.h"

using namespace tervane::platform;

namespace {

template <class Work>
int withScrollBar(HWND handle, int bar, Work work) {
  if (bar != SB_HORZ && bar != SB_VERT) return 0;
  return withWindow(handle, 0, [&](Window& window) -> int { return work(window.scrollBars[bar]); });
}

void keepWithinRange(ScrollBar& bar) {
  if (bar.min > bar.max) bar.min = bar.max = 0;
  bar.page = static_cast<UINT>(std::min<int64_t>(bar.page, int64_t{bar.max} - bar.min + 1));
  const int64_t last = int64_t{bar.max} - std::max<int64_t>(int64_t{bar.page} - 1, 0);
  bar.position = static_cast<int>(std::clamp<int64_t>(bar.position, bar.min, last));
}

}  // namespace

int SetScrollInfo(HWND handle, int which, const SCROLLINFO* info, BOOL) {
  if (info == nullptr) return 0;
  return withScrollBar(handle, which, [&](ScrollBar& bar) {
    if ((info->fMask & SIF_RANGE) != 0) {
      bar.min = info->nMin;
      bar.max = info->nMax;
    }
    if ((info->fMask & SIF_PAGE) != 0) bar.page = info->nPage;
    if ((info->fMask & SIF_POS) != 0) bar.position = info->nPos;
    keepWithinRange(bar);
    return bar.position;
  });
}

BOOL GetScrollInfo(HWND handle, int which, SCROLLINFO* info) {
  if (info == nullptr) return FALSE;
  return withScrollBar(handle, which, [&](const ScrollBar& bar) {
    if ((info->fMask & SIF_RANGE) != 0) {
      info->nMin = bar.min;
      info->nMax = bar.max;
    }
    if ((info->fMask & SIF_PAGE) != 0) info->nPage = bar.page;
    if ((info->fMask & SIF_POS) != 0) info->nPos = bar.position;
    if ((info->fMask & SIF_TRACKPOS) != 0) info->nTrackPos = bar.position;
    return (info->fMask & SIF_ALL) != 0;
  });
}

int SetScrollPos(HWND handle, int which, int position, BOOL redraw) {
  const int previous = GetScrollPos(handle, which);
  const SCROLLINFO info{.cbSize = sizeof info, .fMask = SIF_POS, .nPos = position};
  SetScrollInfo(handle, which, &info, redraw);
  return previous;
}

int GetScrollPos(HWND handle, int which) {
  return withScrollBar(handle, which, [](const ScrollBar& bar) { return bar.position; });
}
